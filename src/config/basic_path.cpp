/*
 * Turns a relative path into a full one through the engine's file system; rooted and "assets/"
 * paths skip the lookup.
 */
#include "config/basic_path.h"

#include "engine/io/FileSystem.h"

template <> basic_path<char> basic_path<char>::getFullPath() const
{
    const std::string& text = string();
    if (text.empty() || text[0] == '/' || text.compare(0, 7, "assets/") == 0)
        return *this;
    std::string full = eng::FileSystem::Get().FullPath(text);
    return full.empty() ? *this : basic_path<char>(full);
}

#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace eng
{

// Reads content by name for a cache of what was read, and remembers the names that were not
// there, as the cache remembers what was: content asked for again and again (a piece's look,
// a label's font) is looked up once. A remembered miss holds until the file system's search
// paths change or a file is written through it; every miss is still reported.
class MissingFiles
{
public:
    // FileSystem::ReadFile; on failure the report ErrorReport::ReportUnread gives.
    [[nodiscard]] bool Read(const std::string& name, std::string& out);
    void Forget(const std::string& name) { m_names.erase(name); }
    void Clear() { m_names.clear(); }

private:
    std::set<std::string, std::less<>> m_names;
    uint64_t m_revision = 0; // of the file system, when m_names were missed
};

} // namespace eng

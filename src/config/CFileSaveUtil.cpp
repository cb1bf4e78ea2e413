/*
 * Redirects file reads, writes and existence checks to the engine's writable directory. Each
 * operation rebuilds its path through InWritableDir and treats an empty result as failure, then
 * leaves the real work to CFileUtil or the file system.
 */
#include "config/CFileSaveUtil.h"

#include "engine/io/FileSystem.h"

#include <filesystem>
#include <system_error>

basic_path<char> CFileSaveUtil::InWritableDir(const basic_path<char>& path)
{
    std::string dir = eng::FileSystem::Get().GetWritableDir();
    std::string name = path.getFileName();
    if (dir.empty() || name.empty())
        return basic_path<char>();
    // Relative names are looked up through the content root, so the directory must be absolute.
    if (dir[0] != '/')
    {
        // The error code form reports failure without throwing. With the working directory "/app",
        // "save" becomes "/app/save/" and the file name is appended to that.
        std::error_code ec;
        dir = std::filesystem::absolute(dir, ec).string();
        if (ec || dir.empty())
            return basic_path<char>();
        if (dir.back() != '/')
            dir += '/';
    }
    return basic_path<char>(dir + name);
}

bool CFileSaveUtil::ReadFile(basic_path<char> path)
{
    basic_path<char> full = InWritableDir(path);
    return !full.empty() && CFileUtil::ReadFile(full);
}

bool CFileSaveUtil::WriteFile(basic_path<char> path, bool encrypt)
{
    basic_path<char> full = InWritableDir(path);
    return !full.empty() && CFileUtil::WriteFile(full, encrypt);
}

bool CFileSaveUtil::IsExsit(basic_path<char> path)
{
    basic_path<char> full = InWritableDir(path);
    return !full.empty() && eng::FileSystem::Get().Exists(full.string());
}

/*
 * Turns names into file paths and moves whole files between disk and strings. Folders are stored
 * with a trailing slash, so a path is built by plain concatenation. Reads search for the name
 * through FullPath, while writes skip the search and go to an absolute path or below the writable
 * folder. The content root must be set before relative search paths are added, because each one is
 * joined with the root at that moment.
 */
#include "engine/io/FileSystem.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace eng
{

namespace
{

std::string WithSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

bool IsFile(const std::string& path)
{
    // With an error_code the check returns false instead of throwing, so a path that cannot be
    // examined counts as no file.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

} // namespace

FileSystem& FileSystem::Get()
{
    static FileSystem files;
    return files;
}

void FileSystem::SetContentRoot(const std::string& dir) { m_root = WithSlash(dir); }

void FileSystem::AddSearchPath(const std::string& path)
{
    // With the root "/data/", "img" is stored as "/data/img/"; changing the root later does not
    // move it.
    std::string full = (!path.empty() && path[0] == '/') ? path : m_root + path;
    m_paths.push_back(WithSlash(full));
}

void FileSystem::SetSearchPaths(const std::vector<std::string>& paths)
{
    m_paths.clear();
    for (const auto& p : paths)
        AddSearchPath(p);
}

std::string FileSystem::FullPath(const std::string& name) const
{
    if (name.empty())
        return {};
    if (name[0] == '/')
        return IsFile(name) ? name : std::string();
    if (!m_root.empty() && IsFile(m_root + name))
        return m_root + name;
    for (const auto& dir : m_paths)
        if (IsFile(dir + name))
            return dir + name;
    // The bare name, relative to the working directory, is tried only while neither a root nor a
    // search path is set.
    if (m_root.empty() && m_paths.empty() && IsFile(name))
        return name;
    return {};
}

bool FileSystem::ReadFile(const std::string& name, std::string& out) const
{
    out.clear();
    std::string path = FullPath(name);
    if (path.empty())
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Read in large blocks into room for the size the file reports (a pipe reports none and
    // grows the string as it goes); a byte-wise stream copy costs more than the rest of a save.
    std::string bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg(); // -1 when the file cannot seek
    // A failed seek leaves the fail bit set, which would stop the block loop below before its
    // first byte.
    in.clear();
    if (size > 0)
    {
        if (!in.seekg(0, std::ios::beg))
            return false;
        bytes.reserve(static_cast<std::size_t>(size));
    }
    char block[16384];
    // The last block is usually short: read() then fails, but gcount() still holds what arrived. A
    // file of 20000 bytes appends 16384 and then 3616.
    while (in.read(block, sizeof(block)) || in.gcount() > 0)
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        return false;
    out.swap(bytes);
    return true;
}

bool FileSystem::WriteFile(const std::string& path, const std::string& bytes) const
{
    if (path.empty())
        return false;
    std::string full = path[0] == '/' ? path : m_writable + path;
    std::string temp = full + ".tmp";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        // The flush comes first so that a write error still held back in the stream's buffer, such
        // as a full disk, shows up in this test.
        if (!out)
        {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), full.c_str()) != 0)
    {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

void FileSystem::SetWritableDir(const std::string& dir)
{
    m_writable = WithSlash(dir);
    if (!m_writable.empty())
    {
        std::error_code ec;
        fs::create_directories(m_writable, ec);
    }
}

void FileSystem::Reset()
{
    m_root.clear();
    m_paths.clear();
    m_writable.clear();
}

} // namespace eng

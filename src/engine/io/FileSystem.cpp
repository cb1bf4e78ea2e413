/*
 * Resolves bare names to existing files, reads them whole, and replaces saved files by way of a
 * flushed temporary. Folders are stored with a trailing slash, so lookups simply join folder and
 * name. Relative search paths are joined to the content root when they are added, so the root has
 * to be set first. The revision only grows, which lets others tell whether a remembered lookup is
 * out of date.
 */
#include "engine/io/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace eng
{

namespace
{

// An empty folder stays empty: adding a slash would turn "unset" into the root of the file system.
std::string WithSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

// The error_code overload makes an unreadable or missing path a plain false instead of an
// exception. Folders do not count as files.
bool IsFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

} // namespace

FileSystem& FileSystem::Get()
{
    static FileSystem files;
    return files;
}

void FileSystem::SetContentRoot(const std::string& dir)
{
    m_root = WithSlash(dir);
    ++m_revision;
}

void FileSystem::AddSearchPath(const std::string& path)
{
    // With root "game/", "img" is stored as "game/img/"; a later SetContentRoot does not move it.
    std::string full = (!path.empty() && path[0] == '/') ? path : m_root + path;
    m_paths.push_back(WithSlash(full));
    ++m_revision;
}

void FileSystem::SetSearchPaths(const std::vector<std::string>& paths)
{
    m_paths.clear();
    // Needed for an empty list, where AddSearchPath is not called to raise it.
    ++m_revision;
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
    // The working directory is consulted only while neither a root nor a search path is set.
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
    // A failed seek leaves the stream in a failed state, and the reads below would then return
    // nothing.
    in.clear();
    if (size > 0)
    {
        if (!in.seekg(0, std::ios::beg))
            return false;
        bytes.reserve(static_cast<std::size_t>(size));
    }
    char block[16384];
    // The last short block makes read fail yet still delivers bytes, hence the gcount test: 20000
    // bytes arrive as 16384 and then 3616.
    while (in.read(block, sizeof(block)) || in.gcount() > 0)
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        return false;
    out.swap(bytes);
    return true;
}

bool FileSystem::WriteFile(const std::string& path, const std::string& bytes, std::string* reason) const
{
    // Reads errno, so it must run before another call can overwrite the cause.
    auto fail = [reason](const std::string& what) {
        if (reason)
            *reason = what + ": " + std::strerror(errno);
        return false;
    };
    if (path.empty())
    {
        // No system call has failed here, so errno is set by hand to give the reason its text.
        errno = EINVAL;
        return fail("no file name");
    }
    const std::string full = path[0] == '/' ? path : m_writable + path;
    const std::string temp = full + ".tmp";
    ++m_revision; // a name missing before may be found now
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("cannot create " + temp);
    // The bytes reach the disk before the rename and the rename itself after it, so a power
    // loss leaves either the old file or the whole new one, never an empty name.
    std::size_t done = 0;
    while (done < bytes.size())
    {
        // A write may take only part of the bytes; the loop goes on from `done`, and an
        // interrupted call is simply repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            // A write of zero bytes sets no errno of its own, and without progress the loop would
            // not end.
            if (n == 0)
                errno = EIO;
            // Closing and removing may change errno, so the cause is kept across the cleanup here
            // and in the steps below.
            const int saved = errno;
            ::close(fd);
            std::remove(temp.c_str());
            errno = saved;
            return fail("cannot write " + temp);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
    {
        const int saved = errno;
        ::close(fd);
        std::remove(temp.c_str());
        errno = saved;
        return fail("cannot flush " + temp);
    }
    if (::close(fd) != 0)
    {
        const int saved = errno;
        std::remove(temp.c_str());
        errno = saved;
        return fail("cannot close " + temp);
    }
    if (std::rename(temp.c_str(), full.c_str()) != 0)
    {
        const int saved = errno;
        std::remove(temp.c_str());
        errno = saved;
        return fail("cannot rename " + temp + " to " + full);
    }
    if (!SyncFolderOf(full))
        return fail("cannot flush the folder of " + full);
    return true;
}

bool FileSystem::SyncFolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // "save.json" gives ".", "/save.json" gives "/", and "/data/save.json" gives "/data".
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot sync folders
    // WriteFile builds its reason from errno after this returns, so close must not disturb it.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return synced;
}

void FileSystem::SetWritableDir(const std::string& dir)
{
    // The revision stays as it is because FullPath does not search this folder. A failure to
    // create it is not reported here.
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
    // Raised rather than zeroed, so a revision remembered from before cannot match again.
    ++m_revision;
}

} // namespace eng

/*
 * Reads and writes the player file, its backup and its set-aside copies. PathOf turns names into
 * paths, and file bytes count as a record only once Decode accepts them. Write puts the current
 * file through the same check to choose between copying it to the backup and setting it aside, so
 * a file that does not decode never replaces a good backup.
 */
#include "player/CPlayerDBFile.h"

#include "config/CFileUtil.h"
#include "engine/io/FileSystem.h"

#include <climits>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace
{

constexpr int kMaxDamagedCopies = 1000;

bool ReadRaw(const std::string& path, std::string& bytes)
{
    // Lengths are passed on as int, so a larger file is refused before the callers cast its size.
    return eng::FileSystem::Get().ReadFile(path, bytes) && bytes.size() <= static_cast<std::size_t>(INT_MAX);
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    // Looks at a link itself and not its target, so a dangling symbolic link counts as present and
    // its name is not taken as free.
    return fs::exists(fs::symlink_status(path, ec));
}

} // namespace

std::string CPlayerDBFile::PathOf(const std::string& name)
{
    std::string dir = eng::FileSystem::Get().GetWritableDir();
    if (dir.empty() || name.empty())
        return {};
    // A relative directory "save" under /home becomes /home/save/ before the name is added.
    if (dir[0] != '/')
    {
        std::error_code ec;
        dir = fs::absolute(dir, ec).string();
        if (ec || dir.empty())
            return {};
        if (dir.back() != '/')
            dir += '/';
    }
    return dir + name;
}

bool CPlayerDBFile::Decode(const char* data, int length, sPlayerDBContextV1& out)
{
    if (!data || length <= 0)
        return false;
    CFileUtil file;
    if (!file.ReadMemory(data, length) || file.GetBufferLength() != sPlayerDBContextV1::kSize)
        return false;
    int capacity = sPlayerDBContextV1::kSize;
    if (!file.GetBuffer(out.bytes, capacity))
        return false;
    return ReadRecordInt(out.bytes, sPlayerDBContextV1::kOffVersion) == sPlayerDBContextV1::kVersion;
}

CPlayerDBFile::eRead CPlayerDBFile::Read(const std::string& name, sPlayerDBContextV1& out)
{
    const std::string path = PathOf(name);
    // An empty path also gives Missing. Once a file exists, a failed read or decode gives Damaged,
    // which makes CPlayer::Load set it aside.
    if (path.empty() || !Exists(path))
        return eRead::Missing;
    std::string bytes;
    if (!ReadRaw(path, bytes) || !Decode(bytes.data(), static_cast<int>(bytes.size()), out))
        return eRead::Damaged;
    return eRead::Ok;
}

bool CPlayerDBFile::Write(const sPlayerDBContextV1& record)
{
    const std::string path = PathOf(kFileName);
    if (path.empty())
        return false;
    CFileUtil cipher;
    std::string bytes(static_cast<std::size_t>(sPlayerDBContextV1::kSize + CFileUtil::kMarkerLength), '\0');
    // Goes in as the room available and comes back as the length used, which trims the buffer. No
    // file has been touched yet, so a failed Encrypt leaves the disk as it was.
    int outLength = static_cast<int>(bytes.size());
    if (!cipher.Encrypt(record.bytes, sPlayerDBContextV1::kSize, bytes.data(), outLength))
        return false;
    bytes.resize(static_cast<std::size_t>(outLength));

    if (Exists(path))
    {
        std::string current;
        sPlayerDBContextV1 check;
        // The backup receives the raw bytes as read; the decoded copy only proves that they are
        // usable.
        if (ReadRaw(path, current) && Decode(current.data(), static_cast<int>(current.size()), check))
        {
            // A failed backup is no reason to lose this save: the main write is atomic anyway.
            const std::string backup = PathOf(kBackupName);
            (void)eng::FileSystem::Get().WriteFile(backup, current);
        }
        else if (!SetAside(kFileName))
        {
            return false;
        }
    }
    return eng::FileSystem::Get().WriteFile(path, bytes);
}

bool CPlayerDBFile::RefreshBackup()
{
    const std::string path = PathOf(kFileName);
    std::string current;
    sPlayerDBContextV1 check;
    if (path.empty() || !Exists(path) || !ReadRaw(path, current) ||
        !Decode(current.data(), static_cast<int>(current.size()), check))
        return false;
    return eng::FileSystem::Get().WriteFile(PathOf(kBackupName), current);
}

bool CPlayerDBFile::SetAside(const std::string& name)
{
    const std::string path = PathOf(name);
    if (path.empty() || !Exists(path))
        return false;
    // With copies 1 and 2 present, the file becomes copy 3. Names in use are skipped because a
    // rename can replace an existing file. With all 1000 taken the result is false, and Write then
    // refuses to save over the damaged file.
    for (int n = 1; n <= kMaxDamagedCopies; ++n)
    {
        const std::string target = PathOf(kDamagedPrefix + std::to_string(n));
        if (Exists(target))
            continue;
        std::error_code ec;
        fs::rename(path, target, ec);
        return !ec;
    }
    return false;
}

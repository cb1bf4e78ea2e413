/*
 * Turns player records into files and back, and decides what happens to a file that does not
 * decode. Decode is the one test of a good file, and reading, writing and backing up all go
 * through it. Files are copied to the backup as raw bytes once they have passed, so they are not
 * enciphered again. Paths are built by PathOf, whose empty result means there is nowhere to read
 * or write.
 */
#include "player/CPlayerDBFile.h"

#include "config/CFileUtil.h"
#include "engine/io/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{


bool ReadRaw(const std::string& path, std::string& bytes)
{
    // Decode takes an int length, so a larger file counts as unreadable before its size is
    // narrowed.
    return eng::FileSystem::Get().ReadFile(path, bytes) && bytes.size() <= static_cast<std::size_t>(INT_MAX);
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link counts as present and Read
    // reports it as damaged, not missing.
    return fs::exists(fs::symlink_status(path, ec));
}

// The numbers n of the "<kDamagedPrefix><n>" copies in the writable folder, ascending.
std::vector<unsigned long long> DamagedNumbers()
{
    std::vector<unsigned long long> numbers;
    const fs::path dir = fs::path(CPlayerDBFile::PathOf(CPlayerDBFile::kFileName)).parent_path();
    std::error_code ec;
    const std::string prefix = CPlayerDBFile::kDamagedPrefix;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    {
        const std::string name = it->path().filename().string();
        // Up to 18 digits always fit the number.
        if (name.size() <= prefix.size() || name.size() > prefix.size() + 18 ||
            name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        // Names with anything but digits after the prefix are skipped, which also keeps stoull
        // from throwing: "12" is taken, "12x" is not.
        if (digits.find_first_not_of("0123456789") == std::string::npos)
            numbers.push_back(std::stoull(digits));
    }
    // Directory order is unspecified, and SetAside relies on the newest number being last and the
    // oldest first.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

std::string CPlayerDBFile::PathOf(const std::string& name)
{
    std::string dir = eng::FileSystem::Get().GetWritableDir();
    if (dir.empty() || name.empty())
        return {};
    // An absolute directory is used as it stands and must already end in '/', because the name is
    // simply appended; a relative one gets the slash below.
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
    // The exact size is checked before anything is copied into the fixed-size record.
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
    // A missing writable folder is reported like a missing file.
    if (path.empty() || !Exists(path))
        return eRead::Missing;
    std::string bytes;
    if (!ReadRaw(path, bytes) || !Decode(bytes.data(), static_cast<int>(bytes.size()), out))
        return eRead::Damaged;
    return eRead::Ok;
}

bool CPlayerDBFile::Write(const sPlayerDBContextV1& record, std::string* reason)
{
    auto fail = [reason](const char* why) {
        if (reason)
            *reason = why;
        return false;
    };
    const std::string path = PathOf(kFileName);
    if (path.empty())
        return fail("there is no writable folder");
    CFileUtil cipher;
    // Enciphered output may be longer than the record by the marker, so the buffer has room for
    // both; outLength goes in as the capacity and comes back as the length used.
    std::string bytes(static_cast<std::size_t>(sPlayerDBContextV1::kSize + CFileUtil::kMarkerLength), '\0');
    int outLength = static_cast<int>(bytes.size());
    if (!cipher.Encrypt(record.bytes, sPlayerDBContextV1::kSize, bytes.data(), outLength))
        return fail("the record could not be enciphered");
    bytes.resize(static_cast<std::size_t>(outLength));

    if (Exists(path))
    {
        std::string current;
        sPlayerDBContextV1 check;
        // The decoded copy is thrown away; decoding just proves that the current file deserves to
        // replace the backup.
        if (ReadRaw(path, current) && Decode(current.data(), static_cast<int>(current.size()), check))
        {
            // A failed backup is no reason to lose this save: the main write is atomic anyway.
            const std::string backup = PathOf(kBackupName);
            (void)eng::FileSystem::Get().WriteFile(backup, current);
        }
        else if (!SetAside(kFileName, reason))
        {
            // Nothing has been written yet, so the damaged file stays in place; SetAside has
            // already filled in the reason.
            return false;
        }
    }
    return eng::FileSystem::Get().WriteFile(path, bytes, reason);
}

bool CPlayerDBFile::RefreshBackup()
{
    const std::string path = PathOf(kFileName);
    std::string current;
    sPlayerDBContextV1 check;
    // A main file that fails the check must not overwrite a backup that may still be good.
    if (path.empty() || !Exists(path) || !ReadRaw(path, current) ||
        !Decode(current.data(), static_cast<int>(current.size()), check))
        return false;
    return eng::FileSystem::Get().WriteFile(PathOf(kBackupName), current);
}

bool CPlayerDBFile::SetAside(const std::string& name, std::string* reason)
{
    const std::string path = PathOf(name);
    if (path.empty() || !Exists(path))
    {
        if (reason)
            *reason = "there is no " + name + " to set aside";
        return false;
    }
    // Numbers only grow, so the newest copy has the highest; old ones are dropped below, and
    // a folder full of copies can never stop a damaged file from being moved out of the way.
    const std::vector<unsigned long long> numbers = DamagedNumbers();
    const unsigned long long next = numbers.empty() ? 1 : numbers.back() + 1;
    const std::string target = PathOf(kDamagedPrefix + std::to_string(next));
    if (std::rename(path.c_str(), target.c_str()) != 0)
    {
        if (reason)
            *reason = "cannot rename " + path + " to " + target + ": " + std::strerror(errno);
        return false;
    }
    (void)eng::FileSystem::SyncFolderOf(target);
    // The list was taken before the rename, so the new copy is added by hand. With copies 3 to 7
    // present, the new one is 8, drop is 5 + 1 - 5 = 1 and copy 3 goes. The comparison keeps the
    // unsigned subtraction from wrapping when there are few copies.
    const std::size_t drop = numbers.size() + 1 > kKeptDamagedCopies ? numbers.size() + 1 - kKeptDamagedCopies : 0;
    for (std::size_t i = 0; i < drop; ++i)
    {
        // A copy that cannot be removed is ignored, since the damaged file has already been moved.
        std::error_code ec;
        fs::remove(PathOf(kDamagedPrefix + std::to_string(numbers[i])), ec);
    }
    return true;
}

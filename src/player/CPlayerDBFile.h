#pragma once

#include "player/PlayerRecord.h"

#include <cstddef>
#include <string>

// The saved player file in the writable directory, kept safe against a crash while writing
// and against damage: every write replaces the file by rename (a crash leaves the old one),
// the previous good file is kept as "PlayerData.db.bak", and a file that cannot be used is
// renamed to "PlayerData.db.damaged-<n>" instead of being written over.
class CPlayerDBFile
{
public:
    static constexpr const char* kFileName = "PlayerData.db";
    static constexpr const char* kBackupName = "PlayerData.db.bak";
    static constexpr const char* kDamagedPrefix = "PlayerData.db.damaged-";
    // Damaged copies kept for recovery by hand; older ones are removed as new ones come.
    static constexpr std::size_t kKeptDamagedCopies = 5;

    enum class eRead
    {
        Ok,
        Missing,
        Damaged, // present, but unreadable or not a whole record of this version
    };

    // A usable record from file bytes: enciphered (or plain), exactly one record long, of
    // version 1. False leaves `out` unspecified.
    [[nodiscard]] static bool Decode(const char* data, int length, sPlayerDBContextV1& out);
    // Reads the named file of the writable directory into `out`.
    static eRead Read(const std::string& name, sPlayerDBContextV1& out);
    // Enciphers and writes the record as the saved file. A good current file becomes the
    // backup first; a damaged one is moved aside. False when the file could not be written
    // (or a damaged file could not be moved aside); the old file stays then, and `reason`,
    // when given, says why.
    [[nodiscard]] static bool Write(const sPlayerDBContextV1& record, std::string* reason = nullptr);
    // Copies a good saved file to the backup, so damage found at the next start can be
    // repaired even before a second save. False when there is no good file to copy.
    static bool RefreshBackup();
    // Renames the named file to "<kDamagedPrefix><n>", n one above the highest copy there (1
    // for the first), and removes the oldest copies beyond kKeptDamagedCopies. False (with
    // `reason`, when given) when it cannot be renamed.
    static bool SetAside(const std::string& name, std::string* reason = nullptr);
    // The full path of a file in the writable directory; empty without one.
    static std::string PathOf(const std::string& name);
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng
{

// Content is opened by bare name through the search paths, tried in the order they were
// added; saved files go to the writable directory.
class FileSystem
{
public:
    static FileSystem& Get();

    // The folder the relative search paths are resolved against (the content root).
    void SetContentRoot(const std::string& dir);
    const std::string& GetContentRoot() const { return m_root; }
    void AddSearchPath(const std::string& path); // relative to the content root, or absolute
    void SetSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& GetSearchPaths() const { return m_paths; }

    // The first existing file for `name`: absolute names as given, then the content root,
    // then each search path. Empty when nothing exists.
    std::string FullPath(const std::string& name) const;
    bool Exists(const std::string& name) const { return !FullPath(name).empty(); }

    // Reads a whole file found through FullPath (an empty file is a success).
    // False leaves `out` empty.
    [[nodiscard]] bool ReadFile(const std::string& name, std::string& out) const;
    // Writes `path` (absolute, or relative to the writable directory) whole: the bytes go to a
    // temporary file beside it that is flushed to the disk and then renamed over it (the folder
    // flushed after), so a failure or a power loss leaves the old file. On failure `reason`,
    // when given, says which step failed and why.
    [[nodiscard]] bool WriteFile(const std::string& path, const std::string& bytes,
                                 std::string* reason = nullptr) const;
    // Flushes the folder holding `path` (a rename in it reaches the disk); false on failure.
    static bool SyncFolderOf(const std::string& path);

    void SetWritableDir(const std::string& dir); // created when missing
    // Always ends with '/', or is empty when unset.
    const std::string& GetWritableDir() const { return m_writable; }

    void Reset(); // no root, no paths, no writable directory

    // Grows whenever what FullPath finds may have changed through this object (the root, the
    // search paths, a file written): whoever remembers a lookup compares it to know the
    // lookup still holds.
    uint64_t GetRevision() const { return m_revision; }

private:
    std::string m_root;
    std::vector<std::string> m_paths;
    std::string m_writable;
    mutable uint64_t m_revision = 0;
};

} // namespace eng

#pragma once

#include "engine/anim/ArmatureData.h"
#include "engine/io/MissingFiles.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng
{

// Armature data by armature name. Files are read through the file system's search paths.
// Main thread only. Director::Reset empties it.
class ArmatureRegistry
{
public:
    using LoadCallback = std::function<void(bool loaded)>;

    static ArmatureRegistry& Get();

    // Reads and registers a file under its armature name (ArmatureNameOf). True when it is
    // registered afterwards, also when it already was (the file is not read again). A missing
    // or damaged file gives false and changes nothing. A missing file is remembered as a found
    // one is (not looked up again, but reported again) until the file system's search paths
    // change or a file is written through it.
    [[nodiscard]] bool AddFile(const std::string& fileName);
    // The same for the file `name` + `extension` (no folders in `name`, so `name` is its
    // armature name): nothing is built when `name` is registered already.
    [[nodiscard]] bool AddNamed(const std::string& name, const char* extension);
    // The same, reported to `done` in a later frame through the async queue, never from inside
    // this call; `done` may be empty.
    void AddFileAsync(const std::string& fileName, LoadCallback done);
    // Forgets the armature of that file. Armatures already created keep their data.
    void RemoveFile(const std::string& fileName);
    // Registers data made in code under data.name, replacing what was there; false for an
    // empty name.
    bool Add(ArmatureData data);

    // nullptr when no armature of that name is registered.
    std::shared_ptr<const ArmatureData> Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return m_armatures.count(name) != 0; }
    int Count() const { return static_cast<int>(m_armatures.size()); }
    void Clear()
    {
        m_armatures.clear();
        m_missing.Clear();
    }

private:
    ArmatureRegistry();

    bool Load(const std::string& fileName, const std::string& name);

    std::map<std::string, std::shared_ptr<const ArmatureData>> m_armatures;
    std::string m_file; // AddNamed's file name, kept for its room
    MissingFiles m_missing;
};

} // namespace eng

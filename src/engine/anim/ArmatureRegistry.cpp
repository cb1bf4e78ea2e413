/*
 * Keeps parsed armatures by name, so a file is read once and its data shared by whoever asks for
 * it. The Add functions for files check the map first and go through Load only for a new name;
 * code can also register data directly. Creating the registry hooks it into the director, which
 * then advances armatures and empties the registry on reset.
 */
#include "engine/anim/ArmatureRegistry.h"

#include "engine/anim/Armature.h"
#include "engine/base/AsyncQueue.h"
#include "engine/io/ErrorReport.h"
#include "engine/scene/Director.h"

namespace eng
{

ArmatureRegistry& ArmatureRegistry::Get()
{
    static ArmatureRegistry registry;
    return registry;
}

ArmatureRegistry::ArmatureRegistry()
{
    Director& director = Director::Get();
    director.SetStageHook(Director::Stage::Armatures, [](float dt) { Armature::AdvanceAll(dt); });
    // Capturing `this` works because the single registry is a function static that lives until the
    // program exits.
    director.AddResetHook(
        [this]
        {
            Clear();
            Armature::SetDefaultMovementSeconds(Armature::kDefaultMovementSeconds);
        });
}

bool ArmatureRegistry::AddFile(const std::string& fileName)
{
    const std::string name = ArmatureNameOf(fileName);
    if (name.empty())
        return false;
    // Folders play no part in the key: once "a/x.json" is registered, adding "b/x.json" succeeds
    // without reading it.
    return Contains(name) || Load(fileName, name);
}

bool ArmatureRegistry::AddNamed(const std::string& name, const char* extension)
{
    if (name.empty())
        return false;
    if (Contains(name))
        return true;
    m_file.assign(name).append(extension);
    return Load(m_file, name);
}

bool ArmatureRegistry::Load(const std::string& fileName, const std::string& name)
{
    std::string bytes;
    if (!m_missing.Read(fileName, bytes))
        return false;
    auto data = std::make_shared<ArmatureData>();
    if (!ParseArmature(bytes, name, *data))
    {
        ErrorReport::ReportDamaged(fileName, "not an armature this engine reads");
        return false;
    }
    m_armatures[name] = std::move(data);
    return true;
}

void ArmatureRegistry::AddFileAsync(const std::string& fileName, LoadCallback done)
{
    // Read on delivery, as a background load would finish: data is there once `done` runs.
    AsyncQueue::Get().Post(
        [this, fileName, done = std::move(done)]
        {
            bool loaded = AddFile(fileName);
            if (done)
                done(loaded);
        });
}

void ArmatureRegistry::RemoveFile(const std::string& fileName)
{
    m_armatures.erase(ArmatureNameOf(fileName));
    m_missing.Forget(fileName);
}

bool ArmatureRegistry::Add(ArmatureData data)
{
    if (data.name.empty())
        return false;
    // Copied out first, because the move on the next line empties data.name.
    std::string name = data.name;
    // A new object takes the entry rather than the old one being overwritten, so holders of the
    // old pointer keep consistent data.
    m_armatures[name] = std::make_shared<const ArmatureData>(std::move(data));
    return true;
}

std::shared_ptr<const ArmatureData> ArmatureRegistry::Find(const std::string& name) const
{
    auto it = m_armatures.find(name);
    return it == m_armatures.end() ? nullptr : it->second;
}

} // namespace eng

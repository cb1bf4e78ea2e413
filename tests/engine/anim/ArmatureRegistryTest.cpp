/*
 * Exercises the registry that maps armature names to parsed data: adding and removing files,
 * refusing bad ones, loading asynchronously and being emptied by a Director reset. The fixture
 * points the file system at the animation test data, so tests can use short relative names, and
 * writes damaged files to a temporary folder when a test needs them. The registry and the file
 * system are shared by the whole process, so set-up and tear-down both reset the file system.
 */
#include "common/EngineFixture.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureRegistry.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace
{

using eng::ArmatureRegistry;
using eng::ContentMode;

// Tests that need only the shared data never touch the disk outside it: the temporary folder comes
// into being with the first WriteTemp call and is deleted in TearDown.
class ArmatureRegistryTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        eng::FileSystem::Get().Reset();
        // Relative names such as "hero.ExportJson" are looked up below this directory. It is set
        // after the reset so that it is the root in force when the test body starts.
        eng::FileSystem::Get().SetContentRoot(SN_ANIM_DATA_DIR);
    }
    void TearDown() override
    {
        eng::FileSystem::Get().Reset();
        // An empty path means that WriteTemp was not called and there is nothing to delete.
        if (!m_temp.empty())
            std::filesystem::remove_all(m_temp);
        EngineTest::TearDown();
    }

    // A file in a folder of this test's own.
    std::string WriteTemp(const std::string& name, const std::string& bytes)
    {
        if (m_temp.empty())
        {
            // The process id keeps test processes that run side by side out of each other's
            // folder.
            m_temp = std::filesystem::temp_directory_path() / ("sn_anim_" + std::to_string(getpid()));
            std::filesystem::create_directories(m_temp);
        }
        std::string path = (m_temp / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller opens the path.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path m_temp;
};

TEST_F(ArmatureRegistryTest, RegistersAFileUnderItsNameAndForgetsIt)
{
    // Create gives null for an unregistered name only in strict mode. In lenient mode it would
    // return an armature here, and the null checks below would fail.
    ContentMode::SetLenient(false);
    ArmatureRegistry& registry = ArmatureRegistry::Get();
    EXPECT_EQ(eng::Armature::Create("hero"), nullptr);

    ASSERT_TRUE(registry.AddFile("hero.ExportJson"));
    ASSERT_TRUE(registry.Contains("hero"));
    EXPECT_EQ(registry.Find("hero")->movements.size(), 2u);
    EXPECT_TRUE(registry.AddFile("Animation/hero.ExportJson")); // known already: not read again

    eng::Ptr<eng::Armature> armature = eng::Armature::Create("hero");
    ASSERT_NE(armature, nullptr);
    EXPECT_TRUE(armature->Play("play"));

    // The path differs from the one that was added. Entries are keyed by the name derived from the
    // path, so both spellings mean "hero".
    registry.RemoveFile("Animation/hero.ExportJson");
    EXPECT_FALSE(registry.Contains("hero"));
    EXPECT_EQ(eng::Armature::Create("hero"), nullptr);
    // An armature made before keeps its data.
    EXPECT_EQ(armature->GetData().movements.size(), 2u);
    // Strict mode refuses undeclared movements, so this succeeds only because the armature still
    // has its own hold on the data.
    EXPECT_TRUE(armature->Play("normal"));
}

TEST_F(ArmatureRegistryTest, MissingOrDamagedFilesRegisterNothing)
{
    // The base name is the name the content is checked against, so "wrongname" fails on its inner
    // "hero". In "badframe" the event at 9 lies past the duration of 5. The binary bytes pass
    // through a C string, which ends at the first zero, so 8 bytes reach the file.
    const std::pair<const char*, const char*> files[] = {
        {"truncated.ExportJson", "{\"movements\": [{\"name\": \"a\", \"duration\": 10"},
        {"wrongname.ExportJson", "{\"name\": \"hero\", \"movements\": []}"},
        {"badframe.ExportJson", "{\"movements\": [{\"name\": \"a\", \"duration\": 5, \"events\": [{\"name\": "
                                "\"e\", \"frame\": 9}]}]}"},
        {"binary.ExportJson", "\x89PNG\r\n\x1a\n\0\0"},
    };
    ArmatureRegistry& registry = ArmatureRegistry::Get();
    for (const auto& [name, bytes] : files)
    {
        std::string path = WriteTemp(name, bytes);
        EXPECT_FALSE(registry.AddFile(path)) << name;
        EXPECT_FALSE(registry.Contains(eng::ArmatureNameOf(name))) << name;
    }
    EXPECT_FALSE(registry.AddFile("nothere.ExportJson"));
    EXPECT_FALSE(registry.AddFile(""));
    // A count of zero rules out entries under any name, not just the ones asked for above.
    EXPECT_EQ(registry.Count(), 0);
}

TEST_F(ArmatureRegistryTest, AsyncRegistrationReportsInTheNextFrame)
{
    // An optional keeps "not called yet" apart from "called with false", which a plain bool could
    // not do for the missing file.
    std::optional<bool> hero, missing;
    bool dataThere = false;
    // Asked for from inside frame 1, as a preload chain would.
    eng::Director::Get().GetScheduler().ScheduleOnce(
        this, "load",
        [&](float)
        {
            ArmatureRegistry::Get().AddFileAsync("hero.ExportJson",
                                                 [&](bool ok)
                                                 {
                                                     hero = ok;
                                                     // Looked up inside the callback, to show that the
                                                     // data is registered before success is reported.
                                                     dataThere = ArmatureRegistry::Get().Contains("hero");
                                                 });
            ArmatureRegistry::Get().AddFileAsync("nothere.ExportJson", [&](bool ok) { missing = ok; });
            // A second request for a file still being loaded, without a callback, has to be
            // accepted too.
            ArmatureRegistry::Get().AddFileAsync("hero.ExportJson", nullptr);
        },
        0);
    // This step runs the scheduled function and so makes the requests. The reports come with the
    // second step, even for a file that does not exist. The callbacks write to locals, so both
    // steps must happen before this test returns.
    eng::Director::Get().Step(1.0f / 60);
    EXPECT_FALSE(hero.has_value());
    EXPECT_FALSE(missing.has_value());
    eng::Director::Get().Step(1.0f / 60);
    EXPECT_EQ(hero, std::optional<bool>(true));
    EXPECT_TRUE(dataThere);
    EXPECT_EQ(missing, std::optional<bool>(false));
}

TEST_F(ArmatureRegistryTest, ResetForgetsEverything)
{
    ASSERT_TRUE(ArmatureRegistry::Get().AddFile("hero.ExportJson"));
    // Any value other than the default of 0.5 would do; it makes the restoring by the reset
    // visible.
    eng::Armature::SetDefaultMovementSeconds(2);
    eng::Director::Get().Reset();
    EXPECT_EQ(ArmatureRegistry::Get().Count(), 0);
    EXPECT_FLOAT_EQ(eng::Armature::GetDefaultMovementSeconds(), 0.5f);
}

} // namespace

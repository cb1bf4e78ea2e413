/*
 * Checks armature parsing, name derivation and pose sampling against one fixture file and tables
 * of small inputs. ParseArmature takes the raw bytes, the name the data is expected to carry and
 * an output object; movement lookups and SamplePose then work on what it filled in. The tests that
 * need the fixture read and parse it afresh, so they share no state and can run in any order.
 * Input that is refused has to leave the output object as it was.
 */
#include "engine/anim/ArmatureData.h"
#include "engine/io/FileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using eng::ArmatureData;
using eng::ParseArmature;

// A failed read is recorded but does not stop here, because gtest's ASSERT macros cannot be used
// in a function that returns a value. The callers assert on the parse that follows.
std::string ReadFixture()
{
    std::string bytes;
    EXPECT_TRUE(eng::FileSystem::Get().ReadFile(SN_ANIM_DATA_DIR "/hero.ExportJson", bytes));
    return bytes;
}

TEST(ArmatureDataTest, ReadsTheFixtureFile)
{
    ArmatureData data;
    ASSERT_TRUE(ParseArmature(ReadFixture(), "hero", data));
    EXPECT_EQ(data.name, "hero");
    ASSERT_EQ(data.movements.size(), 2u);

    const eng::MovementData* play = data.FindMovement("play");
    // ASSERT rather than EXPECT, because the lines below dereference the pointer and an unknown
    // name gives null.
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->duration, 30);
    EXPECT_FALSE(play->loop);
    // 30 frames lasting 0.5 s fixes the rate at 60 frames a second.
    EXPECT_DOUBLE_EQ(play->Seconds(), 0.5);
    // Sorted by frame; equal frames keep the file's order.
    std::vector<std::pair<std::string, int>> events;
    // Flattened into pairs so that one comparison covers names, frames and order.
    for (const auto& e : play->events)
        events.emplace_back(e.name, e.frame);
    EXPECT_EQ(events,
              (std::vector<std::pair<std::string, int>>{{"show", 10}, {"playSound1", 20}, {"hide", 20}}));
    ASSERT_EQ(play->parts.size(), 1u);
    EXPECT_EQ(play->parts[0].keys.front().frame, 0);

    const eng::MovementData* normal = data.FindMovement("normal");
    ASSERT_NE(normal, nullptr);
    EXPECT_TRUE(normal->loop);
    EXPECT_EQ(data.FindMovement("missing"), nullptr);
}

TEST(ArmatureDataTest, DamagedFilesAreRefusedAndLeaveTheOutputAlone)
{
    // The brackets balance, so this is well-formed JSON, but 100000 levels deep. A parser that
    // recursed for each level without a limit could exhaust the stack before it could return
    // false.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Several cases sit just past a limit: an event at frame 11 of a 10-frame movement, an opacity
    // of 300, a duration too big for 64 bits and 1e400, which no double holds. The name made of
    // the bytes ff fe is not valid UTF-8.
    const std::string cases[] = {
        "",
        "not json",
        "{\"movements\": [",
        "[]",
        "{}",
        "{\"movements\": {}}",
        "{\"movements\": [1]}",
        "{\"name\": \"other\", \"movements\": []}",
        "{\"name\": 3, \"movements\": []}",
        "{\"movements\": [{\"duration\": 10}]}",
        "{\"movements\": [{\"name\": \"\", \"duration\": 10}]}",
        "{\"movements\": [{\"name\": \"a\"}]}",
        "{\"movements\": [{\"name\": \"a\", \"duration\": -1}]}",
        "{\"movements\": [{\"name\": \"a\", \"duration\": 1.5}]}",
        "{\"movements\": [{\"name\": \"a\", \"duration\": \"10\"}]}",
        "{\"movements\": [{\"name\": \"a\", \"duration\": 99999999999999999999}]}",
        "{\"movements\": [{\"name\": \"a\", \"duration\": 10, \"loop\": 1}]}",
        "{\"movements\": [{\"name\": \"a\", \"duration\": 1}, {\"name\": \"a\", \"duration\": 2}]}",
        "{\"movements\": [{\"name\": \"a\", \"duration\": 10, \"events\": {}}]}",
        "{\"movements\": [{\"name\": \"a\", \"duration\": 10, \"events\": [{\"name\": \"e\", \"frame\": "
        "11}]}]}",
        "{\"movements\": [{\"name\": \"a\", \"duration\": 10, \"events\": [{\"name\": \"e\", \"frame\": "
        "-1}]}]}",
        "{\"movements\": [{\"name\": \"a\", \"duration\": 10, \"events\": [{\"frame\": 1}]}]}",
        "{\"movements\": [{\"name\": \"a\", \"duration\": 10, \"pictures\": [{\"frame\": 0}]}]}",
        "{\"movements\": [{\"name\": \"a\", \"duration\": 10, \"parts\": [{\"picture\": \"p\", \"keys\": "
        "[]}]}]}",
        "{\"movements\": [{\"name\": \"a\", \"duration\": 10, \"parts\": [{\"picture\": \"p\"}]}]}",
        "{\"movements\": [{\"name\": \"a\", \"duration\": 10, \"parts\": [{\"picture\": \"p\", \"keys\": "
        "[{\"frame\": 0, \"opacity\": 300}]}]}]}",
        "{\"movements\": [{\"name\": \"a\", \"duration\": 10, \"parts\": [{\"picture\": \"p\", \"keys\": "
        "[{\"frame\": 0, \"x\": \"left\"}]}]}]}",
        "{\"movements\": [{\"name\": \"a\", \"duration\": 10, \"parts\": [{\"picture\": \"p\", \"keys\": "
        "[{\"frame\": 0, \"x\": 1e400}]}]}]}",
        "{\"movements\": [{\"name\": \"\xff\xfe\", \"duration\": 10}]}",
        deep,
    };
    for (const std::string& bytes : cases)
    {
        ArmatureData data;
        // A marker to catch partial writes. With two movements both named "a", the first is valid
        // by itself and the fault shows only at the second, yet neither may reach the output.
        data.name = "untouched";
        // The cut at 120 characters keeps the 200000-character case from flooding the failure
        // message.
        EXPECT_FALSE(ParseArmature(bytes, "hero", data)) << bytes.substr(0, 120);
        EXPECT_EQ(data.name, "untouched");
        EXPECT_TRUE(data.movements.empty());
    }
}

TEST(ArmatureDataTest, NameIsTheFileNameWithoutDirectoryAndExtension)
{
    // Both slashes separate directories, and the extension starts at the last dot after the last
    // separator. So the dot in "dir.v2/hero" is ignored, "TeXiao_a.b.ExportJson" loses only its
    // final part, and nothing before the dot gives an empty name.
    const std::pair<std::string, std::string> cases[] = {
        {"UI_xiaochu_hong.ExportJson", "UI_xiaochu_hong"},
        {"Animation/sence_yun.ExportJson", "sence_yun"},
        {"a\\b\\fight_success.ExportJson", "fight_success"},
        {"plain", "plain"},
        {"dir.v2/hero", "hero"},
        {"dir/.ExportJson", ""},
        {"TeXiao_a.b.ExportJson", "TeXiao_a.b"},
        {"a/b\\", ""},
        {"", ""},
    };
    for (const auto& [file, name] : cases)
        EXPECT_EQ(eng::ArmatureNameOf(file), name) << file;
}

TEST(ArmatureDataTest, PoseShowsTheCurrentPictureAndInterpolatesParts)
{
    ArmatureData data;
    ASSERT_TRUE(ParseArmature(ReadFixture(), "hero", data));
    const eng::MovementData& play = *data.FindMovement("play");
    std::vector<eng::PartPose> pose;

    eng::SamplePose(play, 15, pose);
    ASSERT_EQ(pose.size(), 2u);
    EXPECT_EQ(pose[0].picture, "hero_1.png");
    EXPECT_EQ(pose[1].picture, "glow.png");
    EXPECT_FLOAT_EQ(pose[1].position.x, 10);
    EXPECT_FLOAT_EQ(pose[1].position.y, -5);
    EXPECT_FLOAT_EQ(pose[1].scaleX, 1.5f);
    EXPECT_FLOAT_EQ(pose[1].rotation, 45);
    // Halfway between the 255 and 0 found at the two ends below is 127.5, so the expected 128
    // means rounding, not truncation.
    EXPECT_EQ(pose[1].opacity, 128);

    // Frames outside the movement clamp to its ends.
    eng::SamplePose(play, -3, pose);
    EXPECT_EQ(pose[0].picture, "hero_0.png");
    EXPECT_EQ(pose[1].opacity, 255);
    eng::SamplePose(play, 99, pose);
    EXPECT_EQ(pose[1].opacity, 0);
    EXPECT_FLOAT_EQ(pose[1].scaleY, 2);

    // The vector still holds the entries of the previous call, so this also checks that SamplePose
    // clears it when a movement shows nothing.
    eng::SamplePose(*data.FindMovement("normal"), 3, pose);
    EXPECT_TRUE(pose.empty());
}

} // namespace

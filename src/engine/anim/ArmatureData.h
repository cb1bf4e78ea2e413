#pragma once

#include "engine/base/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng
{

// Movement timing is authored in frames at this rate, whatever rate the game runs at.
inline constexpr int kArmatureFps = 60;
// Longest movement a file may declare (one hour), so frame arithmetic never overflows.
inline constexpr int kMaxMovementFrames = 60 * 60 * kArmatureFps;

struct FrameEvent
{
    std::string name;
    int frame = 0; // 0..duration
};

// Frame-by-frame display: the picture shows from its frame until the next entry's frame.
struct PictureFrame
{
    int frame = 0; // 0..duration
    std::string picture;
};

// One key of a tweened part; values between two keys are interpolated linearly.
struct PartKey
{
    int frame = 0; // 0..duration
    Vec2 position; // design points, relative to the armature node's origin
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;  // degrees, clockwise positive
    float opacity = 255; // 0..255
};

struct PartTrack
{
    std::string picture;
    std::vector<PartKey> keys; // sorted by frame, never empty
};

struct MovementData
{
    std::string name;
    int duration = 0; // frames at kArmatureFps
    bool loop = false;
    std::vector<FrameEvent> events;     // sorted by frame; file order among equal frames
    std::vector<PictureFrame> pictures; // sorted by frame
    std::vector<PartTrack> parts;       // drawn in this order, after the current picture

    double Seconds() const { return static_cast<double>(duration) / kArmatureFps; }
};

struct ArmatureData
{
    std::string name;
    std::vector<MovementData> movements; // names are unique

    // nullptr when the armature has no movement of that name.
    const MovementData* FindMovement(const std::string& movement) const;
};

// What a renderer draws for one picture at one moment, in the armature node's space.
struct PartPose
{
    std::string picture;
    Vec2 position;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    uint8_t opacity = 255;
};

// The armature name of a file: its name without directory and extension
// ("Animation/UI_xiaochu_hong.ExportJson" -> "UI_xiaochu_hong"). Empty when nothing is left.
std::string ArmatureNameOf(const std::string& fileName);

// Reads an armature file (the schema is in docs/armature-format.md) into `out`, named `name`.
// A damaged file, or one whose "name" differs from `name`, gives false and leaves `out` untouched.
[[nodiscard]] bool ParseArmature(const std::string& bytes, const std::string& name, ArmatureData& out);

// The pictures of `movement` at `frame` (fractional frames interpolate): the current
// frame-by-frame picture first, then every tweened part. Replaces the contents of `out`.
void SamplePose(const MovementData& movement, float frame, std::vector<PartPose>& out);

} // namespace eng

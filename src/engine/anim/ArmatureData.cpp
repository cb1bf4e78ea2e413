/*
 * Turns the JSON text of an armature file into checked, sorted animation data, and works out from
 * that data what to draw at a given frame. ParseArmature reads each movement through small helpers
 * that return false at the first wrong value, and one such failure refuses the whole file.
 * SamplePose depends on that strictness: it relies on sorted frames and on parts with at least one
 * key, and tests for neither.
 */
#include "engine/anim/ArmatureData.h"

#include "engine/io/JsonDepth.h"
#include "engine/io/JsonDocument.h"


#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace eng
{

namespace
{

using Json = JsonValue;

// The schema nests six levels deep; anything far deeper is not ours and is refused before
// the JSON library recurses through it.
constexpr int kMaxNesting = 16;

// An optional member: absent is fine, present with the wrong type is damage.
const Json* Member(const Json& object, const char* key)
{
    return object.Find(key);
}

// Takes whole numbers within low..high, both ends included, and writes `out` only on success.
bool ReadInt(const Json& value, int low, int high, int& out)
{
    int64_t v = 0;
    if (value.IsUnsigned())
    {
        uint64_t u = value.AsUnsigned();
        // An unsigned value above the int64 maximum would turn negative in the cast and could then
        // slip past a range test, so it is refused first.
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return false;
        v = static_cast<int64_t>(u);
    }
    else if (value.IsWholeNumber())
        v = value.AsInt();
    else
        return false;
    if (v < low || v > high)
        return false;
    out = static_cast<int>(v);
    return true;
}

// An absent member counts as success and leaves `out` alone, so the caller must have put the
// default there beforehand.
bool ReadFloat(const Json& object, const char* key, float low, float high, float& out)
{
    const Json* value = Member(object, key);
    if (!value)
        return true; // keeps the default
    if (!value->IsNumber())
        return false;
    double v = value->AsDouble();
    // NaN compares false with both limits, so the range test alone would let it through.
    if (!std::isfinite(v) || v < low || v > high)
        return false;
    out = static_cast<float>(v);
    return true;
}

bool ReadName(const Json& object, const char* key, std::string& out)
{
    const Json* value = Member(object, key);
    if (!value || !value->IsString())
        return false;
    out.assign(value->AsString());
    return !out.empty();
}

// Unlike the optional numbers, a frame must be present. The movement's duration is itself a valid
// frame: with duration 30, both 0 and 30 pass and 31 fails.
bool ReadFrame(const Json& object, int duration, int& out)
{
    const Json* value = Member(object, "frame");
    return value && ReadInt(*value, 0, duration, out);
}

// Optional array member; absent gives an empty array.
bool ArrayMember(const Json& object, const char* key, const Json*& out)
{
    static const Json empty; // a null value iterates as no elements
    const Json* value = Member(object, key);
    if (!value)
    {
        out = &empty;
        return true;
    }
    out = value;
    return value->IsArray();
}

template <class T> void SortByFrame(std::vector<T>& items)
{
    // The sort must be stable: entries sharing a frame keep their file order, and SamplePose shows
    // the last of several pictures on one frame.
    std::stable_sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.frame < b.frame; });
}

bool ReadKey(const Json& json, int duration, PartKey& key)
{
    // Coordinates far outside any screen are damage, not art.
    constexpr float kFar = 1e6f;
    if (!json.IsObject() || !ReadFrame(json, duration, key.frame))
        return false;
    // Members left out take PartKey's defaults (scale 1, opacity 255, the rest 0), not the values
    // of the key before.
    return ReadFloat(json, "x", -kFar, kFar, key.position.x) &&
           ReadFloat(json, "y", -kFar, kFar, key.position.y) &&
           ReadFloat(json, "scaleX", -kFar, kFar, key.scaleX) &&
           ReadFloat(json, "scaleY", -kFar, kFar, key.scaleY) &&
           ReadFloat(json, "rotation", -kFar, kFar, key.rotation) &&
           ReadFloat(json, "opacity", 0, 255, key.opacity);
}

// Fills `m` as it goes, so after a failure it is half filled and the caller must drop it. The
// duration has to be read before the lists, because every frame in them is checked against it.
bool ReadMovement(const Json& json, MovementData& m)
{
    if (!json.IsObject() || !ReadName(json, "name", m.name))
        return false;
    const Json* duration = Member(json, "duration");
    if (!duration || !ReadInt(*duration, 0, kMaxMovementFrames, m.duration))
        return false;
    if (const Json* loop = Member(json, "loop"))
    {
        if (!loop->IsBoolean())
            return false;
        m.loop = loop->AsBool();
    }

    const Json* list = nullptr;
    if (!ArrayMember(json, "events", list))
        return false;
    for (const Json& e : *list)
    {
        FrameEvent event;
        if (!e.IsObject() || !ReadName(e, "name", event.name) || !ReadFrame(e, m.duration, event.frame))
            return false;
        m.events.push_back(std::move(event));
    }
    SortByFrame(m.events);

    if (!ArrayMember(json, "pictures", list))
        return false;
    for (const Json& p : *list)
    {
        PictureFrame picture;
        if (!p.IsObject() || !ReadName(p, "picture", picture.picture) ||
            !ReadFrame(p, m.duration, picture.frame))
            return false;
        m.pictures.push_back(std::move(picture));
    }
    SortByFrame(m.pictures);

    if (!ArrayMember(json, "parts", list))
        return false;
    for (const Json& p : *list)
    {
        PartTrack part;
        const Json* keys = nullptr;
        // A part without keys is refused here because PoseOf takes the first or last key without
        // looking whether there is one.
        if (!p.IsObject() || !ReadName(p, "picture", part.picture) || !ArrayMember(p, "keys", keys) ||
            keys->Size() == 0)
            return false;
        for (const Json& k : *keys)
        {
            PartKey key;
            if (!ReadKey(k, m.duration, key))
                return false;
            part.keys.push_back(key);
        }
        SortByFrame(part.keys);
        m.parts.push_back(std::move(part));
    }
    return true;
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// Before the first key and after the last the pose holds that key's values; in between, the two
// neighbouring keys are blended. Needs at least one key, sorted by frame.
PartPose PoseOf(const PartTrack& track, float frame)
{
    const auto& keys = track.keys;
    // First key at or after the frame.
    auto after = std::lower_bound(keys.begin(), keys.end(), frame,
                                  [](const PartKey& k, float f) { return static_cast<float>(k.frame) < f; });
    PartKey key;
    if (after == keys.begin())
        key = keys.front();
    else if (after == keys.end())
        key = keys.back();
    else
    {
        const PartKey& a = *(after - 1);
        const PartKey& b = *after;
        // Here a.frame < frame <= b.frame, so the divisor is never 0, even when keys share a
        // frame. With keys at 10 and 20, frame 12.5 gives t = 0.25, and an opacity going from 255
        // to 0 becomes 191.25, stored as 191. Two keys on one frame make a jump: the first ends
        // the blend before it, the last starts the one after.
        float t = (frame - static_cast<float>(a.frame)) / static_cast<float>(b.frame - a.frame);
        key.position = {Lerp(a.position.x, b.position.x, t), Lerp(a.position.y, b.position.y, t)};
        key.scaleX = Lerp(a.scaleX, b.scaleX, t);
        key.scaleY = Lerp(a.scaleY, b.scaleY, t);
        // Angles blend as plain numbers, not the short way round: halfway from 350 to 10 is 180.
        key.rotation = Lerp(a.rotation, b.rotation, t);
        key.opacity = Lerp(a.opacity, b.opacity, t);
    }
    PartPose pose;
    pose.picture = track.picture;
    pose.position = key.position;
    pose.scaleX = key.scaleX;
    pose.scaleY = key.scaleY;
    pose.rotation = key.rotation;
    // Data registered from code has not passed ReadKey's 0..255 check, so the value is clamped
    // before it is narrowed to a byte.
    pose.opacity = static_cast<uint8_t>(std::lround(std::clamp(key.opacity, 0.0f, 255.0f)));
    return pose;
}

} // namespace

// The pointer leads into `movements` and is good only while that vector is unchanged and alive.
const MovementData* ArmatureData::FindMovement(const std::string& movement) const
{
    for (const auto& m : movements)
        if (m.name == movement)
            return &m;
    return nullptr;
}

std::string ArmatureNameOf(const std::string& fileName)
{
    // One walk from the end and one string made: every new piece's look asks (find_last_of
    // with a set of two and a substring cost ten times as much).
    size_t begin = fileName.size();
    size_t end = std::string::npos;
    while (begin > 0 && fileName[begin - 1] != '/' && fileName[begin - 1] != '\\')
    {
        --begin;
        // Walking backwards, the first dot met is the last in the name, so only the final
        // extension goes: "a/hero.v2.json" gives "hero.v2". The walk ends at the separator, so
        // dots in folder names do not count.
        if (end == std::string::npos && fileName[begin] == '.')
            end = begin;
    }
    return fileName.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

bool ParseArmature(const std::string& bytes, const std::string& name, ArmatureData& out)
{
    if (name.empty() || !JsonNestingWithin(bytes, kMaxNesting))
        return false;
    // `root` and the values below it refer into this document, so it has to outlive the reading.
    JsonDocument document;
    if (!document.Parse(bytes) || !document.Root()->IsObject())
        return false;
    const Json& root = *document.Root();
    if (const Json* fileName = Member(root, "name"))
    {
        // The game creates armatures by file name; a file that says otherwise is a content mistake.
        if (!fileName->IsString() || fileName->AsString() != name)
            return false;
    }
    const Json* movements = Member(root, "movements");
    if (!movements || !movements->IsArray())
        return false;

    // Built aside and moved into `out` only at the end, which is what leaves `out` untouched on
    // failure.
    ArmatureData data;
    data.name = name;
    std::set<std::string> seen;
    for (const Json& m : *movements)
    {
        MovementData movement;
        // The name goes into `seen` before the movement is moved away; a repeated name refuses the
        // file, since FindMovement could only ever reach the first.
        if (!ReadMovement(m, movement) || !seen.insert(movement.name).second)
            return false;
        data.movements.push_back(std::move(movement));
    }
    out = std::move(data);
    return true;
}

void SamplePose(const MovementData& movement, float frame, std::vector<PartPose>& out)
{
    out.clear();
    // Clamping does not remove NaN, so it is replaced first. Infinity also becomes frame 0, not
    // the last frame.
    if (!std::isfinite(frame))
        frame = 0;
    // No wrapping happens here: a frame past the end holds the final pose, so looping is up to the
    // caller.
    frame = std::clamp(frame, 0.0f, static_cast<float>(movement.duration));
    const PictureFrame* shown = nullptr;
    for (const auto& p : movement.pictures)
    {
        // The list is sorted, so the search can stop at the first later entry. With pictures at 0,
        // 6 and 12, frame 7.5 shows the one from 6; before the first entry there is none.
        if (static_cast<float>(p.frame) > frame)
            break;
        shown = &p;
    }
    if (shown)
    {
        PartPose pose;
        pose.picture = shown->picture;
        out.push_back(pose);
    }
    for (const auto& part : movement.parts)
        out.push_back(PoseOf(part, frame));
}

} // namespace eng

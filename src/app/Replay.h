#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A recorded fight: how the game was started, the input it was given frame by frame, and what
// came of it (the fight events and the end state). Input frames count the frames run before
// the input is queued, from the launch on; it arrives at the Input stage of that next frame.
struct sReplayInput
{
    enum class eType
    {
        Began,
        Moved,
        Ended,
        Cancelled,
        Key,   // a key release
        Fight, // the fight layout opens `fight`, the player having passed point `progress`
    };
    uint64_t frame = 0;
    eType type = eType::Began;
    int touchId = 0;
    float x = 0, y = 0; // design points
    int keyCode = 0;
    int fight = 0;
    int progress = 0; // the best passed way point (0: none, a first start)
};

// One execute fire of the fight (source EVENT_SRC_FIGHT), in the order fired.
struct sReplayEvent
{
    uint64_t frame = 0; // frames run when it fired
    unsigned short id = 0;
    unsigned int srcId = 0;
    uint32_t hash = 0; // of the payload bytes (FNV-1a 32)
};

bool operator==(const sReplayEvent& a, const sReplayEvent& b);
inline bool operator!=(const sReplayEvent& a, const sReplayEvent& b)
{
    return !(a == b);
}

struct sReplayEnd
{
    std::string result; // "won", "lost" or "open"
    int score = 0;
    int stepsUsed = 0;
    int stepsLimit = 0;
    std::vector<std::string> board; // rows, top first (see BoardText)
};

struct sReplay
{
    static constexpr int kFormat = 1;

    std::string build;       // of the recording program
    std::string contentHash; // ContentHash() of the content it ran on
    long long seed = 0;      // the game's random generator
    int fight = 0;
    int progress = 0;
    bool instant = true; // armature movements ended at once
    bool settle = false; // the looks the fight waits for ended without frames (absent in older files)
    int designWidth = 640, designHeight = 1136;
    std::string bot; // who played, for people only
    long long botSeed = 0;
    uint64_t frames = 0; // frames run in all
    std::vector<sReplayInput> input;
    std::vector<sReplayEvent> events;
    sReplayEnd end;
};

// The replay as JSON text: one line per input and per event, so a diff shows what moved.
std::string ReplayToJson(const sReplay& replay);
// False with `error` set when the text is not a replay of this format (nothing is thrown and
// `out` is only complete when true).
[[nodiscard]] bool ReplayFromJson(const std::string& text, sReplay& out, std::string& error);
[[nodiscard]] bool WriteReplayFile(const std::string& path, const sReplay& replay, std::string& error);
[[nodiscard]] bool ReadReplayFile(const std::string& path, sReplay& out, std::string& error);

// What differs between a recording and a run of it, in words: the first differing fight event
// (with its neighbours' ids), else the first differing field of the end state. Empty when the
// run reproduces the recording.
std::string DescribeReplayDifference(const sReplay& expected, const std::vector<sReplayEvent>& events,
                                     const sReplayEnd& end);

// A hash of every file under `dir` (paths relative to it, in byte order, each with its bytes):
// "fnv1a64:" and 16 hex digits; empty when `dir` cannot be read.
std::string ContentHash(const std::string& dir);
// The build of this program: the project version and the commit it was configured from.
const char* BuildVersion();
uint32_t PayloadHash(const char* data, int length);
// The name of a fight event id, or "event N".
std::string FightEventName(unsigned short id);

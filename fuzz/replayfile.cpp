// Reads arbitrary bytes as a replay file. What reads must write and read back the same.
#include "app/Replay.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    sReplay replay;
    std::string error;
    if (!ReplayFromJson(std::string(reinterpret_cast<const char*>(data), size), replay, error))
        return 0;
    const std::string text = ReplayToJson(replay);
    sReplay again;
    if (!ReplayFromJson(text, again, error) || ReplayToJson(again) != text ||
        !DescribeReplayDifference(replay, again.events, again.end).empty())
        std::abort();
    return 0;
}

// Parses arbitrary bytes as a settings file and reads every setting back.
#include "config/CIniReader.h"

#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // ReadText takes an int length, so the size must fit before the cast.
    if (size > static_cast<size_t>(INT_MAX / 2))
        return 0;
    CIniReader ini;
    if (!ini.ReadText(reinterpret_cast<const char*>(data), static_cast<int>(size)))
        return 0;
    // Volatile keeps the compiler from dropping the reads.
    volatile long long sink = 0;
    for (const auto& section : ini.GetSections())
        for (const auto& entry : section.second)
            sink = sink + ini.getInt(section.first, entry.first, 0) +
                   static_cast<long long>(ini.getString(section.first, entry.first).size());
    // A fixed key the input will seldom hold, so the path that falls back to a default runs as
    // well.
    sink = sink + ini.getInt("SYSTEM", "SYSTEM_POWER_TIME", 60000);
    return 0;
}

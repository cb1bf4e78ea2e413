// Level maps are content that may be damaged: the reader must refuse, never crash.
#include "engine/io/TmxMap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string xml(reinterpret_cast<const char*>(data), size);
    eng::TmxMap map;
    if (!eng::ParseTmx(xml, map))
        return 0;
    // What was accepted must hold together: every layer is as large as it says.
    for (const auto& layer : map.layers)
    {
        size_t tiles = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
        if (layer.gids.size() != tiles || layer.rawGids.size() != tiles)
            std::abort();
        for (int r = 0; r < layer.height; ++r)
            for (int c = 0; c < layer.width; ++c)
                if ((layer.GetGid(c, r) & eng::kTmxFlipBits) != 0)
                    std::abort();
    }
    return 0;
}

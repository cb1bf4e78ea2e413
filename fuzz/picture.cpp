// The picture header reader sizes every texture without decoding it: damaged headers must be
// refused, and an accepted one must give a usable size.
#include "engine/io/ImageSize.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    int width = -7;
    int height = -7;
    if (!eng::ReadImageSize(bytes, width, height))
    {
        if (width != -7 || height != -7)
            std::abort(); // a refusal leaves the outputs as they were
        return 0;
    }
    if (width <= 0 || height <= 0)
        std::abort();
    return 0;
}

// Armature files come from content that may be damaged: the reader must refuse, never crash.
#include "engine/anim/ArmatureData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    eng::ArmatureData armature;
    if (!eng::ParseArmature(bytes, "fuzz", armature))
        return 0;
    // What was accepted must also sample cleanly, at the ends and in between.
    std::vector<eng::PartPose> pose;
    for (const auto& movement : armature.movements)
    {
        const float frames[] = {-1.0f,
                                0.0f,
                                static_cast<float>(movement.duration) / 2,
                                0.5f,
                                static_cast<float>(movement.duration),
                                static_cast<float>(movement.duration) + 1};
        for (float frame : frames)
            eng::SamplePose(movement, frame, pose);
    }
    return 0;
}

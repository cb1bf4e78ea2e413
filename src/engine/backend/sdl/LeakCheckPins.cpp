/*
 * Collects the names of the loaded libraries, then reopens each by name to pin it; without the
 * address sanitizer the function is empty.
 */
#include "engine/backend/sdl/LeakCheckPins.h"

#if defined(__SANITIZE_ADDRESS__)
#define SN_LEAK_PINS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SN_LEAK_PINS 1
#endif
#endif

#ifdef SN_LEAK_PINS
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace eng
{

void PinLoadedLibrariesForLeakCheck()
{
#ifdef SN_LEAK_PINS
    std::vector<std::string> names;
    // Only names are gathered during the walk, so dlopen runs after the loader's iteration has
    // ended. The main program reports an empty name and is skipped; returning 0 continues the
    // walk.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out)
        {
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    // Opened once more and never closed: the library stays, RTLD_NODELETE even past a close.
    for (const std::string& name : names)
        (void)dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

} // namespace eng

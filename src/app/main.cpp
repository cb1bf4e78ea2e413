#include "app/HeadlessRun.h"
#include "app/Options.h"

#include <cstdio>

int main(int argc, char** argv)
{
    sAppOptions options = ParseAppOptions(argc, argv);
    if (!options.error.empty())
    {
        std::fprintf(stderr, "sweetnine: %s\n%s", options.error.c_str(), AppUsage());
        return 2;
    }
    if (options.help)
    {
        std::fputs(AppUsage(), stdout);
        return 0;
    }
    if (!options.headless)
        std::fputs("sweetnine: the desktop window is not built yet; running headless\n", stderr);
    return RunHeadless(options);
}

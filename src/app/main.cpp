/*
 * Parses the command line, then hands the process to one runner whose result becomes the exit
 * code. A parse error outranks help, help outranks a replay, and a replay outranks the choice
 * between desktop and headless.
 */
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/ReplayRun.h"

#if SN_HAS_DESKTOP
#include "app/DesktopRun.h"
#endif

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
    if (!options.replay.empty())
        return RunReplay(options);
#if SN_HAS_DESKTOP
    if (!options.headless)
        return RunDesktop(options);
#else
    if (!options.headless)
        std::fputs("sweetnine: built without the desktop backend; running headless\n", stderr);
#endif
    return RunHeadless(options);
}

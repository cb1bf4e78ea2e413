/*
 * Turns the command line into an sAppOptions and supplies the usage text. Arguments are read from
 * left to right, each option taking its value from the argument after it, and a repeated option
 * overwrites the earlier one. The first mistake stops the reading and leaves a message in `error`,
 * with the options before it already filled in, so a caller has to look at `error` before using
 * the rest.
 */
#include "app/Options.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace
{

// The whole text must be a number: strtod leaves `end` at the first character it could not use, so
// "12" passes, while "12x" and empty text fail. `out` is written even on failure.
bool ParseNumber(const char* text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0';
}

} // namespace

const char* AppUsage()
{
    // These adjacent literals join into one string at compile time, which lets the #ifdef drop the
    // --open lines from the middle.
    return "usage: sweetnine [options]\n"
           "  --headless          run without a window\n"
           "  --seconds N         run N seconds of game time, then leave\n"
           "  --seed N            seed the random generator with N\n"
           "  --size WxH          window size in pixels (default: the last size given, else the\n"
           "                      largest 640 x 1136 shape that fits the screen)\n"
           "  --writable DIR      folder of the saved player\n"
           "  --content DIR       folder of the game's content\n"
           "  --fight N           open fight N directly\n"
#ifdef SN_DEVELOPER_PANEL
           "  --open NAME         open window NAME on the main screen (with --fight N, in that fight);\n"
           "                      a screenshot then waits until it has opened and settled\n"
#endif
           "  --screenshot FILE   save a PNG of the frame given by --frames, then leave\n"
           "  --frames N          frame of the screenshot (or frames to run)\n"
           "  --replay FILE       play a recorded fight exactly, then compare it with the recording\n";
}

sAppOptions ParseAppOptions(int argc, char** argv)
{
    sAppOptions o;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        // Takes the next argument whatever it looks like and moves `i` past it, so the loop does
        // not read it again as an option. In "--seconds --headless", the second word is taken as
        // the value and then refused as a number.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc)
            {
                o.error = "missing value after " + arg;
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        double number = 0;
        if (arg == "--headless")
            o.headless = true;
        else if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--seconds" || arg == "--seed" || arg == "--frames" || arg == "--fight")
        {
            if (!value(v))
                break;
            if (!ParseNumber(v, number) || number < 0)
            {
                o.error = "not a number: " + arg + " " + v;
                break;
            }
            // Only the seconds keep a fraction; the casts cut the others, so "--frames 2.9" gives
            // 2.
            if (arg == "--seconds")
                o.seconds = number;
            else if (arg == "--seed")
                o.seed = static_cast<long long>(number);
            else if (arg == "--frames")
                o.frames = static_cast<int>(number);
            else
                o.fight = static_cast<int>(number);
        }
        else if (arg == "--size")
        {
            if (!value(v))
                break;
            int w = 0, h = 0;
            char x = 0;
            // All three parts must be read: "640x1136" gives 640, 'x' and 1136, while "640" fills
            // only the first and is refused.
            if (std::sscanf(v, "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w <= 0 || h <= 0)
            {
                o.error = std::string("bad size: ") + v + " (want WxH)";
                break;
            }
            o.width = w;
            o.height = h;
        }
        else if (arg == "--writable" || arg == "--content" || arg == "--screenshot" || arg == "--replay")
        {
            if (!value(v))
                break;
            (arg == "--writable"  ? o.writableDir
             : arg == "--content" ? o.contentDir
             : arg == "--replay"  ? o.replay
                                  : o.screenshot) = v;
            // Loaded pictures remember the path they were found at and are read again by it
            // later; a path relative to the content root would be looked for inside it.
            std::error_code error;
            // From /game, "data/../content" becomes "/game/content". If the absolute path cannot
            // be worked out, the text stays as it was given.
            if (arg == "--content")
                if (std::filesystem::path absolute = std::filesystem::absolute(v, error); !error)
                    o.contentDir = absolute.lexically_normal().string();
        }
        else if (arg == "--open")
        {
#ifdef SN_DEVELOPER_PANEL
            if (!value(v))
                break;
            o.open = v;
#else
            o.error = "--open needs a build with the developers' panel";
            break;
#endif
        }
        else
        {
            o.error = "unknown option: " + arg;
            break;
        }
    }
    return o;
}

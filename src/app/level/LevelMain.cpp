// sweetnine-level: plays one level headless with a bot, one JSON line per move.
#include "app/level/LevelSession.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

const char* Usage()
{
    return "usage: sweetnine-level ID [--seed N] [--bot random|greedy] [--moves M] [--ascii]\n"
           "                      [--content DIR] [--writable DIR]\n";
}

bool ParseInt(const char* text, long long& out)
{
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end != text && *end == '\0';
}

} // namespace

int main(int argc, char** argv)
{
    sLevelRunOptions options;
    bool haveId = false;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        long long number = 0;
        if (arg == "--help" || arg == "-h")
        {
            std::fputs(Usage(), stdout);
            return 0;
        }
        if (arg == "--ascii")
            options.ascii = true;
        else if (arg == "--seed" || arg == "--moves")
        {
            const char* v = next();
            if (!v || !ParseInt(v, number))
            {
                std::fprintf(stderr, "sweetnine-level: %s wants a number\n%s", arg.c_str(), Usage());
                return 2;
            }
            if (arg == "--seed")
                options.seed = number;
            else
                options.maxMoves = static_cast<int>(number);
        }
        else if (arg == "--bot")
        {
            const char* v = next();
            if (!v || !CLevelBot::ParseKind(v, options.bot))
            {
                std::fprintf(stderr, "sweetnine-level: --bot wants random or greedy\n%s", Usage());
                return 2;
            }
        }
        else if (arg == "--content" || arg == "--writable")
        {
            const char* v = next();
            if (!v)
            {
                std::fprintf(stderr, "sweetnine-level: %s wants a folder\n%s", arg.c_str(), Usage());
                return 2;
            }
            (arg == "--content" ? options.contentDir : options.writableDir) = v;
        }
        else if (!haveId && ParseInt(arg.c_str(), number) && number > 0)
        {
            options.fightId = static_cast<int>(number);
            haveId = true;
        }
        else
        {
            std::fprintf(stderr, "sweetnine-level: unknown argument %s\n%s", arg.c_str(), Usage());
            return 2;
        }
    }
    if (!haveId)
    {
        std::fputs(Usage(), stderr);
        return 2;
    }
    CLevelSession session(options);
    return session.Run(stdout);
}

// sweetnine-level: plays one level headless with a bot, one JSON line per move; records the
// fight as a replay, or plays a replay back and compares it with its recording.
#include "app/ReplayRun.h"
#include "app/level/LevelSession.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{

const char* Usage()
{
    return "usage: sweetnine-level ID [--seed N] [--bot random|greedy|lookahead|mcts] [--bot-seed N]\n"
           "                      [--moves M] [--progress P] [--ascii] [--quiet] [--stepped] [--record FILE]\n"
           "                      [--content DIR] [--writable DIR]\n"
           "       sweetnine-level --replay FILE [--content DIR] [--skip-if-content-changed]\n"
           "  --bot mcts     a level's moves searched by greedy rollouts on the game itself, --rollouts\n"
           "                 N of them a move (24 unless given)\n"
           "  --progress P   the best way point passed before (default: the one before the level's;\n"
           "                 0 is a first start); it decides which groups make special pieces\n"
           "  --stepped      the looks a move waits for take their frames, as on screen (without it\n"
           "                 they end at once and a move resolves in the frame of its touch)\n"
           "  --record FILE  write the fight as a replay (seed, content hash, build, input, events)\n"
           "  --replay FILE  play a replay headless; exit 0 when it reproduces its recording,\n"
           "                 1 with the first difference when not, 2 when the file is bad\n"
           "  --skip-if-content-changed  a replay that differs on content other than the\n"
           "                 recording's exits 77 (a test skipped: record it again) instead of 1\n";
}

// Accepts a decimal number only when it fills the whole text: "12" passes, while "12x" and an
// empty text fail. `out` is written even on failure, so callers must check the result first.
bool ParseInt(const char* text, long long& out)
{
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end != text && *end == '\0';
}

// Used by --bot mcts when no positive count has been set by then.
constexpr int kDefaultRollouts = 24;

// ctest's code of a skipped test.
constexpr int kSkipped = 77;

// Turns a replay into the exit code of the process. A file that cannot be read and a fight that
// cannot be played both give 2; otherwise the code comes from the comparison with the recording.
int Replay(const std::string& path, const std::string& contentDir, bool skipIfContentChanged)
{
    sReplay replay;
    std::string error;
    if (!ReadReplayFile(path, replay, error))
    {
        std::fprintf(stderr, "sweetnine-level: %s\n", error.c_str());
        return 2;
    }
    sReplayOutcome outcome;
    if (!PlayReplayHeadless(replay, contentDir, outcome, error))
    {
        std::fprintf(stderr, "sweetnine-level: %s\n", error.c_str());
        return 2;
    }
    const int code = ReportReplay(replay, outcome, "sweetnine-level");
    // All three conditions are needed: a replay that still matches keeps its 0 even on changed
    // content, and a mismatch on unchanged content stays a failure.
    if (code != 0 && skipIfContentChanged && !outcome.contentMatches)
    {
        std::fprintf(stderr, "sweetnine-level: the content changed since the recording: record it again "
                             "(./run replays rerecord, docs/replays.md)\n");
        return kSkipped;
    }
    return code;
}

} // namespace

// Reads the arguments from left to right into the options, then runs either a replay or a level.
// Bad arguments end with 2 and a message on stderr, before any fight starts.
int main(int argc, char** argv)
{
    sLevelRunOptions options;
    std::string replay;
    bool skipIfContentChanged = false;
    bool haveId = false;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        // Takes the following argument as the option's value and moves `i` past it, so the loop
        // does not read it again. Gives null at the end of the line.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        long long number = 0;
        if (arg == "--help" || arg == "-h")
        {
            // Help was asked for, so it goes to stdout with success; the same text after an error
            // goes to stderr.
            std::fputs(Usage(), stdout);
            return 0;
        }
        if (arg == "--ascii")
            options.ascii = true;
        else if (arg == "--quiet")
            options.quiet = true;
        else if (arg == "--stepped")
            options.settle = false;
        else if (arg == "--skip-if-content-changed")
            skipIfContentChanged = true;
        else if (arg == "--seed" || arg == "--moves" || arg == "--bot-seed" || arg == "--progress" ||
                 arg == "--rollouts")
        {
            const char* v = next();
            // Only the seed may be negative; the other numbers are counts, a progress or a bot
            // seed and are refused below zero. The null test comes first because ParseInt needs a
            // text.
            if (!v || !ParseInt(v, number) || (arg != "--seed" && number < 0))
            {
                std::fprintf(stderr, "sweetnine-level: %s wants a number\n%s", arg.c_str(), Usage());
                return 2;
            }
            // A rollout count of 0 is raised to 1 below, while 0 is kept as given for the moves,
            // the progress and the bot seed.
            if (arg == "--seed")
                options.seed = number;
            else if (arg == "--bot-seed")
                options.botSeed = number;
            else if (arg == "--progress")
                options.progress = static_cast<int>(number);
            else if (arg == "--rollouts")
                options.rollouts = static_cast<int>(std::max(1LL, number));
            else
                options.maxMoves = static_cast<int>(number);
        }
        else if (arg == "--bot")
        {
            const char* v = next();
            // Handled ahead of ParseKind, which does not know this name: the search is the greedy
            // kind plus a rollout count.
            if (v && std::string(v) == "mcts")
            {
                options.bot = CLevelBot::eKind::Greedy;
                // Keeps a count given earlier, and a later --rollouts overwrites this one, so the
                // two options work in either order.
                options.rollouts = options.rollouts > 0 ? options.rollouts : kDefaultRollouts;
                continue;
            }
            if (!v || !CLevelBot::ParseKind(v, options.bot))
            {
                std::fprintf(stderr, "sweetnine-level: --bot wants random, greedy or lookahead\n%s", Usage());
                return 2;
            }
        }
        else if (arg == "--content" || arg == "--writable" || arg == "--record" || arg == "--replay")
        {
            // These four share one check for a missing value; the chained choice below then picks
            // the string to fill.
            const char* v = next();
            if (!v)
            {
                std::fprintf(stderr, "sweetnine-level: %s wants a %s\n%s", arg.c_str(),
                             arg == "--content" || arg == "--writable" ? "folder" : "file", Usage());
                return 2;
            }
            (arg == "--content"    ? options.contentDir
             : arg == "--writable" ? options.writableDir
             : arg == "--record"   ? options.recordPath
                                   : replay) = v;
        }
        else if (!haveId && ParseInt(arg.c_str(), number) && number > 0)
        {
            // Only the first positive bare number is the level. A second one, a zero or a negative
            // number falls through to the unknown-argument error.
            options.fightId = static_cast<int>(number);
            haveId = true;
        }
        else
        {
            std::fprintf(stderr, "sweetnine-level: unknown argument %s\n%s", arg.c_str(), Usage());
            return 2;
        }
    }
    // A replay takes precedence over a level ID. Of the other options only the content folder and
    // the skip flag reach it.
    if (!replay.empty())
        return Replay(replay, options.contentDir, skipIfContentChanged);
    // Checked after the replay branch, since a replay needs no ID on the command line.
    if (!haveId)
    {
        std::fputs(Usage(), stderr);
        return 2;
    }
    // The session gets the options complete, and what its run returns becomes the exit code. Its
    // output stream is stdout, while the messages of this function's argument errors go to stderr.
    CLevelSession session(options);
    return session.Run(stdout);
}

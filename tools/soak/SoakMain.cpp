// sweetnine-soak: bots play many fights while invariants are checked; exit 1 on a broken one.
#include "soak/SoakRun.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

const char* Usage()
{
    return "usage: sweetnine-soak [--moves N] [--seed S] [--levels ID,ID,...] [--jobs J] [--fight-moves M]\n"
           "                      [--pool-limit P] [--no-long] [--verbose] [--content DIR]\n"
           "plays N moves (default 100000) over the levels, PK battles and Fuben stage (or the fights\n"
           "given), checking invariants and the rules' promises after every move;\n"
           "with --jobs the moves are shared by J processes with their own seeds; the pool may hold\n"
           "P pieces of one value (default 81) and 3 P in all\n";
}

// The whole text must be one decimal number: "12x" leaves characters over, and an empty text moves
// the end pointer nowhere. A null text, meaning an option with no value, is refused too.
bool ParseNumber(const char* text, long long& out)
{
    if (!text)
        return false;
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end != text && *end == '\0';
}

// Takes ids above 0 joined by commas; one bad piece refuses the list, though ids read before it
// stay in out.
bool ParseLevels(const char* text, std::vector<int>& out)
{
    if (!text)
        return false;
    std::string list = text;
    std::size_t start = 0;
    // The test includes the end of the text so that "3," is refused: after the comma start is 2,
    // equal to the size, and the empty last piece fails to parse.
    while (start <= list.size())
    {
        const std::size_t comma = list.find(',', start);
        long long id = 0;
        if (!ParseNumber(list.substr(start, comma - start).c_str(), id) || id <= 0)
            return false;
        out.push_back(static_cast<int>(id));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return !out.empty();
}

int RunOne(const sSoakOptions& options)
{
    CSoakRun run(options);
    const int code = run.Run(stdout);
    std::fflush(stdout);
    return code;
}

} // namespace

// Reads the options, then plays in this process or shares the moves among child processes and
// returns the worst of their exit codes.
int main(int argc, char** argv)
{
    sSoakOptions options;
    long long jobs = 1;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long long number = 0;
        bool ok = true;
        if (arg == "--help" || arg == "-h")
        {
            std::fputs(Usage(), stdout);
            return 0;
        }
        else if (arg == "--verbose")
            options.verbose = true;
        else if (arg == "--no-long")
            options.longFights = false;
        else if (arg == "--moves" || arg == "--seed" || arg == "--jobs" || arg == "--fight-moves" ||
                 arg == "--pool-limit")
        {
            // The seed may be 0 or negative; the other numbers must be above 0.
            ok = ParseNumber(value, number) && (arg == "--seed" || number > 0);
            ++i;
            if (arg == "--moves")
                options.moves = number;
            else if (arg == "--seed")
                options.seed = number;
            else if (arg == "--jobs")
                jobs = number;
            else if (arg == "--pool-limit")
            {
                // One number sets both limits: 100 allows 100 pieces of one value and 300 in all.
                options.poolPerValue = static_cast<int>(number);
                options.poolTotal = static_cast<int>(number) * 3;
            }
            else
                options.maxMovesPerFight = static_cast<int>(number);
        }
        else if (arg == "--levels")
        {
            ok = ParseLevels(value, options.levels);
            ++i;
        }
        else if (arg == "--content" && value)
        {
            options.contentDir = value;
            ++i;
        }
        else
            ok = false;
        if (!ok)
        {
            std::fprintf(stderr, "sweetnine-soak: bad argument %s\n%s", arg.c_str(), Usage());
            return 2;
        }
    }
    if (jobs <= 1)
        return RunOne(options);

    // Each job plays its share in its own process (its own client, seeds far apart), so a
    // broken invariant or a leak report names the job's own fight and seed.
    std::fflush(stdout);
    std::vector<pid_t> children;
    for (long long j = 0; j < jobs; ++j)
    {
        sSoakOptions share = options;
        // The remainder goes to the first jobs, one move each: 10 moves over 3 jobs give 4, 3 and
        // 3, so no move is lost.
        share.moves = options.moves / jobs + (j < options.moves % jobs ? 1 : 0);
        // Job 0 keeps the given seed; from seed 1 the next jobs get 1000004 and 2000007.
        share.seed = options.seed + j * 1000003;
        // A child inherits unwritten output, which the flush before the loop empties so that it is
        // not printed again by each job.
        const pid_t pid = fork();
        // No more jobs are started, but those already running are still waited for below.
        if (pid < 0)
        {
            std::perror("sweetnine-soak: fork");
            break;
        }
        // The child has to end here; going on with the loop, it would start jobs of its own.
        if (pid == 0)
            std::exit(RunOne(share));
        children.push_back(pid);
    }
    // Starts at 2 when a fork failed, so the run cannot pass with part of its moves unplayed.
    int worst = children.size() == static_cast<std::size_t>(jobs) ? 0 : 2;
    for (pid_t pid : children)
    {
        int status = 0;
        if (waitpid(pid, &status, 0) < 0)
        {
            worst = 2;
            continue;
        }
        // A child ended by a signal has no exit code and counts as 1, a failure.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
        if (!WIFEXITED(status))
            std::printf("sweetnine-soak: job %d ended by signal %d\n", static_cast<int>(pid),
                        WTERMSIG(status));
        // The highest code wins, so a later job that passes cannot hide an earlier failure.
        worst = code > worst ? code : worst;
    }
    std::printf("sweetnine-soak: %lld jobs, %s\n", jobs, worst == 0 ? "all invariants held" : "FAILED");
    return worst;
}

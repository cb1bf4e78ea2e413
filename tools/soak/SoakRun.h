#pragma once

#include "app/level/LevelBot.h"

struct sFightData;

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct sSoakOptions
{
    long long moves = 100000;   // in all, over every fight
    long long seed = 1;         // of the first fight; each next fight takes the next seed
    std::vector<int> levels;    // fights to rotate through; empty: every level of the map, the PK
                                // stakes and the Fuben stage
    int maxMovesPerFight = 400; // a fight still running then is left (counted as "cut")
    bool longFights = true;     // fights of odd seeds get ten times their step limit
    int poolPerValue = 81;      // pooled pieces of one value: one board's worth
    int poolTotal = 243;        // pooled pieces in all
    bool verbose = false;       // one line per fight
    std::string contentDir;     // empty: the shipped content
};

// Bots play fight after fight in one headless client, through the real touch path, while
// invariants are checked after every loop of the fight (board managers, pools) and around
// every fight (event subscriptions and timers must return to what they were before it).
// Levels and seeds rotate; the first broken invariant stops the run with the fight, seed,
// move and what broke.
class CSoakRun
{
public:
    explicit CSoakRun(sSoakOptions options);
    ~CSoakRun();
    CSoakRun(const CSoakRun&) = delete;
    CSoakRun& operator=(const CSoakRun&) = delete;

    // 0 when every invariant held over the moves asked for, 1 on a broken invariant, 2 when
    // the game or a fight could not be started.
    int Run(std::FILE* out);

    long long MovesPlayed() const { return m_moves; }
    int FightsPlayed() const { return m_fights; }

private:
    using eKind = CLevelBot::eKind;
    enum class eWait
    {
        Input, // the next move is awaited
        Over,  // the fight is decided
        Stalled,
    };
    // How one fight's moves went: its result (0 won, 1 lost, 2 cut) or the broken promise.
    struct sFightEnd
    {
        int result = 2;
        int moves = 0;
        std::string failure;
    };

    bool StartClient();
    bool CloseFight();
    eWait WaitForInput(int maxFrames);
    void DeclineLastHit();
    bool WaitForEnding(int maxFrames);
    int PlayFight(int fightId, long long seed, std::FILE* out);
    // A level or a PK battle: swaps by the level or PK bot, steps, score, targets and turns held
    // against the rules after every move.
    sFightEnd PlaySwaps(int fightClass, eKind kind, long long seed, const sFightData& data);
    // A Fuben stage: taps against its clock, the combo and what each tap leaves held against the
    // rules.
    sFightEnd PlayFuben(eKind kind, long long seed);
    void Fail(std::FILE* out, int fightId, long long seed, int move, const std::string& failure);

    sSoakOptions m_options;
    std::string m_tempDir;
    long long m_moves = 0;
    int m_fights = 0;
    int m_poolPeak = 0;
    int m_results[3] = {0, 0, 0};    // won, lost, cut
    std::map<int, int> m_byClass;    // fight class -> fights
    long long m_computerMoves = 0;   // the PK opponent's, beside the player's moves
    uint64_t m_offerSeen = 0;        // frame the last-hit offer was first seen up
    std::map<int, int> m_tableSteps; // fight id -> step limit of the table
};

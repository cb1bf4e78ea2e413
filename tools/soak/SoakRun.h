#pragma once

#include "app/level/LevelBot.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct sSoakOptions
{
    long long moves = 100000;   // in all, over every fight
    long long seed = 1;         // of the first fight; each next fight takes the next seed
    std::vector<int> levels;    // fights to rotate through; empty: every level of the map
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
    bool StartClient();
    bool CloseFight();
    bool WaitForInput(int maxFrames);
    bool WaitForEnding(int maxFrames);
    int PlayFight(int fightId, long long seed, std::FILE* out);
    void Fail(std::FILE* out, int fightId, long long seed, int move, const std::string& failure);

    sSoakOptions m_options;
    std::string m_tempDir;
    long long m_moves = 0;
    int m_fights = 0;
    int m_poolPeak = 0;
    int m_results[3] = {0, 0, 0};    // won, lost, cut
    std::map<int, int> m_tableSteps; // fight id -> step limit of the table
};

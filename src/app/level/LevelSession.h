#pragma once

#include "app/level/LevelBot.h"

#include <cstdio>
#include <map>
#include <string>

class CFightUnit;

struct sLevelRunOptions
{
    int fightId = 1;
    long long seed = 7;
    CLevelBot::eKind bot = CLevelBot::eKind::Greedy;
    int maxMoves = -1; // < 0: until the level ends
    bool ascii = false;
    std::string contentDir;
    std::string writableDir; // empty: a fresh temporary folder (a first start)
};

// What one move did, from the fight events between two inputs.
struct sMoveReport
{
    int move = 0;
    sBotMove swap;
    int eliminations = 0;  // elimination runs that cleared something
    int specialsMade = 0;  // special pieces made by matching or combining
    int specialsFired = 0; // special pieces that went off
    int combinations = 0;
    std::map<std::string, int> cleared; // by kind: colours, "balloon", "box", "cover", "other"
    int score = 0;
    int stepsUsed = 0;
};

// The whole game without a window, with a bot at the controls: the client starts as usual,
// the fight layout opens the level, and every move is a drag from cell to cell through the
// engine's touch dispatch, exactly as a player's would be. Deterministic for a seed.
class CLevelSession
{
public:
    explicit CLevelSession(sLevelRunOptions options);
    ~CLevelSession();
    CLevelSession(const CLevelSession&) = delete;
    CLevelSession& operator=(const CLevelSession&) = delete;

    // Plays to the end (or the move limit), one JSON line per move and a summary line on `out`.
    // The exit code: 0 when the level ran, 1 when it could not be started.
    int Run(std::FILE* out);

    // The board as text, top row first (digits for colours, letters for specials and blockers).
    static std::string DrawBoard();

private:
    bool StartFight();
    CFightUnit* Unit() const;
    bool WaitForInput(int maxFrames);
    void PrintMove(std::FILE* out, const sMoveReport& report);
    void PrintSummary(std::FILE* out, const char* result);

    sLevelRunOptions m_options;
    std::string m_tempDir;
    int m_moves = 0;
    int m_nReviveFrames = 0; // frames the revive window has been up
};

#pragma once

#include "app/Replay.h"
#include "app/level/LevelBot.h"
#include "app/level/PkBot.h"
#include "app/level/RolloutSearch.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CFightUnit;
class CReplayGame;
namespace eng
{
class HeadlessLoop;
struct Vec2;
} // namespace eng

struct sLevelRunOptions
{
    int fightId = 1;
    long long seed = 7;
    long long botSeed = -1; // < 0: the seed
    CLevelBot::eKind bot = CLevelBot::eKind::Greedy;
    int maxMoves = -1; // < 0: until the level ends
    int progress = -1; // the best passed way point; < 0: the one before the level's, 0: none
    bool ascii = false;
    bool quiet = false; // only the summary line
    bool settle = true; // the looks the fight waits for end without frames; false: frames as on screen
    int rollouts = 0;   // > 0: level moves are searched by that many greedy rollouts each (mcts)
    std::string contentDir;
    std::string writableDir; // empty: a fresh temporary folder (a first start)
    std::string recordPath;  // write the fight there as a replay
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
    int reshuffles = 0;
    std::map<std::string, int> cleared; // by kind: colours, "balloon", "box", "cover", "other"
    int score = 0;
    int stepsUsed = 0;
};

// The whole game without a window, with a bot at the controls: the client starts as a replay
// starts it, the fight layout opens the level, and every move is a drag from cell to cell
// through the engine's touch dispatch, exactly as a player's would be; a lost level's revive
// is declined by a tap on its cancel button. Deterministic for a seed, and every input can be
// written out as a replay.
class CLevelSession
{
public:
    explicit CLevelSession(sLevelRunOptions options);
    ~CLevelSession();
    CLevelSession(const CLevelSession&) = delete;
    CLevelSession& operator=(const CLevelSession&) = delete;

    // Plays to the end (or the move limit), one JSON line per move and a summary line on `out`.
    // The exit code: 0 when the level ran, 1 when it could not be started or recorded.
    int Run(std::FILE* out);
    // Run in its three parts, for a caller that times the moves alone: Begin starts the fight
    // (false, with the exit code, when it could not), Move plays one move of a level or PK
    // battle (false once there is none to play), End plays out the ending and prints the summary.
    bool Begin(std::FILE* out, int& code);
    bool Move(std::FILE* out);
    int End(std::FILE* out);

    // The board as text, top row first (digits for colours, letters for specials and blockers).
    static std::string DrawBoard();

private:
    enum class eWait
    {
        Input, // the next move is awaited
        Over,  // the level is decided
        Stalled,
    };
    long long BotSeed() const;
    bool StartFight(std::string& error);
    CFightUnit* Unit() const;
    eWait WaitForInput(int maxFrames);
    void Step(int frames = 1);
    // Queues one input for the next frame (and records it), then steps that frame.
    // Queues the input for the next frame and runs that frame, unless `step` is false (more
    // input for the same frame follows).
    void Send(sReplayInput input, bool step = true);
    void Drag(eng::Vec2 from, eng::Vec2 to);
    void Tap(eng::Vec2 point);
    bool DeclineRevive();
    // A guide step waits for its own input: the bot gives it (the guided swap, the button or
    // cell pointed at, a tap for a tip). True while a step is up.
    bool FollowGuide();
    void PlayOutEnding();
    // A Fuben stage: the tapping bot against the clock, then what the stage paid.
    int RunFuben(std::FILE* out, long long botSeed);
    // Plays `first` and the rest of the level with the greedy bot in a copy of this process (so
    // on the game's own rules and state), the future births drawn anew from `seed`; what the
    // end was worth: above 1 for a win (more for a better score), below for a loss that came close.
    double Rollout(const sBotMove& first, long long seed);
    double PlayOut(const sBotMove& first, long long seed);
    const char* BotName() const;
    void PrintMove(std::FILE* out, const sMoveReport& report, bool guided = false);
    // A guided swap is over when the input opens again or the level is decided.
    void FinishGuidedMove();
    void PrintGuidedMoves(std::FILE* out);
    void PrintSummary(std::FILE* out, const char* result);
    bool WriteRecording(std::FILE* out);

    sLevelRunOptions m_options;
    CLevelBot m_bot;
    CPkBot m_pkBot;
    CRolloutSearch m_search;
    eWait m_state = eWait::Stalled;
    const char* m_result = "stopped";
    int m_wasted = 0; // moves in a row that used no step
    std::unique_ptr<eng::HeadlessLoop> m_loop;
    std::unique_ptr<CReplayGame> m_game;
    sReplay m_replay;
    int m_progress = 0;
    int m_moves = 0;
    int m_stepsAtEnd = 0; // steps used when the level was decided
    int m_reviveTaps = 0;
    uint64_t m_reviveSeen = 0; // frame the revive window was first seen up, 0: not up
    int m_guideId = 0;         // the guide step last seen up
    uint64_t m_guideSeen = 0;  // frame it was first seen up
    int m_guideTries = 0;
    struct sGuidedMove
    {
        bool pending = false;
        sBotMove swap;
        std::vector<int> specialsBefore; // sorted
        int reshufflesBefore = 0;
    };
    sGuidedMove m_guided;
    std::vector<sMoveReport> m_guidedMoves; // reported, not yet printed
    eWait m_started = eWait::Stalled; // how the fight's opening ended
    int m_fightClass = 0;             // 1 level, 2 PK, 3 Fuben
};

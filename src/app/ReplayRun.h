#pragma once

#include "app/Replay.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct sAppOptions;

// One game started the way recordings and replays start it: the one clock back at its fixed
// start, the given seed, a fresh writable folder (a first start), instant armatures and settled looks when asked,
// the headless host (nobody answers purchases or advertisements) and the launch. Every fight
// event is logged, stamped by the frame source. One at a time per process; the destructor shuts
// the game down and removes the folder.
class CReplayGame
{
public:
    using FrameSource = std::function<uint64_t()>;
    using EventObserver = std::function<void(unsigned short id, unsigned char src, unsigned int srcId,
                                             const char* data, int length)>;

    CReplayGame() = default;
    ~CReplayGame();
    CReplayGame(const CReplayGame&) = delete;
    CReplayGame& operator=(const CReplayGame&) = delete;

    // False with `error` set when no writable folder can be made or the launch fails. An empty
    // `writableDir` is a fresh temporary one (what replays need); another keeps its saved player.
    // `settle`: the looks the fight waits for end without frames (eng::Settle).
    [[nodiscard]] bool Start(long long seed, bool instant, bool settle, int frameWidth, int frameHeight,
                             const std::string& contentDir, const std::string& writableDir,
                             FrameSource frames, std::string& error);
    // Also sees every execute fire (any source) before the log does.
    void SetObserver(EventObserver observer) { m_observer = std::move(observer); }

    // Queues a touch or key release for the next frame, or opens the fight now.
    static void Apply(const sReplayInput& input);
    // Gives the main player the way points up to `pointId` as passed with one star (following
    // the points before it), so the fight treats them as a player who got there. 0 does nothing.
    static void SetProgress(int pointId);
    // The way point before the one of `fightId` (0 when there is none).
    static int ProgressBefore(int fightId);
    static sReplayEnd CaptureEnd();
    // The board, top row first: colour digits, 'o' balloon, 'W' box, h v + X b B c specials,
    // '.' an empty cell and '#' no cell.
    static std::vector<std::string> BoardRows();

    const std::vector<sReplayEvent>& GetEvents() const { return m_events; }

private:
    void OnExecute(unsigned short id, unsigned char src, unsigned int srcId, const char* data, int length);

    std::string m_tempDir;
    FrameSource m_frames;
    EventObserver m_observer;
    std::vector<sReplayEvent> m_events;
    bool m_started = false;
};

struct sReplayOutcome
{
    std::vector<sReplayEvent> events;
    sReplayEnd end;
    std::string difference; // empty when the recording was reproduced
    bool contentMatches = true;
};

// Runs the recording's frames without a window, its input queued at its frames, and compares.
[[nodiscard]] bool PlayReplayHeadless(const sReplay& replay, const std::string& contentDir,
                                      sReplayOutcome& out, std::string& error);
// Prints the end state and whether it matched; the exit code (0 reproduced, 1 differs).
int ReportReplay(const sReplay& replay, const sReplayOutcome& outcome, const char* program);

// The game executable's --replay: headless with --headless (or without the desktop backend),
// otherwise in a window at the recording's design ratio with a fixed step.
int RunReplay(const sAppOptions& options);

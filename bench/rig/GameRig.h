#pragma once

#include "engine/backend/headless/Driver.h"

#include <string>

class CFightUnit;
class CPlayer;

// The whole game headless, as the level runner starts it: the shipped content, a fixed seed,
// instant mode, the simulated clock and a fresh writable folder of its own (removed at the
// end). One at a time per process.
class GameRig
{
public:
    explicit GameRig(long long seed = 7);
    ~GameRig();
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    // Launches the game up to the splash; the client is not made yet. False when the splash
    // cannot be made.
    bool Launch();
    // Launches and runs until the client exists and its first frames have run.
    bool LaunchToClient();
    // Releases the client and everything the engine holds; the saved player stays.
    void Shutdown();

    // Opens fight `fightId` in the fight layout (closing the windows of an ending first) and
    // runs until its first move is awaited.
    bool OpenFight(int fightId);
    // Runs frames until the next move is awaited; false once the fight is over, or after
    // `maxFrames`.
    bool WaitForInput(int maxFrames = 60 * 60);
    CFightUnit* Unit() const;
    static CPlayer* MainPlayer();

    eng::Driver& GetDriver() { return m_driver; }
    const std::string& GetWritableDir() const { return m_writableDir; }

private:
    long long m_seed;
    std::string m_writableDir;
    eng::Driver m_driver;
    bool m_launched = false;
};

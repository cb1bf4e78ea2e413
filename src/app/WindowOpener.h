#pragma once

#include <string>

// Opens one window by its registry name once the game is ready for it (for --open): on the
// main screen, or with a fight id inside that fight once its preload and start are over. A
// page of another window opens through its owner and tab. Stepped once per frame.
class CWindowOpener
{
public:
    enum class eState
    {
        Waiting,
        Opened,
        Failed,
    };

    CWindowOpener(std::string name, int fightId);

    // Call every frame before the frame runs; returns the state after this step.
    eState Step();
    eState GetState() const { return m_state; }
    // Why it failed, naming the window.
    const std::string& GetError() const { return m_error; }

    // Frames the opener waits at most for the screen under the window to be ready.
    static constexpr int kMaxWaitFrames = 60 * 60;
    // Frames a pop-up's entrance takes (its slide-in lasts half a second).
    static constexpr int kEntranceFrames = 40;

private:
    enum class ePhase
    {
        Client,
        Screen,
        Owner,
        Tab,
        Done,
    };

    bool ScreenReady();
    void CloseStrayWindows();
    void Open();
    void Fail(const std::string& why);
    void Check();

    std::string m_name;
    int m_nFightId;
    ePhase m_phase = ePhase::Client;
    eState m_state = eState::Waiting;
    std::string m_error;
    int m_nFrames = 0;
    int m_nSettle = 0;
};

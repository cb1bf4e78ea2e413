#pragma once

#include "core/IEventEngine.h"
#include "core/ITimerHandler.h"
#include "engine/base/Math.h"
#include "ui/framework/CUIBase.h"

#include <functional>
#include <vector>

// A gift piece taken off the board at the end of a stage: its reward and where it stood.
struct sFubenTakenGift
{
    int goodsId = 0;
    eng::Vec2 from;
};

// What the HUD needs of the stage's board. The board sits below the windows, so the Fuben
// mode installs this while its unit lives; without it the stage ends as if the board held no
// gift pieces.
struct sFubenBoard
{
    // Gift pieces on the board by reward level 1, 2 and 3.
    std::function<void(int& level1, int& level2, int& level3)> countGifts;
    // Every gift piece plays its disappearing movement, one after the other; then `done`.
    std::function<void(std::function<void()> done)> playGiftsOut;
    // Destroys every gift piece (which pays its reward into the stage's container).
    std::function<void(std::vector<sFubenTakenGift>& taken)> takeGifts;
    // The screen centre of a board cell and the layer pictures fly on.
    std::function<eng::Vec2(int x, int y)> cellCentre;
    std::function<eng::Node*()> effectLayer;
};

// The Fuben HUD ("UI_Fight_FubenHead"): the 60-second clock, the combo display, the collected
// gifts, and the end of the stage (last hit, then the result or fail window).
class CUI_Fight_FubenHead : public CUIBase, public IEventExecuteSink, public TimerHandler
{
public:
    static constexpr const char* kName = "UI_Fight_FubenHead";
    static constexpr int kStageSeconds = 60;
    static constexpr unsigned int kClockTimer = 1;
    static constexpr unsigned int kRewardTimer = 3;

    CUI_Fight_FubenHead();

    static void SetBoard(sFubenBoard board);

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;

    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;
    void OnTimer(unsigned int timerId) override;

    // The clock's "timeout" movement is over: the last hit or the end windows.
    void OnStarPlayEnd();
    void OnLastHit(int answer);
    void OnGiftCallback();
    void OnRewardUI();
    void OnShowGameOver();

    int GetSecondsLeft() const { return m_nSeconds; }
    void StopClock();

protected:
    ~CUI_Fight_FubenHead() override;

private:
    void StartClock();
    void ShowSeconds();
    void ShowCombo(int previous);
    void RefreshSlots();
    void RefreshSlot(int goodsId);
    void FlyReward(int goodsId, eng::Vec2 from);
    void Subscribe(bool on);

    int m_nSeconds = kStageSeconds;
    bool m_bClock = false;
    bool m_bSubscribed = false;
    bool m_bOver = false;
};

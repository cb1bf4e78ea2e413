#pragma once

#include "core/IEventEngine.h"
#include "core/ITimerHandler.h"
#include "core/inte.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/base/Ptr.h"
#include "rules/CFightUnit.h"

namespace eng
{
class Node;
class Armature;
} // namespace eng
struct sCoord;

// The numbered levels of the world map: three-match plugins, the score, the win and loss
// decisions after every loop, and the ending (remaining specials go off, the steps left
// become row and column pieces, then the pass-level window; or the revive and fail windows).
class CFightUnit_Level : public CFightUnit, public IEventExecuteSink, public eng::Object, public TimerHandler
{
public:
    CFightUnit_Level();

    bool Init() override;
    void Release() override;
    void Launch() override;
    void FillCondition() override;
    void OnPreLoad(CFightLayout* layout) override;
    void OnLoopEnd() override;

    void OnTimer(unsigned int timerId) override;
    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;

    // The start-target window is over: the first move is awaited.
    void OnTartUIEnd();
    // Adds to the score (doubled while double score is on) with a rising label at the cell.
    void AddGrade(int points, eng::Vec2 screenPoint);
    // 1: steps were added, play on; otherwise the fail ending.
    void ReviveCallBack(int result);

    bool IsSuccessShown() const { return m_bSuccessShown; }
    bool IsShowTimeDone() const { return m_bShowTimeDone; }
    int GetRewardPieces() const { return m_rewardPieces.GetNum(); }

    static constexpr unsigned int kTimerSuccess = 1;
    static constexpr unsigned int kTimerFail = 2;
    static constexpr unsigned int kTimerAd = 3;

protected:
    ~CFightUnit_Level() override;

private:
    bool OnPlaySuccess();
    void PlaySuccessCall();
    bool OnBuffReward();
    bool OnPlayShowTime();
    void OnStepsReward();
    void OnStepsRewardCall();
    void LeftStepsGrade();
    void ExCheckAddEffect();
    void ShowFailUI();
    void OnPlayFail();
    void ShowSuccessUI();
    void ShowFailWindow();
    void ShowResultWindow(const char* name);
    // An ending armature at the window's centre on the root node; `then` runs when its "play"
    // movement is over (at once when there is no such armature).
    void PlayEnding(const char* armature, void (CFightUnit_Level::*then)());

    void ElementGrade(const char* data, int length);
    void BuffGrade(const char* data, int length);
    void CommboxGrade(const char* data, int length);
    void BuffCutHpGrade(const char* data, int length);
    void Subscribe(bool on);

    inte m_stepsToReward;
    inte m_rewardPieces;
    bool m_bSuccessShown = false;
    bool m_bShowTimeDone = false;
    bool m_bSubscribed = false;
    eng::Node* m_layers[6] = {}; // z 2, 7, 9, 10, 11 (the mask), 12; owned by the root node
};

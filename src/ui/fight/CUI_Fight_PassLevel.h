#pragma once

#include "core/ITimerHandler.h"
#include "engine/base/Ptr.h"
#include "ui/framework/CRunWidget.h"
#include "ui/framework/CUIBase.h"

#include <vector>

namespace eng
{
class Armature;
}

// The won level ("UI_Fight_PassLevel"): records the score in the map part (which pays the
// rewards), rolls the score up, shows the stars and then what was won. Its buttons return to
// the map: 1 the same level again, 0 the map, 2 the next level.
class CUI_Fight_PassLevel : public CUIBase, public TimerHandler
{
public:
    CUI_Fight_PassLevel();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;
    void OnTimer(unsigned int timerId) override;

    // Stars of the pass screen: strictly above each threshold (a score equal to one shows a
    // star fewer than the map does).
    static int StarsFor(int score, int star1, int star2, int star3);

    // The reward ids the map part paid for this result, in payment order.
    const std::vector<int>& GetRewardIds() const { return m_rewards; }
    int GetShownStars() const { return m_nStars; }

    static constexpr const char* kName = "UI_Fight_PassLevel";
    static constexpr unsigned int kRollTimer = 1;
    static constexpr int kGoldenKey = 3001;

protected:
    ~CUI_Fight_PassLevel() override;

private:
    void ShowStars();
    void OnStarsEnd();
    void ListRewards();
    void StopTimer();
    void RemoveArmatures();

    CRunTextBMFont m_scoreRoll;
    std::vector<int> m_rewards;
    std::vector<eng::Ptr<eng::Armature>> m_armatures; // mascots, stars and key
    int m_nPoint = 0;
    int m_nScore = 0;
    int m_nStars = -1; // -1 until the stars are shown
    bool m_bTimer = false;
};

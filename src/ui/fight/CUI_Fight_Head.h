#pragma once

#include "core/IEventEngine.h"
#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "engine/base/Rand48.h"
#include "ui/framework/CRunWidget.h"
#include "ui/framework/CUIBase.h"

#include <vector>

class CFightCondition;
class CFightUnit;
struct sElement_Dead;
namespace eng
{
class Armature;
class ImageView;
class LoadingBar;
class Widget;
} // namespace eng

// Moods of the level HUD's mascot. A mood is taken only when it is at least the one playing.
enum eLevelAction
{
    eLevelAction_None = 0,  // nothing taken yet: any mood goes
    eLevelAction_Idle = 1,  // "idle2" four times in five, else "idle1"
    eLevelAction_Happy = 2, // after a chain of clearings
    eLevelAction_Quiet = 3, // plays nothing
    eLevelAction_Win = 4,   // the level is won
    eLevelAction_Fail = 5,  // the level is lost
};

// The level HUD ("UI_Fight_Head"): steps left, the rolling score with its bar, star and key
// marks, the level number, the targets with their remaining counts, the mascot and the praise
// after a chain. Everything comes from the main player's props and the fight events; the
// fight comes from the fight layout.
class CUI_Fight_Head : public CUIBase, public IEventExecuteSink
{
public:
    CUI_Fight_Head();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;

    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;
    virtual void PlayAction(eLevelAction mood);
    using CUIBase::PlayAction;

    // The start-target window's icons land here: screen points in condition order.
    void StartTargetFly(const std::vector<eng::Vec2>& points);

    int GetMascotMood() const { return m_nMascotMood; }
    // Percent of the score bar for a shown score.
    static float BarPercent(int shown, int star3, int star4);

    static constexpr const char* kName = "UI_Fight_Head";
    static constexpr int kMaxConditions = 4;

protected:
    ~CUI_Fight_Head() override = default;

private:
    void Subscribe(bool on);
    void RefreshSteps();
    void OnScoreChanged();
    void UpdateStarMarks(int score);
    void UpdateBar(int shown);
    void InitCondition();
    void OnConditionChanged(const sElement_Dead& what);
    void RefreshConditionCounts();
    void OnInputLaunched();
    // An icon that flies from a screen point to condition slot `index` of the unit's
    // conditions; `landed` runs on arrival.
    void FlyIcon(CFightUnit* unit, const std::vector<CFightCondition*>& conditions, int index, eng::Vec2 from,
                 std::function<void()> landed);
    void OnMascotMovement(const std::string& movement);

    // The widgets that change during a fight, found once when the widgets load: score, steps
    // and targets change on every move, and a search of the tree for each costs more than
    // the change itself.
    struct sWidgets
    {
        eng::Widget* steps = nullptr;
        eng::Widget* starMarks[3] = {};
        eng::LoadingBar* bar = nullptr;
        eng::ImageView* conditionIcons[kMaxConditions] = {};
        eng::Widget* conditionLabels[kMaxConditions] = {};
        eng::Widget* conditionTicks[kMaxConditions] = {};
    };
    void FindWidgets();

    sWidgets m_widgets;
    CRunTextBMFont m_scoreRoll;
    eng::Ptr<eng::Armature> m_pMascot;
    eng::Ptr<eng::Armature> m_pPraise;
    int m_nMascotMood = eLevelAction_None;
    // The mascot's idles draw from their own generator: a look must not take draws from the
    // game's, or how many frames a move lasts would change the pieces born.
    static constexpr int64_t kMascotSeed = 1; // again at every fight's start
    eng::Rand48 m_mascotRandom{kMascotSeed};
    int m_nShownConditions = 0; // conditions that got a slot (0 when their number has none)
    bool m_bSubscribed = false;
};

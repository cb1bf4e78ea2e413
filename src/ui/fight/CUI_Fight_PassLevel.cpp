/*
 * Runs the screen of a won level as a chain of steps, each started by the end of the one before.
 * Showing it hands the score to the map part, which fills in the reward ids, and starts a timer.
 * The first tick rolls the score up, the end of the roll plays the stars, and the end of the stars
 * lists the rewards and brings in the buttons. The point, score and reward ids stored on showing
 * feed the later steps. Armatures added on the way share one vector, so they can be removed
 * together.
 */
#include "ui/fight/CUI_Fight_PassLevel.h"

#include "config/CGameDataCenter.h"
#include "config/FightData.h"
#include "config/ICommonRewardConfig.h"
#include "config/IGoodDataLoader.h"
#include "core/IClientGlobal.h"
#include "core/ITimerAxis.h"
#include "engine/action/Flow.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "platform/IOssEngine.h"
#include "player/IAchieve.h"
#include "player/IMapPart.h"
#include "player/PlayerTypes.h"
#include "rules/CFightUnit.h"
#include "ui/fight/ScreenKit.h"

#include <map>

namespace
{

// Null while there is no client, so callers check the result before they set or kill a timer.
ITimerAxis* Timers()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetTimerAxis() : nullptr;
}

// The caller passes 0 to 2. Without a unit or its data a threshold reads 0, and if all three do,
// any score above 0 earns three stars.
int FightStar(int index)
{
    CFightUnit* unit = ScreenKit::FightUnit();
    sFightData* fight = unit ? unit->GetFightData() : nullptr;
    return fight ? fight->starScore[index] : 0;
}

// The result is in the node's own space: a 200 by 100 panel gives (100, 50), and a null node gives
// (0, 0).
eng::Vec2 CentreOf(eng::Node* node)
{
    eng::Size size = node ? node->GetContentSize() : eng::Size{};
    return {size.width * 0.5f, size.height * 0.5f};
}

void FadeInFromNothing(eng::Node* node)
{
    if (!node)
        return;
    node->SetVisible(true);
    // Without the cascade only the node's own opacity would change, and its children would show at
    // once.
    node->SetCascadeOpacityEnabled(true);
    node->SetOpacity(0);
    node->RunAction(eng::FadeIn::Create(0.2f));
}

} // namespace

CUI_Fight_PassLevel::CUI_Fight_PassLevel() : CUIBase(kName, std::string(kName) + ".json") {}

CUI_Fight_PassLevel::~CUI_Fight_PassLevel()
{
    // The timer axis was given this object as its handler, so the timer must be gone before the
    // object is.
    StopTimer();
}

bool CUI_Fight_PassLevel::OnLoadWiget()
{
    const struct
    {
        const char* button;
        int action;
    } kButtons[] = {{"Bt_Repeat", 1}, {"Bt_BackMain", 0}, {"Bt_NextLevel", 2}};
    for (const auto& entry : kButtons)
        if (eng::Widget* button = GetNode(entry.button))
        {
            // The callback outlives this function while the table does not, so it captures a copy
            // of the number and not the entry.
            int action = entry.action;
            button->SetClickCallback([action](eng::Widget*) { ScreenKit::ShowMainLayout(action); });
        }
    return true;
}

bool CUI_Fight_PassLevel::OnFreeWiget()
{
    StopTimer();
    RemoveArmatures();
    // The roll was attached to the score label in OnShowPre and must let go of it when the widgets
    // are freed.
    m_scoreRoll.DettachWidget();
    return true;
}

bool CUI_Fight_PassLevel::OnShowPre(void*, int)
{
    IOssEngine* oss = ScreenKit::Oss();
    if (oss)
    {
        oss->PlayAd(eADType_PassLevel, 2);
        oss->PlayAd(eADType_Banner, 1);
    }
    // Emptied before the map part is given this vector, so the ids of an earlier win are not
    // listed again.
    m_rewards.clear();
    m_nStars = -1;
    StopTimer();
    // Registered as endless, but OnTimer stops it at the first tick, so it only puts the roll off
    // until after this method. The flag keeps the result, since StopTimer kills nothing unless it
    // is set.
    if (ITimerAxis* timers = Timers())
        m_bTimer = timers->SetTimer(kRollTimer, 1, this, ITimerAxis::kInfinite, "pass level score roll");
    if (eng::Widget* buttons = GetNode("Panel_Di"))
    {
        // An earlier show may have left its three-second wait running on this panel. It would
        // bring the buttons in before the new stars.
        buttons->StopAllActions();
        buttons->SetVisible(false);
    }
    if (eng::Widget* reward = GetNode("Img_Reward"))
        reward->SetVisible(false);
    if (auto* list = dynamic_cast<eng::ListView*>(GetNode("ListView")))
        list->RemoveAllItems();

    m_nPoint = ScreenKit::RunningWayPoint();
    if (oss)
    {
        oss->OssLevel(m_nPoint, 3);
        oss->OssEvent("Level", "LevelSuccess", ScreenKit::Format("level%d", m_nPoint));
    }

    if (eng::Widget* next = GetNode("Bt_NextLevel"))
    {
        // A next point of 0 means that no level follows; the button then stays in place, dimmed
        // and deaf to touches.
        bool has = ScreenKit::NextPointOf(m_nPoint) != 0;
        next->SetBright(has);
        next->SetTouchEnabled(has);
    }

    std::string level = ScreenKit::LevelName(m_nPoint);
    eng::Widget* label = GetNode("lb_Level");
    if (auto* text = dynamic_cast<eng::Text*>(label))
        text->SetString(level);
    else if (auto* font = dynamic_cast<eng::TextBMFont*>(label))
        font->SetString(level);

    // Stored before the roll starts, because both the roll's target and the star count are taken
    // from this member later.
    m_nScore = ScreenKit::GetProp(PROP_FIGHT_SCORE);
    if (IMapPart* map = ScreenKit::MapPart())
        map->SetWayPointScore(m_nPoint, m_nScore, &m_rewards);

    RemoveArmatures();
    for (const char* panel : {"Panel_tutuA", "Panel_tutuB"})
    {
        eng::Widget* holder = GetNode(panel);
        if (eng::Ptr<eng::Armature> tutu = ScreenKit::AddArmature(holder, "tutu_stand", CentreOf(holder), 0))
        {
            tutu->Play("play");
            m_armatures.push_back(tutu);
        }
    }
    eng::Widget* holder = GetNode("Panel_XiaoWanzi");
    if (eng::Ptr<eng::Armature> mascot =
            ScreenKit::AddArmature(holder, "UI_Fight_Success_Xiaowanzi", CentreOf(holder), 0))
    {
        mascot->Play("play");
        m_armatures.push_back(mascot);
    }

    // Callbacks left by an earlier show are dropped before the label is attached again at 0.
    m_scoreRoll.onStep = nullptr;
    m_scoreRoll.onEnd = nullptr;
    m_scoreRoll.AttachWidget(GetNode("BMF_Grade"), 0);
    return true;
}

bool CUI_Fight_PassLevel::OnHideEnd()
{
    StopTimer();
    if (IOssEngine* oss = ScreenKit::Oss())
    {
        oss->HideAd(eADType_PassLevel, 2);
        oss->HideAd(eADType_Banner, 1);
    }
    return true;
}

void CUI_Fight_PassLevel::OnTimer(unsigned int timerId)
{
    if (timerId != kRollTimer)
        return;
    StopTimer();
    // The callback is set before the roll starts, so that its end is not missed.
    m_scoreRoll.onEnd = [this] { ShowStars(); };
    m_scoreRoll.Run2Value(m_nScore);
    // A roll that has nowhere to go never reports its end.
    if (!m_scoreRoll.IsRunning())
    {
        // Cleared first, so the stars cannot be started a second time by the roll.
        m_scoreRoll.onEnd = nullptr;
        ShowStars();
    }
}

// Tests from the top, so the first match is the highest and the thresholds must rise. With 100,
// 200 and 300, a score of 301 gives 3, 300 gives 2 and 100 gives 0.
int CUI_Fight_PassLevel::StarsFor(int score, int star1, int star2, int star3)
{
    if (score > star3)
        return 3;
    if (score > star2)
        return 2;
    if (score > star1)
        return 1;
    return 0;
}

void CUI_Fight_PassLevel::ShowStars()
{
    m_scoreRoll.onEnd = nullptr;
    m_nStars = StarsFor(m_nScore, FightStar(0), FightStar(1), FightStar(2));
    eng::Widget* holder = GetNode("Panel_Xing");
    eng::Ptr<eng::Armature> stars =
        ScreenKit::AddArmature(holder, "UI_Fight_Success_Stars", CentreOf(holder), 0);
    if (stars)
    {
        stars->SetScale(0.9f);
        // The animation times its own sounds: its event "playSound2" plays "charm_star_impacts2",
        // and events with other names are ignored.
        stars->SetFrameEventCallback(
            [](eng::Armature*, const std::string& event)
            {
                for (int i = 1; i <= 3; ++i)
                    if (event == ScreenKit::Format("playSound%d", i))
                        ScreenKit::PlayEffect(ScreenKit::Format("charm_star_impacts%d", i));
            });
        m_armatures.push_back(stars);
    }
    // The star count picks the movement, so two stars play "star2" and none play "star0".
    ScreenKit::PlayThen(stars.Get(), ScreenKit::Format("star%d", m_nStars), [this] { OnStarsEnd(); });
}

void CUI_Fight_PassLevel::OnStarsEnd()
{
    if (eng::Widget* buttons = GetNode("Panel_Di"))
    {
        // The wait runs on the hidden panel itself, which lets OnShowPre cancel it. The buttons
        // start to fade in three seconds after the stars end.
        buttons->RunAction(eng::Sequence::Create(
            eng::Delay::Create(3.0f), eng::Call::Create([buttons] { FadeInFromNothing(buttons); })));
    }
    // The list is filled before its panel fades in, so the rewards appear with it.
    ListRewards();
    ScreenKit::RecordAchieve(ACHIEVE_WIN_LEVEL);
    FadeInFromNothing(GetNode("Img_Reward"));
}

void CUI_Fight_PassLevel::ListRewards()
{
    IClientGlobal* client = GetClientGlobal();
    CGameDataCenter* tables = client ? client->GetGameDataCenter() : nullptr;
    ICommonRewardConfig* table = tables ? tables->GetCommonRewardConfig() : nullptr;
    // The map sums the amounts but sorts by id, so this vector keeps the order in which goods were
    // first met. Rewards of 10 of goods 7, 1 of goods 5 and 20 of goods 7 give the rows "x30" and
    // "x1".
    std::vector<int> order;
    std::map<int, int> amounts;
    if (table)
    {
        std::vector<sRewardNodeInfo> items;
        for (int rewardId : m_rewards)
        {
            table->GetRewardInfo(rewardId, items);
            for (const sRewardNodeInfo& item : items)
            {
                if (amounts.count(item.goodsId) == 0)
                    order.push_back(item.goodsId);
                amounts[item.goodsId] += item.amount;
            }
        }
    }
    if (auto* list = dynamic_cast<eng::ListView*>(GetNode("ListView")))
    {
        list->RemoveAllItems();
        for (int goodsId : order)
        {
            eng::Widget* item = list->PushBackDefaultItem();
            if (!item)
                break;
            const sGoodData* goods = ScreenKit::GoodData(goodsId);
            if (auto* icon = dynamic_cast<eng::ImageView*>(ScreenKit::Find(item, "Img_Icon")))
                icon->LoadTexture(goods ? goods->icon : std::string());
            if (auto* count = dynamic_cast<eng::TextBMFont*>(ScreenKit::Find(item, "BMF_Num")))
                count->SetString(ScreenKit::Format("x%d", amounts[goodsId]));
        }
    }
    // Decided by the amounts and not by the rows, so the key is shown even when the list widget is
    // absent.
    if (amounts.count(kGoldenKey) == 0)
        return;
    eng::Widget* root = GetRootNode();
    // The key hangs beside the window, one layer above it, so the window centre has to be
    // converted into the parent's space.
    eng::Node* above = root ? root->GetParent() : nullptr;
    eng::Size win = eng::Director::Get().GetWinSize();
    eng::Vec2 centre{win.width * 0.5f, win.height * 0.5f};
    if (above)
        centre = above->ConvertToNodeSpace(centre);
    int z = root ? root->GetLocalZOrder() + 1 : 0;
    if (eng::Ptr<eng::Armature> key = ScreenKit::AddArmature(above, "UI_Main_Key", centre, z))
    {
        key->Play("play");
        m_armatures.push_back(key);
    }
    if (IOssEngine* oss = ScreenKit::Oss())
        oss->OssEvent("GoodsOutput", "LevelJinYaoshi", ScreenKit::Format("level%d", m_nPoint));
}

void CUI_Fight_PassLevel::StopTimer()
{
    if (!m_bTimer)
        return;
    // Cleared even when the axis is already gone, so a repeated call does nothing.
    m_bTimer = false;
    if (ITimerAxis* timers = Timers())
        timers->KillTimer(kRollTimer, this);
}

void CUI_Fight_PassLevel::RemoveArmatures()
{
    // The swap empties the member before any node is detached, while the local pointers keep the
    // armatures alive through the loop.
    std::vector<eng::Ptr<eng::Armature>> armatures;
    armatures.swap(m_armatures);
    for (eng::Ptr<eng::Armature>& armature : armatures)
        armature->RemoveFromParent(true);
}

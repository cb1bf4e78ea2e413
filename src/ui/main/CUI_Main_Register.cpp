/*
 * Runs a sign-in page on which one reward a day can be taken. Day() turns the current network day
 * into a place in the series, Refresh() paints the day buttons from the reward tables and the
 * activity flags, and OnClickSure() pays, records the day and repaints. The page keeps no day of
 * its own: each step asks the player's parts again. Showing the page also queues a delayed ad on
 * the root widget, which hiding the page cancels.
 */
#include "ui/main/CUI_Main_Register.h"

#include "config/IGoodDataLoader.h"
#include "config/ICommonRewardConfig.h"
#include "config/IRegisterConfigLoader.h"
#include "engine/action/Flow.h"
#include "engine/action/InstantActions.h"
#include "engine/widget/Button.h"
#include "engine/widget/Widget.h"
#include "platform/IOssEngine.h"
#include "player/IAchieve.h"
#include "player/IAchievePart.h"
#include "player/IActivityPart.h"
#include "player/ICommonPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/common/ShopKit.h"
#include "ui/fight/ScreenKit.h"
#include "ui/main/MainPopup.h"

#include <vector>

namespace
{
// Marks the delayed ad among the root's actions, so that it can be stopped without touching the
// others.
constexpr int kAdTag = 0x5247;
constexpr float kAdDelaySeconds = 2.0f;
} // namespace

CUI_Main_Register::CUI_Main_Register() : CUI_Main_ActivityBase(kName, std::string(kName) + ".json")
{
    m_tips = kRewardTips;
}

// Gives 0 without a player or a common part, the same value for which OnShowPre() shows
// "Panel_NoNet".
int CUI_Main_Register::LoginDay()
{
    ISL_Player* player = ScreenKit::Player();
    auto* common = player ? dynamic_cast<ICommonPart*>(player->GetPart(PLAYER_PART_COMMON)) : nullptr;
    return common ? common->GetNetTime() : 0;
}

// Without an activity part the answer is day 1, which is only a filler: Refresh(), OnClickSure()
// and IsShowNew() check the part themselves before they rely on the day.
int CUI_Main_Register::Day()
{
    IActivityPart* activity = Activity();
    return activity ? activity->RollSignInDay(LoginDay()) : 1;
}

bool CUI_Main_Register::OnLoadWiget()
{
    if (eng::Widget* root = GetRootNode())
        root->SetLocalZOrder(kRootZOrder);
    if (eng::Widget* sure = GetNode("Bt_Sure"))
        sure->SetClickCallback([this](eng::Widget*) { (void)OnClickSure(); });
    return true;
}

bool CUI_Main_Register::OnShowPre(void*, int)
{
    if (eng::Widget* noNet = GetNode("Panel_NoNet"))
        noNet->SetVisible(LoginDay() == 0);
    Refresh();
    if (eng::Widget* root = GetRootNode())
    {
        // Showing the page again while an ad still waits would queue a second one, so the old
        // action goes first.
        root->StopActionByTag(kAdTag);
        eng::Action* ad = root->RunAction(eng::Sequence::Create(eng::Delay::Create(kAdDelaySeconds),
                                                                eng::Call::Create(
                                                                    []
                                                                    {
                                                                        if (IOssEngine* oss = ScreenKit::Oss())
                                                                            oss->PlayAd(eADType_Interstitial, 1);
                                                                    })));
        if (ad)
            ad->SetTag(kAdTag);
    }
    return true;
}

bool CUI_Main_Register::OnHidePre()
{
    // A page left before its ad is due asks for none.
    if (eng::Widget* root = GetRootNode())
        root->StopActionByTag(kAdTag);
    return true;
}

void CUI_Main_Register::Refresh()
{
    IActivityPart* activity = Activity();
    IRegisterConfigLoader* table = SignInTable();
    ICommonRewardConfig* rewards = RewardTable();
    if (!activity)
        return;
    const int day = Day();
    for (int i = 1; i <= kDays; ++i)
    {
        eng::Widget* button = GetNode(ScreenKit::Format("Bt_Register%d", i));
        if (!button)
            continue;
        button->SetBright(true);
        const sRegisterConfig* row = table ? table->GetRegisterConfig(i) : nullptr;
        std::vector<sRewardNodeInfo> items;
        if (row && rewards)
            rewards->GetRewardInfo(row->rewardid, items);
        // Only the first item of a reward is displayed. A day without a row or without items keeps
        // the picture and amount its button already had.
        if (!items.empty())
        {
            const sGoodData* goods = ScreenKit::GoodData(items.front().goodsId);
            MainPopup::SetPicture(ScreenKit::Find(button, "Img_Icon"), goods ? goods->icon : std::string());
            MainPopup::SetText(ScreenKit::Find(button, "BMF_Num"), ScreenKit::Format("x%d", items.front().amount));
        }
        if (eng::Widget* current = ScreenKit::Find(button, "Img_Cur"))
            current->SetVisible(i == day);
        if (eng::Widget* taken = ScreenKit::Find(button, "Img_HaveGet"))
            taken->SetVisible(activity->IsActivityShow(i) >= 1);
    }
    if (eng::Widget* sure = GetNode("Bt_Sure"))
    {
        // A flag of 1 or more means taken. At 0 the button is lit, takes touches and reads
        // kSignText; at 1 it is dimmed, ignores touches and reads kSignedText.
        const bool open = activity->IsActivityShow(day) < 1;
        sure->SetTouchEnabled(open);
        sure->SetBright(open);
        if (auto* button = dynamic_cast<eng::Button*>(sure))
            button->SetTitleText(open ? kSignText : kSignedText);
    }
}

bool CUI_Main_Register::OnClickSure()
{
    IActivityPart* activity = Activity();
    IRegisterConfigLoader* table = SignInTable();
    ICommonRewardConfig* rewards = RewardTable();
    ISL_Player* player = ScreenKit::Player();
    if (!activity || !table || !rewards || !player)
        return false;
    // Read once and kept, because Day() may answer differently after the sign-in is recorded,
    // while the flag and the statistics must both name the day that was paid.
    const int day = Day();
    const sRegisterConfig* row = table->GetRegisterConfig(day);
    // A reward the table lacks pays nothing, so the day stays to be taken.
    if (!row || activity->IsActivityShow(day) >= 1 || !rewards->ExReward(row->rewardid))
        return false;
    // Copied before the prop changes, so nothing after the notification depends on the row
    // pointer.
    const int rewardId = row->rewardid;
    // The signed day first: what the events below ask must not take this day for yesterday's.
    player->SetNumProp(PROP_SIGNIN_DAY, LoginDay(), true);
    activity->SetActivityState(day, 1);
    ShowRewardTips(rewardId);
    Refresh();
    if (IAchievePart* achieve = Achieve())
        achieve->RecordAchieve(ACHIEVE_SIGN_IN, 1, 0, 0);
    // Sent after the prop and the flag are written, so a listener that calls IsShowNew() sees the
    // new state.
    FireChanged();
    (void)ShopKit::SavePlayer();
    SendOss("qiandao", ScreenKit::Format("%dday", day));
    return true;
}

// The condition groups as (activity && flag == 0) ? 1 : 0, so a missing activity part gives 0 and
// no mark is shown.
int CUI_Main_Register::IsShowNew()
{
    IActivityPart* activity = Activity();
    return activity && activity->IsActivityShow(Day()) == 0 ? 1 : 0;
}

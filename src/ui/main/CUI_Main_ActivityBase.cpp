/*
 * Common base of the activity centre's pages: it finds the player's parts and the data tables,
 * opens the reward pop-up, sends usage events and carries the change event. The lookups start from
 * the global client or the current player and give null when a link on the way is missing, so
 * callers test the result where they use it. A page that calls SubscribeChanged(true) is reached
 * through OnExecute() and OnActivityChanged() after a FireChanged(), until it unsubscribes or is
 * destroyed.
 */
#include "ui/main/CUI_Main_ActivityBase.h"

#include "config/CGameDataCenter.h"
#include "config/ICommonRewardConfig.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "core/IEventEngine.h"
#include "platform/IOssEngine.h"
#include "player/IAchievePart.h"
#include "player/IActivityPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/common/CUI_CommonRewardTips.h"
#include "ui/fight/ScreenKit.h"

namespace
{
CGameDataCenter* Tables()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetGameDataCenter() : nullptr;
}

IEventEngine* Events()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetEventEngine() : nullptr;
}
} // namespace

IActivityPart* CUI_Main_ActivityBase::Activity()
{
    ISL_Player* player = ScreenKit::Player();
    // The cast also gives null when the part in this slot is not an IActivityPart, so callers have
    // a single failure to test.
    return player ? dynamic_cast<IActivityPart*>(player->GetPart(PLAYER_PART_ACTIVITY)) : nullptr;
}

IAchievePart* CUI_Main_ActivityBase::Achieve()
{
    ISL_Player* player = ScreenKit::Player();
    return player ? dynamic_cast<IAchievePart*>(player->GetPart(PLAYER_PART_ACHIEVE)) : nullptr;
}

ICommonRewardConfig* CUI_Main_ActivityBase::RewardTable()
{
    CGameDataCenter* tables = Tables();
    return tables ? tables->GetCommonRewardConfig() : nullptr;
}

IRegisterConfigLoader* CUI_Main_ActivityBase::SignInTable()
{
    CGameDataCenter* tables = Tables();
    return tables ? tables->GetRegisterConfig() : nullptr;
}

ILivenessLoader* CUI_Main_ActivityBase::LivenessTable()
{
    CGameDataCenter* tables = Tables();
    return tables ? tables->GetLivenessLoader() : nullptr;
}

IShopConfigLoader* CUI_Main_ActivityBase::Shops()
{
    CGameDataCenter* tables = Tables();
    return tables ? tables->GetShopConfigLoader() : nullptr;
}

void CUI_Main_ActivityBase::FireChanged()
{
    if (IEventEngine* events = Events())
        events->FireExecute(EVENT_UI_ACTIVITY_CHANGED, EVENT_SRC_UI, 0, nullptr, 0);
}

void CUI_Main_ActivityBase::ShowRewardTips(int rewardId)
{
    sCommonTips tips;
    tips.rewardId = rewardId;
    tips.style = 1;
    (void)CUI_CommonRewardTips::Present(tips);
}

void CUI_Main_ActivityBase::SendOss(const std::string& action, const std::string& label)
{
    if (IOssEngine* oss = ScreenKit::Oss())
        oss->OssEvent("ActivityCenter", action, label);
}

CUI_Main_ActivityBase::~CUI_Main_ActivityBase()
{
    // The event engine was given this object's raw pointer, so the subscription has to end before
    // the object does.
    SubscribeChanged(false);
}

void CUI_Main_ActivityBase::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int, char*, int)
{
    if (eventId == EVENT_UI_ACTIVITY_CHANGED && srcType == EVENT_SRC_UI)
        OnActivityChanged();
}

void CUI_Main_ActivityBase::SubscribeChanged(bool on)
{
    IEventEngine* events = Events();
    // Asking for the current state again does nothing, so repeated shows register the page once.
    // Without an engine the flag stays as it was, and a later call can still subscribe.
    if (!events || on == m_bSubscribed)
        return;
    m_bSubscribed = on;
    if (on)
        events->Subscibe(this, EVENT_UI_ACTIVITY_CHANGED, EVENT_SRC_UI, 0, m_wndName + " refresh");
    else
        events->UnSubscibe(this, EVENT_UI_ACTIVITY_CHANGED, EVENT_SRC_UI, 0);
}

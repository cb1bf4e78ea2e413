/*
 * Regenerates stamina for one player and resets daily data at login. Active starts a one-second
 * timer and the event subscriptions, then catches up through OnEnterForeground. After that OnTimer
 * advances m_clockSeconds and adds the due point, while OnPowerChanged starts or stops an interval
 * when the bag reports a change. PROP_POWER_TIME_BASE on the owner holds the second from which the
 * time away is worked out. Create must come before Active, since the bag and the properties are
 * reached through m_pOwner.
 */
#include "player/CCommonPart.h"

#include "config/CIniReader.h"
#include "core/CTimerUtil.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "core/ITimerAxis.h"
#include "engine/base/Clock.h"
#include "player/IAchievePart.h"
#include "player/IActivityPart.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"

#include <climits>
#include <cstring>

namespace
{

constexpr int kPowerGoodsId = 1009;
constexpr int kDailyActivities[] = {8, 9, 10};

struct sSubscription
{
    unsigned short eventId;
    unsigned char srcType;
    const char* description;
};

// Active and Release both walk this table, so a new row is subscribed and unsubscribed alike; it
// also needs a branch in OnExecute to have an effect.
constexpr sSubscription kSubscriptions[] = {
    {EVENT_PLAYER_PACK_CHANGED, EVENT_SRC_PLAYER, "玩家背包发生变化"},
    {EVENT_SYS_PLAYER_LOGIN, EVENT_SRC_SYSTEM, "玩家登录"},
    {EVENT_SYS_ENTER_BACKGROUND, EVENT_SRC_SYSTEM, "玩家进入后台"},
    {EVENT_SYS_ENTER_FOREGROUND, EVENT_SRC_SYSTEM, "玩家退出后台"},
};

// Whole seconds of the wall clock since 1970, as the saved stamina clock counts them.
int WallSeconds()
{
    // Rounds down to whole seconds and limits the result to 0..INT_MAX, so the cast cannot
    // overflow: 1999999 microseconds give 1, a time before 1970 gives 0.
    const long long micros = eng::Clock::Get().NowMicros();
    long long seconds = micros / 1000000;
    if (micros % 1000000 != 0 && micros < 0)
        --seconds;
    if (seconds > INT_MAX)
        return INT_MAX;
    return seconds < 0 ? 0 : static_cast<int>(seconds);
}

IEventEngine* Events()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetEventEngine() : nullptr;
}

ITimerAxis* Timers()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetTimerAxis() : nullptr;
}

} // namespace

int CCommonPart::GetRevivePowerTime()
{
    // While stamina is full, OnTimer moves m_nextPowerTime along with the clock, so this gives 0.
    return m_nextPowerTime - m_clockSeconds;
}

int CCommonPart::GetNetTime()
{
    return m_loginDay;
}

bool CCommonPart::Create(ISL_Object* owner, void*, int)
{
    m_pOwner = owner;
    return owner != nullptr;
}

void CCommonPart::Release()
{
    // The timer axis and the event engine were both given this object, so they must let go of it
    // before it deletes itself.
    if (m_timerSet)
    {
        if (ITimerAxis* timers = Timers())
            timers->KillTimer(kTimerId, this);
        m_timerSet = false;
    }
    if (m_subscribed)
    {
        if (IEventEngine* events = Events())
            for (const sSubscription& s : kSubscriptions)
                events->UnSubscibe(static_cast<IEventExecuteSink*>(this), s.eventId, s.srcType, 0);
        m_subscribed = false;
    }
    delete this;
}

bool CCommonPart::Active(const char*, int)
{
    if (!m_timerSet)
        if (ITimerAxis* timers = Timers())
            m_timerSet =
                timers->SetTimer(kTimerId, kTimerIntervalMs, this, ITimerAxis::kInfinite, "stamina clock");
    if (!m_subscribed)
        if (IEventEngine* events = Events())
        {
            for (const sSubscription& s : kSubscriptions)
                events->Subscibe(static_cast<IEventExecuteSink*>(this), s.eventId, s.srcType, 0,
                                 s.description);
            m_subscribed = true;
        }
    OnEnterForeground();
    return true;
}

// Nothing of this part is read from the record: the interval start and the last login day are
// number properties of the owner.
bool CCommonPart::OnSetDBContext(const char*, int)
{
    return true;
}

bool CCommonPart::ExportDBContext(char*, int)
{
    return true;
}

void CCommonPart::OnFirstLogin()
{
    m_clockSeconds = WallSeconds();
    m_nextPowerTime = m_clockSeconds;
    if (m_pOwner)
        m_pOwner->SetNumProp(PROP_FIRST_LOGIN_DAY, CTimerUtil::GetDaysSince1900(), true);
}

int CCommonPart::GetType()
{
    return PLAYER_PART_COMMON;
}

IContainer* CCommonPart::GetBag() const
{
    // A non-null bag therefore proves that m_pOwner is set, which OnTimer, OnPowerChanged and
    // OnEnterForeground rely on when they use it unchecked.
    if (!m_pOwner)
        return nullptr;
    auto* pack = dynamic_cast<IPackPart*>(m_pOwner->GetPart(PLAYER_PART_PACK));
    return pack ? pack->GetContainer(CONTAINER_BAG) : nullptr;
}

bool CCommonPart::ReadSettings(int& powerMax, int& powerTime)
{
    IClientGlobal* client = GetClientGlobal();
    CIniReader* ini = client ? client->GetIniConfig("config.ini") : nullptr;
    if (!ini)
        return false;
    powerMax = ini->getInt("SYSTEM", "SYSTEM_POWER_MAXNUM", kDefaultPowerMax);
    powerTime = ini->getInt("SYSTEM", "SYSTEM_POWER_TIME", kDefaultPowerTime);
    if (powerTime <= 0)
        powerTime = kDefaultPowerTime;
    return true;
}

void CCommonPart::OnTimer(unsigned int timerId)
{
    if (timerId != kTimerId)
        return;
    ++m_clockSeconds;
    IContainer* bag = GetBag();
    int powerMax = 0;
    int powerTime = 0;
    if (!bag || !ReadSettings(powerMax, powerTime))
        return;
    // Read before a point is added below: with a maximum of 5, the tick that goes from 4 to 5
    // skips the full branch and the following tick takes it.
    const int power = bag->GetGoodsNum(kPowerGoodsId);
    if (m_regenerating && m_clockSeconds == m_nextPowerTime)
    {
        // Cleared before the point is added: the bag's change event leads to OnPowerChanged, which
        // starts the next interval only while this flag is false.
        m_regenerating = false;
        bag->AddGoods(kPowerGoodsId, 1);
    }
    // Full: keep the interval's start at now, so the next spend waits a whole interval.
    if (power >= powerMax)
    {
        m_nextPowerTime = m_clockSeconds;
        m_regenerating = false;
        m_pOwner->SetNumProp(PROP_POWER_TIME_BASE, m_clockSeconds, false);
    }
}

void CCommonPart::OnPowerChanged()
{
    IContainer* bag = GetBag();
    int powerMax = 0;
    int powerTime = 0;
    if (!bag || !ReadSettings(powerMax, powerTime))
        return;
    const int power = bag->GetGoodsNum(kPowerGoodsId);
    if (power >= powerMax)
    {
        m_regenerating = false;
    }
    else if (!m_regenerating)
    {
        // Spending from full starts the interval here; spending again while it runs changes
        // nothing, so the point under way keeps its due time.
        m_nextPowerTime = m_clockSeconds + powerTime;
        m_regenerating = true;
        m_pOwner->SetNumProp(PROP_POWER_TIME_BASE, m_clockSeconds, false);
    }
}

void CCommonPart::OnEnterForeground()
{
    IContainer* bag = GetBag();
    if (!bag)
        return;
    // Read first, because AddGoods below can lead to OnPowerChanged, which may overwrite the
    // property.
    const int base = m_pOwner->GetNumProp(PROP_POWER_TIME_BASE);
    m_clockSeconds = WallSeconds();
    int powerMax = 0;
    int powerTime = 0;
    if (!ReadSettings(powerMax, powerTime))
        return;
    long long elapsed = static_cast<long long>(m_clockSeconds) - base;
    if (elapsed < 0)
    {
        // The wall clock went back: count the interval from now instead of taking points away.
        elapsed = 0;
        m_pOwner->SetNumProp(PROP_POWER_TIME_BASE, m_clockSeconds, false);
    }
    const int power = bag->GetGoodsNum(kPowerGoodsId);
    if (power < powerMax)
    {
        // With 60000 seconds per point, a maximum of 5 and 1 point held, 150000 seconds away give
        // 2 points, and the 30000 left over make the next one due in 30000 seconds. 400000 seconds
        // would give 6 points, cut to the 4 still missing.
        long long points = elapsed / powerTime;
        if (points >= static_cast<long long>(powerMax) - power)
            points = static_cast<long long>(powerMax) - power;
        bag->AddGoods(kPowerGoodsId, static_cast<int>(points));
    }
    if (bag->GetGoodsNum(kPowerGoodsId) >= powerMax)
    {
        m_nextPowerTime = m_clockSeconds;
        OnPowerChanged();
    }
    else
    {
        // The part of an interval already gone counts towards the next point.
        m_nextPowerTime = m_clockSeconds + powerTime - static_cast<int>(elapsed % powerTime);
        m_regenerating = true;
    }
}

void CCommonPart::OnLogin()
{
    const int today = CTimerUtil::GetDaysSince1900();
    m_loginDay = today;
    const int last = m_pOwner->GetNumProp(PROP_LAST_LOGIN_DAY);
    auto* activity = dynamic_cast<IActivityPart*>(m_pOwner->GetPart(PLAYER_PART_ACTIVITY));
    if (!activity)
        return;
    const bool newDay = last < today;
    if (newDay)
    {
        m_pOwner->SetNumProp(PROP_RECHARGE_DAY, 0, true);
        m_pOwner->SetNumProp(PROP_DAY_RECHARGE_TAKEN, 0, true);
    }
    auto* achieve = dynamic_cast<IAchievePart*>(m_pOwner->GetPart(PLAYER_PART_ACHIEVE));
    // This return and the one for the activity part come before PROP_LAST_LOGIN_DAY is written, so
    // a new day still counts as new at the next login event.
    if (!achieve)
        return;
    if (newDay)
    {
        for (int id : kDailyActivities)
            activity->SetActivityState(id, 0);
        achieve->CleanAchieveData();
    }
    m_pOwner->SetNumProp(PROP_LAST_LOGIN_DAY, today, true);
}

void CCommonPart::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int, char* context,
                            int length)
{
    if (!m_pOwner)
        return;
    if (srcType == EVENT_SRC_PLAYER && eventId == EVENT_PLAYER_PACK_CHANGED)
    {
        // CContainer::FireChanged sends four ints: type, id, count before and count after. The
        // goods id is the second; if the context is too short to hold it, the id stays 0 and the
        // event is ignored.
        int goodsId = 0;
        if (context && length >= static_cast<int>(2 * sizeof(int)))
            std::memcpy(&goodsId, context + sizeof(int), sizeof(goodsId));
        if (goodsId == kPowerGoodsId)
            OnPowerChanged();
        return;
    }
    if (srcType != EVENT_SRC_SYSTEM)
        return;
    if (eventId == EVENT_SYS_PLAYER_LOGIN)
        OnLogin();
    else if (eventId == EVENT_SYS_ENTER_FOREGROUND)
        OnEnterForeground();
    // Going to the background needs nothing here: the host's callback saves the player.
}

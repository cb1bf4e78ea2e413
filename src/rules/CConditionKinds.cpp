/*
 * Counts cleared pieces or broken grid covers towards a goal by listening to the elimination event
 * of the fight. CreateFightCondition picks the class from the text, sets the goal and starts
 * listening; from then on a record that passes ReadDead and matches raises m_nCurNum and is sent
 * on as EVENT_FIGHT_CONDITION_CHANGED. The flag m_bActive pairs a subscription with one removal.
 */
#include "rules/CConditionKinds.h"

#include "board/BoardServices.h"
#include "board/ElementTypes.h"
#include "config/CStringUtil.h"
#include "core/EventDefine.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

constexpr const char* kDescription = "元素消亡事件";

// The died-piece record of an EVENT_FIGHT_ELEMENT_ELIMINATED, or false for anything else.
bool ReadDead(unsigned short eventId, unsigned char srcType, const char* context, int length,
              sElement_Dead& out)
{
    // A block shorter than the record is refused, because the copy below would read past its end.
    if (eventId != EVENT_FIGHT_ELEMENT_ELIMINATED || srcType != EVENT_SRC_FIGHT || !context ||
        length < static_cast<int>(sizeof(sElement_Dead)))
        return false;
    std::memcpy(&out, context, sizeof out);
    return true;
}

void FireChanged(sElement_Dead record)
{
    board::FireFight(EVENT_FIGHT_CONDITION_CHANGED, &record, static_cast<int>(sizeof record));
}

void Listen(IEventExecuteSink* sink, bool& active)
{
    if (active)
        return;
    board::SubscribeFight(sink, EVENT_FIGHT_ELEMENT_ELIMINATED, kDescription);
    active = true;
}

void StopListening(IEventExecuteSink* sink, bool& active)
{
    if (!active)
        return;
    board::UnsubscribeFight(sink, EVENT_FIGHT_ELEMENT_ELIMINATED);
    active = false;
}

} // namespace

void CCondition_Eliminate::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int,
                                     char* context, int length)
{
    sElement_Dead dead;
    if (!ReadDead(eventId, srcType, context, length, dead))
        return;
    if (dead.elementClass != eElementClass_Eliminate || dead.value != m_nValue)
        return;
    // Raised before the event is fired, so a listener that reads the condition sees the new
    // number. A record with effect count 2 moves it from 5 to 7.
    m_nCurNum += dead.effectCount;
    FireChanged(dead);
}

void CCondition_Eliminate::Active()
{
    Listen(this, m_bActive);
}

void CCondition_Eliminate::ShutDown()
{
    StopListening(this, m_bActive);
}

void CCondition_Gride::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int, char* context,
                                 int length)
{
    sElement_Dead dead;
    if (!ReadDead(eventId, srcType, context, length, dead) || dead.elementClass != eElementClass_Grid)
        return;
    m_nCurNum += 1;
    FireChanged(dead);
}

void CCondition_Gride::Active()
{
    Listen(this, m_bActive);
}

void CCondition_Gride::ShutDown()
{
    StopListening(this, m_bActive);
}

CFightCondition* CreateFightCondition(const std::string& text)
{
    std::vector<std::string> parts;
    // "1=3+20" splits into "1", which picks the class, and "3+20", which goes to Create. A first
    // part that is not a number reads as 0 and ends in null.
    if (CStringUtil::ToStrKenize(text.c_str(), "=", parts) < 2)
        return nullptr;
    CFightCondition* condition = nullptr;
    switch (std::atoi(parts[0].c_str()))
    {
    case 1:
        condition = new CCondition_Eliminate();
        break;
    case 2:
        condition = new CCondition_Gride();
        break;
    default:
        return nullptr;
    }
    condition->Create(parts[1]);
    // Comes after Create, so value and target are in place before the first event arrives.
    condition->Active();
    return condition;
}

#include "board/CEliminateElement.h"

#include "board/BoardServices.h"
#include "board/CElementMgr.h"
#include "board/CRecycle.h"
#include "board/IBuffFactory.h"
#include "core/EventDefine.h"
#include "engine/anim/Armature.h"

namespace
{
// Indexed by value - 1, so the order is fixed by the piece values: value 1 takes the first name
// and value 8 the last.
const char* const kArmatureNames[] = {
    "UI_xiaochu_hong", "UI_xiaochu_huang", "UI_xiaochu_kafei",       "UI_xiaochu_lan",
    "UI_xiaochu_lv",   "UI_xiaochu_zi",    "UI_xiaochu_jiangluosan", "UI_xiaochu_binggan",
};
} // namespace

CEliminateElement::CEliminateElement()
{
    m_eClass = eElementClass_Eliminate;
}

std::string CEliminateElement::ArmatureNameOf(int value)
{
    if (value < 1 || value > 8)
        return {};
    return kArmatureNames[value - 1];
}

void CEliminateElement::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int /*srcId*/,
                                  char* /*context*/, int /*length*/)
{
    if (srcType == EVENT_SRC_FIGHT && m_bHearing)
        HearFight(eventId);
}

void CEliminateElement::HearFight(unsigned short eventId)
{
    if (eventId == EVENT_FIGHT_OPERATION_START)
    {
        m_bOperation = false;
        board::NoteChange();
    }
    else if (eventId == EVENT_FIGHT_LOOP_END)
    {
        // The fight's state sets every count back by itself: the reset is no change it takes again.
        if (m_nEffectValue != 1)
            board::NoteEffectReset();
        m_nEffectValue = 1;
        m_bEffectValueSet = false;
        SysEffectFace();
    }
}

// The pieces on a board hear the two events through one listener that walks them, not one
// subscription each: a piece born or gone then costs two links, and a fire one call per piece
// instead of a delivery per piece. What a piece does touches only the piece, so neither the
// order among pieces nor their one place among the other listeners changes what a fire does.
class CPieceHearing final : public IEventExecuteSink
{
public:
    static CPieceHearing& Get()
    {
        static CPieceHearing hearing;
        return hearing;
    }

    void Join(CEliminateElement* piece)
    {
        piece->m_pPrevHearing = m_pTail;
        piece->m_pNextHearing = nullptr;
        (m_pTail ? m_pTail->m_pNextHearing : m_pHead) = piece;
        m_pTail = piece;
        // Subscribed on the engine of the moment, as each piece was at its Create.
        IEventEngine* events = board::FightEvents();
        if (events && events != m_pEngine)
        {
            board::SubscribeFight(this, EVENT_FIGHT_OPERATION_START, "元素取消操作点事件");
            board::SubscribeFight(this, EVENT_FIGHT_LOOP_END, "本轮回合结束");
            m_pEngine = events;
        }
    }

    void Leave(CEliminateElement* piece)
    {
        (piece->m_pPrevHearing ? piece->m_pPrevHearing->m_pNextHearing : m_pHead) = piece->m_pNextHearing;
        (piece->m_pNextHearing ? piece->m_pNextHearing->m_pPrevHearing : m_pTail) = piece->m_pPrevHearing;
        piece->m_pPrevHearing = piece->m_pNextHearing = nullptr;
        // The last piece gone (a fight's end): no listener is left behind on the engine.
        if (!m_pHead && m_pEngine)
        {
            if (board::FightEvents() == m_pEngine)
            {
                board::UnsubscribeFight(this, EVENT_FIGHT_OPERATION_START);
                board::UnsubscribeFight(this, EVENT_FIGHT_LOOP_END);
            }
            m_pEngine = nullptr;
        }
    }

    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int /*srcId*/, char* /*context*/,
                   int /*length*/) override
    {
        if (srcType != EVENT_SRC_FIGHT)
            return;
        for (CEliminateElement* piece = m_pHead; piece;)
        {
            CEliminateElement* next = piece->m_pNextHearing; // taken first: a call may end a piece
            piece->HearFight(eventId);
            piece = next;
        }
    }

private:
    CEliminateElement* m_pHead = nullptr; // in the order the pieces joined
    CEliminateElement* m_pTail = nullptr;
    IEventEngine* m_pEngine = nullptr; // subscribed on, while any piece hears
};

void CEliminateElement::SubscribeEvents()
{
    if (m_bHearing)
        return;
    m_bHearing = true;
    CPieceHearing::Get().Join(this);
}

void CEliminateElement::UnsubscribeEvents()
{
    if (!m_bHearing)
        return;
    m_bHearing = false;
    CPieceHearing::Get().Leave(this);
}

int CEliminateElement::Create(int x, int y)
{
    SubscribeEvents();
    return CElement::Create(x, y);
}

void CEliminateElement::Release()
{
    UnsubscribeEvents();
    ReleaseAllBuffs();
    FreeFace();
    FreeRootNode();
    CElement::Release();
}

void CEliminateElement::ReUsed()
{
    if (m_pArmature)
        m_pArmature->SetVisible(true);
    if (m_pRootNode)
    {
        m_pRootNode->SetVisible(true);
        m_pRootNode->SetLocalZOrder(0);
    }
    m_bOperation = false;
    SetEffectValue(1); // also notes the change
    CElement::ReUsed();
}

void CEliminateElement::Recycle()
{
    FireDied(m_nEffectValue);
    UnsubscribeEvents();
    ReleaseAllBuffs();
    if (m_pRootNode)
        m_pRootNode->SetVisible(false);
    static const std::string pool(kPoolName); // made once: the name is too long to be a small string
    CRecycle::GetRecycle(pool)->Recycle(this);
    LeaveMgr();
}

bool CEliminateElement::OnLoadFacade()
{
    // A label of a look loaded before went with that look's root node (or with FreeFace).
    m_pEffectLabel.Reset();
    m_bCountFace = false;
    const std::string name = ArmatureNameOf(m_eValue);
    if (name.empty() || !m_pRootNode)
        return false;
    m_pArmature = board::MakeArmature(name);
    if (!m_pArmature)
        return false;
    m_pRootNode->AddChild(m_pArmature);
    m_bCountFace = true;
    SysEffectFace();
    return true;
}

void CEliminateElement::SysEffectFace()
{
    if (m_nEffectValue < 2)
    {
        if (m_pEffectLabel)
            m_pEffectLabel->SetVisible(false);
        return;
    }
    // Made when a count first shows, as most pieces never show one. It still comes after the
    // armature among the root's z-0 children (the buffs' art has other z orders), so it draws
    // where it did when every piece had one from the start.
    if (!m_pEffectLabel && m_bCountFace && m_pRootNode)
    {
        m_pEffectLabel = board::MakeBitmapLabel(kCountFont, "");
        if (!m_pEffectLabel)
            return;
        m_pEffectLabel->SetPosition(20, -20);
        m_pRootNode->AddChild(m_pEffectLabel);
    }
    if (!m_pEffectLabel)
        return;
    board::SetLabelText(m_pEffectLabel, board::NumberedName("", m_nEffectValue));
    m_pEffectLabel->SetVisible(true);
}

void CEliminateElement::SetEffectValue(int count)
{
    m_nEffectValue = count;
    m_bEffectValueSet = true;
    board::NoteChange();
    SysEffectFace();
}

void CEliminateElement::FreeFace()
{
    if (m_pArmature)
    {
        m_pArmature->RemoveFromParent(true);
        m_pArmature.Reset();
    }
    if (m_pEffectLabel)
    {
        m_pEffectLabel->RemoveFromParent(true);
        m_pEffectLabel.Reset();
    }
    m_bCountFace = false;
}

void CEliminateElement::ReloadFace(eElementValue value)
{
    SetValue(value);
    FreeFace();
    if (m_pRootNode)
        OnLoadFacade();
}

void CEliminateElement::PlayMovement(const std::string& movement)
{
    if (m_pArmature)
        m_pArmature->Play(movement);
}

bool CEliminateElement::compare(CElement* other)
{
    if (!other || m_eValue == eElementValue_Balloon || other->GetValue() == eElementValue_Balloon)
        return false;
    const bool mine = HasAnyBuff();
    const bool theirs = other->HasAnyBuff();
    // The loop is skipped when neither piece has a buff, which is the cheap case. Otherwise one
    // blocking buff on either side is enough: two pieces of value 3 do not match if one of them is
    // iced.
    for (int kind = eElementBuffType_SpeiclDanSe; (mine || theirs) && kind <= eElementBuffType_DaBingDong;
         ++kind)
        if ((mine && GetBuff(kind)) || (theirs && other->GetBuff(kind)))
            return false;
    return m_eValue == other->GetValue();
}

void CEliminateElement::Destroy()
{
    // Has to precede Release, after which the object is gone.
    FireDied(m_nEffectValue);
    UnsubscribeEvents();
    Release();
}

void CEliminateElement::ExCutHp(int damage, sElementDeadReasion* reason)
{
    if (m_eValue == eElementValue_Balloon)
        return;
    // Order matters, as only the first cover found takes the hit.
    const int covers[] = {eElementBuffType_BingDong, eElementBuffType_MidBingDong,
                          eElementBuffType_DaBingDong, eElementBuffType_SuoKuang};
    for (int kind : covers)
    {
        if (CBuff* cover = GetBuff(kind))
        {
            if (IBuffFactory* factory = GetBuffFactory())
                factory->CutBuffHp(cover, damage, reason);
            // Nothing carries over to the piece: a damage of 3 on a single ice layer still leaves
            // the piece's own hit points alone. The same holds when there is no factory to cut the
            // cover.
            return;
        }
    }
    CElement::ExCutHp(damage, reason);
}

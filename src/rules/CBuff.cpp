/*
 * Gives a piece's buff its look, its effect and its end. Active puts the art on the piece; for the
 * special kinds it also makes an effect, which ShowFired later aims and turns into an animation
 * for the caller's list. Covers make no effect: CutHp takes layers off through one shared helper
 * and, at the last one, has the piece remove the buff. What Active changed on the piece is undone
 * in Close, which Release runs before deleting.
 */
#include "rules/CBuff.h"

#include "board/BoardServices.h"
#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "board/CEliminateElement.h"
#include "core/CTySerial.h"
#include "core/EventDefine.h"
#include "engine/anim/Armature.h"
#include "rules/CBuffKinds.h"
#include "rules/CEffect.h"
#include "rules/RulesCommon.h"

#include <cstring>

namespace
{

// After a cover goes, the piece moves again unless another pinning buff still holds it.
void LetPieceMove(CElement* piece)
{
    if (!piece)
        return;
    // The list includes the covers' own kinds, so the piece must no longer report the closing
    // cover here, or that cover would keep it pinned. If ice and a lock are both held, the first
    // to go leaves the piece still and the second frees it.
    for (int kind : {4, 9, 10, 11, 13})
        if (piece->GetBuff(kind))
            return;
    piece->SetIsMove(true);
}

// A hit on a cover of `layers` layers with the art `artName`: announced, then fewer layers or
// the break. Returns true when the cover broke; the caller then removes the buff.
bool CutCover(CBuff* cover, int& layers, const char* artName, int damage, sElementDeadReasion* reason)
{
    CElement* piece = cover->GetElement();
    const sCoord cell = piece ? piece->GetCoord() : sCoord{};
    sElement_HpCut record;
    // Can be negative: a hit of 3 on 1 layer reports -2. The event goes out before `layers`
    // changes, so a listener that asks the buff still reads the old count.
    record.hp = layers - damage;
    record.x = cell.x;
    record.y = cell.y;
    if (reason)
        record.reason = *reason;
    rules::FireFightEvent(EVENT_FIGHT_HP_CUT, 0, &record, static_cast<int>(sizeof record));
    // 3 layers hit for 1 leave 2 and play the movement numbered 2; 1 layer hit for 1 fails this
    // test and goes on to the break.
    if (damage < layers)
    {
        layers -= damage;
        board::NoteChange();
        if (eng::Armature* art = cover->GetArt())
            art->Play(rules::NumberedName("xueliang", layers));
        return false;
    }
    // The break plays on its own on the effect layer, so the piece is free at once.
    if (eng::Node* layer = rules::EffectLayer())
    {
        if (eng::Ptr<eng::Armature> shards = board::MakeArmature(artName))
        {
            shards->SetPosition(rules::CellCentre(cell));
            layer->AddChild(shards);
            CTySerial* serial = CTySerial::create();
            serial->PushBack(rules::MakeMovementAction(shards, "xueliang0", true));
            rules::RunAuto(serial, nullptr);
        }
    }
    return true;
}

} // namespace

CBuff::~CBuff()
{
    if (m_pEffect)
        m_pEffect->Release();
}

bool CBuff::Create(CElement* piece, int source)
{
    m_pElement = piece;
    m_nSource = source;
    m_pArt = nullptr;
    m_pEffect = nullptr;
    m_bUsed = false;
    return true;
}

void CBuff::Release()
{
    // Close has to run here and not in the destructor, where the virtual call would no longer
    // reach the derived class's cleanup.
    Close();
    delete this;
}

void CBuff::Active() {}

void CBuff::Close()
{
    // Also for specials: a pooled piece is shown again later and must not keep the old art.
    RemoveArt();
}

void CBuff::ShowFired(int colour, std::vector<CTyAction*>* actions)
{
    // Set ahead of the early return, so a special that fires without an effect or a list still
    // counts as spent.
    m_bUsed = true;
    board::NoteChange();
    CancelTips(false);
    if (!m_pElement || !m_pEffect || !actions)
        return;
    m_pEffect->Aim(colour);
    if (CTyAction* action = m_pEffect->GetAction())
        actions->push_back(action);
}

bool CBuff::HasLook() const
{
    return m_pElement && m_pEffect && rules::EffectLayer();
}

void CBuff::SetIsUsed(bool used)
{
    m_bUsed = used;
    board::NoteChange();
}

void CBuff::CancelTips(bool show)
{
    if (m_pArt)
        m_pArt->SetVisible(show);
}

void CBuff::ShowArt(const char* name, const char* movement, int zOrder)
{
    eng::Node* root = m_pElement ? m_pElement->GetRootNode() : nullptr;
    if (!root)
        return;
    m_pArt = board::MakeArmature(name);
    if (!m_pArt)
        return;
    root->AddChild(m_pArt, zOrder);
    m_pArt->Play(movement);
}

void CBuff::RemoveArt()
{
    if (m_pArt)
    {
        m_pArt->RemoveFromParent(true);
        m_pArt = nullptr;
    }
}

void CBuff::FireActive()
{
    const sCoord cell = m_pElement ? m_pElement->GetCoord() : sCoord{};
    int data[4] = {m_nType, m_nSource, cell.x, cell.y};
    rules::FireFightEvent(EVENT_FIGHT_BUFF_ACTIVE, 0, data, static_cast<int>(sizeof data));
}

namespace
{

template <class TEffect, class... TArgs> CEffect* MakeEffect(CElement* piece, TArgs... args)
{
    TEffect* effect = new TEffect();
    effect->Create(piece, args...);
    return effect;
}

} // namespace

void CBuff_Heng::Active()
{
    ShowArt("UI_xiaochu_hengxiao2", "play", 10);
    // The two numbers are the reach for the row and for the column: 1, 0 here, 0, 1 for the column
    // kind, 1, 1 for the cross and 2, 2 for the three-line kind. FireActive comes last, so
    // listeners find art and effect in place.
    m_pEffect = MakeEffect<CHengZongEffect>(m_pElement, 1, 0);
    FireActive();
}

void CBuff_Zong::Active()
{
    ShowArt("UI_xiaochu_zongxiao2", "play", 10);
    m_pEffect = MakeEffect<CHengZongEffect>(m_pElement, 0, 1);
    FireActive();
}

void CBuff_Shizi::Active()
{
    m_pEffect = MakeEffect<CHengZongEffect>(m_pElement, 1, 1);
    FireActive();
}

void CBuff_Shizi::ShowFired(int colour, std::vector<CTyAction*>* actions)
{
    // Tested before the base call sets the used flag, so the sound plays on the first firing and
    // not on a repeat.
    if (!IsUsed())
        rules::PlayEffect("Buff_Shizi");
    CBuff::ShowFired(colour, actions);
}

void CBuff_SanZongSanLie::Active()
{
    m_pEffect = MakeEffect<CHengZongEffect>(m_pElement, 2, 2);
}

void CBuff_BaoZha::Active()
{
    ShowArt("UI_xiaochu_baozhaxiao", "play", -1);
    m_pEffect = MakeEffect<CBaoZhaEffect>(m_pElement, 2);
    FireActive();
}

void CBuff_DaBaoZha::Active()
{
    m_pEffect = MakeEffect<CBaoZhaEffect>(m_pElement, 3);
}

void CBuff_SpeiclDanSe::Active()
{
    ShowArt("UI_xiaochu_tesu", "play", 10);
    // The bomb's art stands in for the piece's own armature, which Close shows again; a piece of
    // another class has nothing hidden.
    if (auto* piece = dynamic_cast<CEliminateElement*>(m_pElement))
        if (eng::Armature* own = piece->GetAmatureNode())
            own->SetVisible(false);
    m_pEffect = MakeEffect<CSpecilDanseEffect>(m_pElement);
    FireActive();
}

void CBuff_SpeiclDanSe::Close()
{
    if (auto* piece = dynamic_cast<CEliminateElement*>(m_pElement))
        if (eng::Armature* own = piece->GetAmatureNode())
            own->SetVisible(true);
    CBuff::Close();
}

void CBuff_BingDong::Active()
{
    ShowArt("UI_xiaochu_bingkua", rules::NumberedName("nomal", m_nLayers).c_str(), 10);
    board::SubscribeFight(this, EVENT_FIGHT_ELEMENT_ELIMINATED, "元素消亡");
    m_bSubscribed = true;
}

void CBuff_BingDong::Close()
{
    // False when Active never ran or Close already did, so the subscription is dropped once. The
    // cleared event below goes out on every close, even when no hit broke the ice.
    if (m_bSubscribed)
    {
        board::UnsubscribeFight(this, EVENT_FIGHT_ELEMENT_ELIMINATED);
        m_bSubscribed = false;
    }
    RemoveArt();
    rules::FireFightEvent(EVENT_FIGHT_FROZEN_CLEARED, 0, nullptr, 0);
    LetPieceMove(m_pElement);
}

void CBuff_BingDong::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int /*srcId*/,
                               char* context, int length)
{
    if (eventId != EVENT_FIGHT_ELEMENT_ELIMINATED || srcType != EVENT_SRC_FIGHT || !context ||
        length < static_cast<int>(sizeof(sElement_Dead)) || !m_pElement)
        return;
    sElement_Dead dead;
    std::memcpy(&dead, context, sizeof dead);
    const sCoord cell = m_pElement->GetCoord();
    const int dx = dead.x - cell.x;
    const int dy = dead.y - cell.y;
    // The distance is |dx| + |dy|: for ice at (3, 4) a piece cleared at (4, 4) gives 1 and hits,
    // while (4, 5) gives 2 and the ice's own cell 0, both ignored.
    if (dead.elementClass != eElementClass_Eliminate || (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy) != 1)
        return;
    sElementDeadReasion reason;
    reason.kind = eElementDead_Match;
    reason.pointX = static_cast<float>(dead.x);
    reason.pointY = static_cast<float>(dead.y);
    CutHp(1, &reason); // may delete this buff
}

void CBuff_BingDong::CutHp(int damage, sElementDeadReasion* reason)
{
    if (CutCover(this, m_nLayers, "UI_xiaochu_bingkua", damage, reason) && m_pElement)
        m_pElement->RemoveBuff(m_nType); // deletes this buff
}

void CBuff_SuoKuang::Active()
{
    ShowArt("UI_xiaochu_suo", "cName", 10);
}

void CBuff_SuoKuang::Close()
{
    RemoveArt();
    LetPieceMove(m_pElement);
}

void CBuff_SuoKuang::CutHp(int damage, sElementDeadReasion* reason)
{
    // With a single layer, any damage of 1 or more opens the lock on the first hit.
    if (CutCover(this, m_nLayers, "UI_xiaochu_suo", damage, reason) && m_pElement)
        m_pElement->RemoveBuff(m_nType); // deletes this buff
}

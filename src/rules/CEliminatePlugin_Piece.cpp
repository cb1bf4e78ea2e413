/*
 * Plays one tap on a Fuben stage: functions of the rules core change the fight's board state and
 * write events, and the methods here carry those events over to the elements. OnLaunch applies the
 * tap, announces the eliminated pieces, recolours, and lets OnDeadOver settle the board, after the
 * animation tree or at once when settled. m_events is cleared and refilled by each of these rules
 * calls, so its events must be used before the next one. m_tap lives through the whole launch
 * because SettleTap needs it, and m_newSpecials owns the pieces made until they are inserted or
 * released.
 */
#include "rules/CEliminatePlugin_Piece.h"

#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "board/CFubenElement.h"
#include "board/CFubenZhadanElement.h"
#include "board/CGiftElement.h"
#include "config/CGameDataCenter.h"
#include "config/CStringUtil.h"
#include "config/IFubenBaoLoader.h"
#include "config/IFubenGiftLoader.h"
#include "core/CTyParallel.h"
#include "core/EventDefine.h"
#include "engine/anim/Armature.h"
#include "engine/base/Rand48.h"
#include "engine/base/Settle.h"
#include "rules/IFightHost.h"
#include "rules/RulesCommon.h"
#include "rules/core/BoardCapture.h"

#include <cstdlib>
#include <string>

using rules::core::eRulesEvent;
using rules::core::sRulesEvent;

namespace
{

constexpr int kComboProp = 10; // PROP_FUBEN_COMBO

int Combo()
{
    IFightHost* host = GetFightHost();
    return host ? host->GetNumProp(kComboProp) : 0;
}

void SetCombo(int value)
{
    if (IFightHost* host = GetFightHost())
        host->SetNumProp(kComboProp, value, true);
}

// Null for a null element or a class without an armature known here, so callers must check the
// result or pass it to PlayThenNormal, which accepts null.
eng::Armature* ArmatureOf(CElement* e)
{
    if (!e)
        return nullptr;
    if (e->GetClass() == eElementClass_Fuben)
        return static_cast<CFubenElement*>(e)->GetAmatureNode();
    if (auto* other = dynamic_cast<CEliminateElement*>(e))
        return other->GetAmatureNode();
    return nullptr;
}

// Plays the movement, then "normal" once it has completed.
void PlayThenNormal(eng::Armature* armature, const char* movement)
{
    if (!armature)
        return;
    // Set before Play, so a completion reported from inside Play is not missed.
    armature->SetMovementCallback(
        [](eng::Armature* a, eng::MovementEvent type, const std::string& name)
        {
            if (type != eng::MovementEvent::Complete || name == "normal")
                return;
            // Taken off before "normal" starts, so the callback serves one movement and does not
            // hear the idle one.
            a->SetMovementCallback({});
            a->Play("normal");
        });
    // A movement that did not start would never complete, so the piece goes to "normal" directly.
    if (!armature->Play(movement))
    {
        armature->SetMovementCallback({});
        armature->Play("normal");
    }
}

// The element the event speaks of, where the state says it stands.
CElement* ElementOf(CElementMgr* mgr, const rules::core::sBoardState& state, const sRulesEvent& e)
{
    // The id check matters because the cell may hold another piece than the event means; the
    // result is then null and the callers skip the event.
    CElement* element = mgr ? mgr->GetNode(state.Coord(e.cell)) : nullptr;
    return element && element->GetID() == e.id ? element : nullptr;
}

// Placed on its cell with the slant the rules drew for it, without drawing it again.
void CreateDrawn(CElement* e, sCoord cell, bool slant)
{
    // The rules draw from this same generator. Putting the copy back after Create keeps later
    // draws, such as the recolouring, independent of what Create took from it.
    const eng::Rand48 drawn = eng::GlobalRandom();
    e->Create(cell.x, cell.y);
    eng::GlobalRandom() = drawn;
    e->SetSlant(slant);
}

} // namespace

CEliminatePlugin_Piece::CEliminatePlugin_Piece() : m_pAlive(std::make_shared<bool>(true)) {}

CEliminatePlugin_Piece::~CEliminatePlugin_Piece()
{
    ReleaseNewSpecials();
    // Still set only if a tree was built and never handed to RunAuto.
    if (m_pPending)
        m_pPending->Release();
}

bool CEliminatePlugin_Piece::Init(void*, int)
{
    return true;
}

// The flag falls before the base release, since others may still hold references: the tree's
// callback has only a weak_ptr to it and does nothing once it is false or gone.
void CEliminatePlugin_Piece::Release()
{
    *m_pAlive = false;
    CEliminatePlugin::Release();
}

void CEliminatePlugin_Piece::OnLaunch()
{
    // The order is fixed: this call fills m_tap and m_events, OnEffectLogic reads the Eliminated
    // events, and the recolouring then clears them.
    OnExElininate();
    OnEffectLogic();
    // Recoloured before the tree runs: with instant content the tree may end the run inside
    // the hand-over, and the fill that follows must see the recoloured board.
    RandomChengElemeng();
    // Without a hit OnEffectLogic has already ended the run, so OnDeadOver must not end it again.
    if (!m_tap.hit || !rules::PieceMgr())
        return;
    // Settled, nobody sees the pieces vanish: the dead leave at once.
    if (eng::Settle::IsOn())
    {
        OnDeadOver();
        return;
    }
    if (ITyAction* tree = m_pPending)
    {
        // Cleared before the hand-over, because the tree may finish inside RunAuto and must not be
        // released here a second time.
        m_pPending = nullptr;
        std::weak_ptr<bool> alive = m_pAlive;
        rules::RunAuto(tree,
                       [this, alive](void*)
                       {
                           if (auto flag = alive.lock(); flag && *flag)
                               OnDeadOver();
                       });
    }
}

void CEliminatePlugin_Piece::OnLaunchEnd(bool)
{
    ReleaseNewSpecials();
    if (CElementMgr* mgr = rules::PieceMgr())
    {
        // The changed flags were set by the Hit events. Ids are collected first and looked up one
        // by one, so an id without an element is skipped.
        std::vector<int> ids;
        mgr->GetAllNode(ids);
        for (int id : ids)
            if (CElement* e = mgr->GetNode(id); e && e->IsChange())
                e->SetChange(false);
    }
}

void CEliminatePlugin_Piece::ReleaseNewSpecials()
{
    // Swapped out first, so the member is already empty while the elements are released.
    std::vector<CEliminateElement*> specials;
    specials.swap(m_newSpecials);
    for (CEliminateElement* e : specials)
        e->Release();
}

void CEliminatePlugin_Piece::OnExElininate()
{
    ReleaseNewSpecials();
    m_tap = {};
    m_events.Clear();
    CElementMgr* mgr = rules::PieceMgr();
    if (!mgr)
        return;
    // Kept for the launch: the reward index in a PieceMade event counts within the gift row of
    // this combo, and AddSpecilElem must look up the same row.
    m_combo = Combo();
    rules::core::sBoardState& state = rules::core::FightBoard();
    m_tap = rules::core::TapGroup(state, SettingsAt(m_combo), eng::GlobalRandom(), m_events);
    for (const sRulesEvent& e : m_events)
    {
        CElement* element = ElementOf(mgr, state, e);
        switch (e.type)
        {
        // For a gift, e.value is its colour and e.param the index of its reward text in the row.
        case eRulesEvent::PieceMade:
            if (e.kind == eElementClass_FubenZhadan)
                AddZhaDan(state.Coord(e.cell));
            else
                AddSpecilElem(state.Coord(e.cell), e.value, e.param);
            break;
        case eRulesEvent::Hit:
            if (element)
            {
                element->SetChange(true);
                // The rules have already worked out the remaining hp, so it is set, not
                // subtracted.
                element->SetHp(e.value);
                element->SetDeadReasion(e.reason);
            }
            break;
        case eRulesEvent::Exploded:
            CFubenZhadanElement::PlayBlast(state.Coord(e.cell));
            break;
        case eRulesEvent::Shaken:
            if (element && element->GetClass() == eElementClass_Gift)
                PlayThenNormal(ArmatureOf(element), "wuxiao");
            else if (eng::Armature* armature = ArmatureOf(element))
                armature->Play("wuxiao");
            break;
        default:
            break;
        }
    }
    rules::core::MarkFightBoardApplied();
    // A tap on a piece of too small a group breaks the combo here; OnEffectLogic also breaks it
    // when nothing was hit.
    if (m_tap.tapped != rules::core::kNoCell && m_tap.group < rules::core::kTapMinGroup)
        SetCombo(0);
}

// "5=20" is cut at '=' into 5 and 20, giving goods 5 and amount 20. "5" ends with one number, "5="
// has an empty part and "5=20=1" a third one, so all three fail. On failure goods and amount stay
// untouched.
bool CEliminatePlugin_Piece::ParseReward(const std::string& text, int& goods, int& amount)
{
    // Exactly "goods=amount" of two whole numbers; anything else gives no gift.
    int values[2] = {0, 0};
    int count = 0;
    size_t start = 0;
    while (true)
    {
        const size_t eq = text.find('=', start);
        std::string part = text.substr(start, eq == std::string::npos ? std::string::npos : eq - start);
        CStringUtil::rightTrim(CStringUtil::leftTrim(part));
        char* end = nullptr;
        const long value = std::strtol(part.c_str(), &end, 10);
        // A character left after the number, as in "5x", rejects the whole text.
        if (part.empty() || (end && *end != '\0') || count == 2)
            return false;
        values[count++] = static_cast<int>(value);
        if (eq == std::string::npos)
            break;
        start = eq + 1;
    }
    if (count != 2)
        return false;
    goods = values[0];
    amount = values[1];
    return true;
}

rules::core::sTapSettings CEliminatePlugin_Piece::SettingsAt(int combo)
{
    rules::core::sTapSettings settings;
    combo = combo < 0 ? 0 : combo; // the combo's masked copy holds no negative value
    CGameDataCenter* data = GetGameDataCenter();
    if (IFubenBaoLoader* bombs = data ? data->GetFubenBaoLoader() : nullptr)
        settings.bomb = bombs->IsZhaDan(combo);
    IFubenGiftLoader* gifts = data ? data->GetFubenGiftLoader() : nullptr;
    if (const sFubenGiftConfig* row = gifts ? gifts->GetLianjiRow(combo) : nullptr)
    {
        // Counts unreadable rewards too, so indexes match the table; giftValid marks the readable
        // ones. For "5=20", "bad", "7=1" the count is 3 and bits 0 and 2 are set. The mask has 64
        // bits, so later rewards get none.
        settings.giftChoices = static_cast<int>(row->rewardList.size());
        for (size_t i = 0; i < row->rewardList.size() && i < 64; ++i)
        {
            int goods = 0, amount = 0;
            if (ParseReward(row->rewardList[i], goods, amount))
                settings.giftValid |= uint64_t{1} << i;
        }
    }
    return settings;
}

void CEliminatePlugin_Piece::AddZhaDan(sCoord cell)
{
    CElementMgr* mgr = rules::PieceMgr();
    auto* bomb = new CFubenZhadanElement();
    // Create comes before SetValue and LoadFacade, and the armature is asked for after the facade
    // is loaded. The bomb is not in the manager yet: the tapped piece holds the cell until
    // OnDeadOver.
    CreateDrawn(bomb, cell, m_tap.made.slant != 0);
    bomb->SetValue(eElementValue_None);
    bomb->LoadFacade(mgr ? mgr->GetLayer() : nullptr);
    bomb->SysFacadeCrood();
    m_newSpecials.push_back(bomb);
    PlayThenNormal(bomb->GetAmatureNode(), "chusheng");
}

void CEliminatePlugin_Piece::AddSpecilElem(sCoord cell, int value, int reward)
{
    CGameDataCenter* data = GetGameDataCenter();
    IFubenGiftLoader* gifts = data ? data->GetFubenGiftLoader() : nullptr;
    const sFubenGiftConfig* row = gifts ? gifts->GetLianjiRow(m_combo < 0 ? 0 : m_combo) : nullptr;
    int goods = 0, amount = 0;
    // The index and the text are checked again before anything is allocated; if either fails, no
    // element is made.
    if (!row || reward < 0 || reward >= static_cast<int>(row->rewardList.size()) ||
        !ParseReward(row->rewardList[static_cast<size_t>(reward)], goods, amount))
        return;
    CElementMgr* mgr = rules::PieceMgr();
    auto* gift = new CGiftElement();
    CreateDrawn(gift, cell, m_tap.made.slant != 0);
    gift->SetValue(static_cast<eElementValue>(value));
    gift->SetRewardId(goods, amount);
    gift->SetRewardLevel(row->number);
    gift->LoadFacade(mgr ? mgr->GetLayer() : nullptr);
    gift->SysFacadeCrood();
    m_newSpecials.push_back(gift);
    PlayThenNormal(gift->GetAmatureNode(), "chusheng");
}

void CEliminatePlugin_Piece::OnEffectLogic()
{
    CElementMgr* mgr = rules::PieceMgr();
    // The run ends here with false, yet OnLaunch goes on to recolour a piece afterwards.
    if (!m_tap.hit || !mgr)
    {
        LaucnEnd(false);
        SetCombo(0);
        return;
    }
    const rules::core::sBoardState& state = rules::core::FightBoard();
    // When settled no tree is built, but the events below are still fired.
    CTyParallel* all = eng::Settle::IsOn() ? nullptr : CTyParallel::create();
    for (const sRulesEvent& e : m_events)
    {
        if (e.type != eRulesEvent::Eliminated)
            continue;
        CElement* element = ElementOf(mgr, state, e);
        if (!element)
            continue;
        if (eng::Armature* armature = all ? ArmatureOf(element) : nullptr)
            if (CTyAction* action = rules::MakeMovementAction(armature, "xiaoshi", false))
                all->PushBack(action);
        // Taken while the element still stands on the board; it is destroyed only in OnDeadOver.
        sElement_Dead record = element->MakeDeadRecord(1);
        rules::FireFightEvent(EVENT_FIGHT_ELEMENT_ELIMINATED, 0, &record, static_cast<int>(sizeof record));
        if (element->GetClass() == eElementClass_Gift)
        {
            auto* gift = static_cast<CGiftElement*>(element);
            // Listeners get plain ints by position: x, y, value, class, reward id, reward number.
            // Changing the order changes the event's format.
            int opened[6] = {record.x, record.y, record.value, record.elementClass, gift->GetRewardId(),
                             gift->GetRewardNum()};
            rules::FireFightEvent(EVENT_FIGHT_GIFT_OPENED, 0, opened, static_cast<int>(sizeof opened));
        }
    }
    // A tree left from an earlier launch is released before its pointer is overwritten.
    if (m_pPending)
        m_pPending->Release();
    m_pPending = all;
}

void CEliminatePlugin_Piece::OnDeadOver()
{
    if (CElementMgr* mgr = rules::PieceMgr())
    {
        rules::core::sBoardState& state = rules::core::FightBoard();
        // By now the list holds the recolouring's events, which are already applied.
        m_events.Clear();
        rules::core::SettleTap(state, m_tap, m_events);
        std::vector<CEliminateElement*> specials;
        specials.swap(m_newSpecials);
        for (const sRulesEvent& e : m_events)
        {
            // Each event is applied in the order SettleTap wrote it, so a Died that precedes
            // PiecePlaced frees the cell for the new piece.
            if (e.type == eRulesEvent::Died)
            {
                if (CElement* element = ElementOf(mgr, state, e))
                    element->Destroy();
            }
            else if (e.type == eRulesEvent::PiecePlaced)
            {
                // A cell still taken (nothing died there) cannot hold the new piece.
                for (CEliminateElement* made : specials)
                    if (made->InsertToMgr(mgr) == 0)
                        made->Release();
                // Inserted pieces now belong to the manager and refused ones are released, so the
                // loop below must not see them again.
                specials.clear();
            }
        }
        // Reached with pieces left only when the rules placed none.
        for (CEliminateElement* made : specials)
            made->Release();
        rules::core::MarkFightBoardApplied();
    }
    if (IFightHost* host = GetFightHost())
        host->AddNumProp(kComboProp, 1, true);
    // Last, so the board is settled and the combo raised before whatever follows the run reads
    // them.
    LaucnEnd(true);
}

void CEliminatePlugin_Piece::RandomChengElemeng()
{
    CElementMgr* mgr = rules::PieceMgr();
    if (!mgr)
        return;
    // Taken again when the hand-over of a tap that cleared nothing has changed the board.
    rules::core::sBoardState& state = rules::core::FightBoard();
    rules::core::CRulesEvents& events = m_events;
    events.Clear();
    // Draws from the global generator after the tap has, so moving this step would change the
    // random sequence.
    rules::core::RecolourBesideGroup(state, eng::GlobalRandom(), events);
    for (const sRulesEvent& e : events)
        if (e.type == eRulesEvent::Recoloured)
            if (CElement* element = ElementOf(mgr, state, e))
            {
                const auto colour = static_cast<eElementValue>(e.value);
                // Only these two classes have their face reloaded; an element of another class is
                // left as it is.
                if (element->GetClass() == eElementClass_Fuben)
                    static_cast<CFubenElement*>(element)->ReloadFace(colour);
                else if (element->GetClass() == eElementClass_Gift)
                    static_cast<CGiftElement*>(element)->ReloadFace(colour);
            }
    rules::core::MarkFightBoardApplied();
}

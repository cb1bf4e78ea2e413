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
#include "core/inte.h"
#include "engine/anim/Armature.h"
#include "rules/CMathEliminate.h"
#include "rules/CMathUtil.h"
#include "rules/IFightHost.h"
#include "rules/RulesCommon.h"

#include <cstdlib>
#include <map>
#include <string>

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

bool IsTappable(const CElement* e)
{
    return e && (e->GetClass() == eElementClass_Fuben || e->GetClass() == eElementClass_Gift);
}

bool IsTapped(CElement* e)
{
    if (!e)
        return false;
    if (e->GetClass() == eElementClass_Fuben)
        if (auto* piece = dynamic_cast<CFubenElement*>(e))
            return piece->IsOperation();
    if (e->GetClass() == eElementClass_Gift)
        if (auto* gift = dynamic_cast<CGiftElement*>(e))
            return gift->IsOperation();
    return false;
}

eng::Armature* ArmatureOf(CElement* e)
{
    if (!e)
        return nullptr;
    if (auto* piece = dynamic_cast<CFubenElement*>(e))
        return piece->GetAmatureNode();
    if (auto* other = dynamic_cast<CEliminateElement*>(e))
        return other->GetAmatureNode();
    return nullptr;
}

// Plays the movement, then "normal" once it has completed.
void PlayThenNormal(eng::Armature* armature, const char* movement)
{
    if (!armature)
        return;
    armature->SetMovementCallback(
        [](eng::Armature* a, eng::MovementEvent type, const std::string& name)
        {
            if (type != eng::MovementEvent::Complete || name == "normal")
                return;
            a->SetMovementCallback({});
            a->Play("normal");
        });
    if (!armature->Play(movement))
    {
        armature->SetMovementCallback({});
        armature->Play("normal");
    }
}

void Recolour(CElement* e, eElementValue colour)
{
    if (auto* piece = dynamic_cast<CFubenElement*>(e))
        piece->ReloadFace(colour);
    else if (auto* gift = dynamic_cast<CGiftElement*>(e))
        gift->ReloadFace(colour);
}

std::vector<CElement*> GroupOf(CElementMgr* mgr, CElement* seed)
{
    std::vector<CElement*> group;
    std::map<CElement*, bool> visited;
    CMathEliminate::FileCloseToNode(mgr, seed, seed, group, visited);
    return group;
}

sElementDeadReasion TapReason(CElement* e)
{
    sElementDeadReasion reason;
    reason.kind = eElementDead_Match;
    reason.param = 0;
    reason.pointX = static_cast<float>(e->GetCoord().x);
    reason.pointY = static_cast<float>(e->GetCoord().y);
    return reason;
}

} // namespace

CEliminatePlugin_Piece::CEliminatePlugin_Piece() : m_pAlive(std::make_shared<bool>(true)) {}

CEliminatePlugin_Piece::~CEliminatePlugin_Piece()
{
    ReleaseNewSpecials();
    if (m_pPending)
        m_pPending->Release();
}

bool CEliminatePlugin_Piece::Init(void*, int)
{
    return true;
}

void CEliminatePlugin_Piece::Release()
{
    *m_pAlive = false;
    CEliminatePlugin::Release();
}

void CEliminatePlugin_Piece::OnLaunch()
{
    OnExElininate();
    OnEffectLogic();
    // Recoloured before the tree runs: with instant content the tree may end the run inside
    // the hand-over, and the fill that follows must see the recoloured board.
    RandomChengElemeng();
    if (ITyAction* tree = m_pPending)
    {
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
        std::vector<int> ids;
        mgr->GetAllNode(ids);
        for (int id : ids)
            if (CElement* e = mgr->GetNode(id))
                e->SetChange(false);
    }
}

void CEliminatePlugin_Piece::ReleaseNewSpecials()
{
    std::vector<CEliminateElement*> specials;
    specials.swap(m_newSpecials);
    for (CEliminateElement* e : specials)
        e->Release();
}

void CEliminatePlugin_Piece::OnExElininate()
{
    ReleaseNewSpecials();
    CElementMgr* mgr = rules::PieceMgr();
    if (!mgr)
        return;
    std::vector<int> ids;
    mgr->GetAllNode(ids);
    CElement* tapped = nullptr;
    for (int id : ids)
    {
        CElement* e = mgr->GetNode(id);
        if (IsTappable(e) && IsTapped(e))
        {
            tapped = e;
            break;
        }
    }
    if (!tapped)
        return;
    std::vector<CElement*> group = GroupOf(mgr, tapped);
    if (group.size() >= 3)
    {
        if (!AddZhaDan(group) && group.size() >= 5)
            AddSpecilElem(group);
        for (CElement* e : group)
        {
            sElementDeadReasion reason = TapReason(e);
            e->ExCutHp(1, &reason);
        }
        return;
    }
    for (CElement* e : group)
    {
        eng::Armature* armature = ArmatureOf(e);
        if (e->GetClass() == eElementClass_Gift)
            PlayThenNormal(armature, "wuxiao");
        else if (armature)
            armature->Play("wuxiao");
    }
    SetCombo(0);
}

CElement* CEliminatePlugin_Piece::PlaceOf(const std::vector<CElement*>& group, bool colourOnly)
{
    for (CElement* e : group)
        if (IsTapped(e) && (!colourOnly || e->GetValue() != eElementValue_None))
            return e;
    if (group.empty())
        return nullptr;
    return group[static_cast<size_t>(CMathUtil::GetRandomInt(0, static_cast<int>(group.size()) - 1))];
}

bool CEliminatePlugin_Piece::AddZhaDan(const std::vector<CElement*>& group)
{
    inte combo(Combo());
    CGameDataCenter* data = GetGameDataCenter();
    IFubenBaoLoader* bombs = data ? data->GetFubenBaoLoader() : nullptr;
    CElementMgr* mgr = rules::PieceMgr();
    if (!bombs || !mgr || !bombs->IsZhaDan(combo.GetNum()))
        return false;
    CElement* place = PlaceOf(group, false);
    if (!place)
        return false;
    auto* bomb = new CFubenZhadanElement();
    bomb->Create(place->GetCoord().x, place->GetCoord().y);
    bomb->SetValue(eElementValue_None);
    bomb->LoadFacade(mgr->GetLayer());
    bomb->SysFacadeCrood();
    m_newSpecials.push_back(bomb);
    PlayThenNormal(bomb->GetAmatureNode(), "chusheng");
    return true;
}

void CEliminatePlugin_Piece::AddSpecilElem(const std::vector<CElement*>& group)
{
    CGameDataCenter* data = GetGameDataCenter();
    IFubenGiftLoader* gifts = data ? data->GetFubenGiftLoader() : nullptr;
    CElementMgr* mgr = rules::PieceMgr();
    CElement* place = PlaceOf(group, true);
    if (!gifts || !mgr || !place)
        return;
    inte combo(Combo());
    std::string text;
    const int level = gifts->GetLianjiReward(combo.GetNum(), text);
    int goods = 0, amount = 0;
    if (!ParseReward(text, goods, amount))
        return;
    auto* gift = new CGiftElement();
    gift->Create(place->GetCoord().x, place->GetCoord().y);
    gift->SetValue(place->GetValue());
    gift->SetRewardId(goods, amount);
    gift->SetRewardLevel(level);
    gift->LoadFacade(mgr->GetLayer());
    gift->SysFacadeCrood();
    m_newSpecials.push_back(gift);
    PlayThenNormal(gift->GetAmatureNode(), "chusheng");
}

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
    combo = combo < 0 ? 0 : combo; // as the masked copy reads it
    CGameDataCenter* data = GetGameDataCenter();
    if (IFubenBaoLoader* bombs = data ? data->GetFubenBaoLoader() : nullptr)
        settings.bomb = bombs->IsZhaDan(combo);
    IFubenGiftLoader* gifts = data ? data->GetFubenGiftLoader() : nullptr;
    settings.giftTable = gifts != nullptr;
    if (const sFubenGiftConfig* row = gifts ? gifts->GetLianjiRow(combo) : nullptr)
    {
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

void CEliminatePlugin_Piece::OnEffectLogic()
{
    CElementMgr* mgr = rules::PieceMgr();
    std::vector<int> ids;
    if (mgr)
        mgr->GetAllNode(ids);
    std::vector<CElement*> changed;
    for (int id : ids)
        if (CElement* e = mgr->GetNode(id); e && e->IsChange())
            changed.push_back(e);
    if (changed.empty())
    {
        LaucnEnd(false);
        SetCombo(0);
        return;
    }
    CTyParallel* all = CTyParallel::create();
    for (CElement* e : changed)
    {
        if (eng::Armature* armature = ArmatureOf(e))
            if (CTyAction* action = rules::MakeMovementAction(armature, "xiaoshi", false))
                all->PushBack(action);
        sElement_Dead record = e->MakeDeadRecord(1);
        rules::FireFightEvent(EVENT_FIGHT_ELEMENT_ELIMINATED, 0, &record, static_cast<int>(sizeof record));
        if (e->GetClass() == eElementClass_Gift)
            if (auto* gift = dynamic_cast<CGiftElement*>(e))
            {
                int opened[6] = {e->GetCoord().x, e->GetCoord().y,     e->GetValue(),
                                 e->GetClass(),   gift->GetRewardId(), gift->GetRewardNum()};
                rules::FireFightEvent(EVENT_FIGHT_GIFT_OPENED, 0, opened, static_cast<int>(sizeof opened));
            }
    }
    if (m_pPending)
        m_pPending->Release();
    m_pPending = all;
}

void CEliminatePlugin_Piece::OnDeadOver()
{
    if (CElementMgr* mgr = rules::PieceMgr())
    {
        std::vector<int> ids;
        mgr->GetAllNode(ids);
        for (int id : ids)
            if (CElement* e = mgr->GetNode(id); e && e->GetHp() < 1)
                e->Destroy();
        std::vector<CEliminateElement*> specials;
        specials.swap(m_newSpecials);
        for (CEliminateElement* e : specials)
        {
            // A cell still taken (nothing died there) cannot hold the new piece.
            if (e->InsertToMgr(mgr) == 0)
                e->Release();
        }
    }
    if (IFightHost* host = GetFightHost())
        host->AddNumProp(kComboProp, 1, true);
    LaucnEnd(true);
}

void CEliminatePlugin_Piece::RandomChengElemeng()
{
    CElementMgr* mgr = rules::PieceMgr();
    if (!mgr)
        return;
    std::vector<int> ids;
    mgr->GetAllNode(ids);
    std::vector<std::vector<CElement*>> groups;
    for (int id : ids)
    {
        CElement* e = mgr->GetNode(id);
        if (!e)
            continue;
        std::vector<CElement*> group = GroupOf(mgr, e);
        if (group.size() >= 2)
            groups.push_back(std::move(group));
    }
    if (groups.empty())
        return;
    const std::vector<CElement*>& group =
        groups[static_cast<size_t>(CMathUtil::GetRandomInt(0, static_cast<int>(groups.size()) - 1))];
    for (CElement* member : group)
    {
        if (member->GetValue() == eElementValue_None)
            continue;
        const sCoord c = member->GetCoord();
        const sCoord around[] = {{c.x, c.y + 1}, {c.x, c.y - 1}, {c.x - 1, c.y}, {c.x + 1, c.y}};
        for (const sCoord& cell : around)
        {
            CElement* next = mgr->GetNode(cell.x, cell.y);
            if (IsTappable(next) && !IsTapped(next) && next->GetValue() != member->GetValue() &&
                next->GetHp() > 0)
            {
                Recolour(next, member->GetValue());
                return;
            }
        }
        return;
    }
}

#include "rules/CFillPlugin.h"

#include "board/CBalloonElement.h"
#include "board/CBoardLoader.h"
#include "board/CCoordTransform.h"
#include "board/CElementMgr.h"
#include "board/CEliminateElement.h"
#include "board/CMapElement.h"
#include "board/CPathCulElement.h"
#include "board/CRecycle.h"
#include "config/FightData.h"
#include "core/CArmatureAction.h"
#include "core/CMoveToAction.h"
#include "core/CTyDalayTime.h"
#include "core/CTyParallel.h"
#include "core/IClientGlobal.h"
#include "core/ITrusteeshipEngine.h"
#include "engine/anim/Armature.h"
#include "engine/base/ContentMode.h"
#include "engine/base/Rand48.h"
#include "engine/base/Settle.h"
#include "engine/widget/Widget.h"
#include "rules/CFightUnit.h"
#include "rules/CMathUtil.h"
#include "rules/IFightHost.h"
#include "rules/IFillHost.h"
#include "rules/RulesCommon.h"
#include "rules/core/BoardCapture.h"

#include <algorithm>
#include <string>

namespace
{

constexpr float kFallSpeed = 1000.0f; // points per second
constexpr float kArriveDelay = 0.06f; // seconds after a piece lands
constexpr int kDownChannel = 1;       // the pieces' "down" movements
constexpr int kFirstBornCode = eElementCode_FirstColour;
constexpr int kLastBornCode = eElementCode_LastColour;

bool HasAnyBuff(const CElement* e)
{
    std::vector<CBuff*> buffs;
    e->GetAllBuff(buffs);
    return !buffs.empty();
}

// Both cells hold pieces that match each other, and the first matches `piece`.
bool PairLinesUpWith(CElementMgr* mgr, CElement* piece, sCoord first, sCoord second)
{
    CElement* a = mgr->GetNode(first);
    CElement* b = mgr->GetNode(second);
    return a && b && a->compare(b) && a->compare(piece);
}

// The props taken into a level, in the order they are applied.
enum eTakeTool
{
    eTakeTool_DoubleScore = 1013,
    eTakeTool_RowOrColumn = 1008,
    eTakeTool_Bomb = 1011,
    eTakeTool_ColourBomb = 1012,
    eTakeTool_Steps = 1007,
};

// Leaves out balloons, fixed pieces and pieces with a buff, so a piece that got its buff from one
// prop is not picked again for the next. Callers test for null, as the board may have no such
// piece.
CElement* RandomPlainPiece(CElementMgr* mgr)
{
    std::vector<CElement*> plain;
    std::vector<int> ids;
    mgr->GetAllNode(ids);
    for (int id : ids)
    {
        CElement* e = mgr->GetNode(id);
        if (e && e->ElementIsMove() && e->GetValue() != eElementValue_Balloon && !HasAnyBuff(e))
            plain.push_back(e);
    }
    return CMathUtil::GetRandomVec(plain);
}

const CElementMgrRef g_pieces("ElementMgr");
const CElementMgrRef g_background("BGEMgr");

// Made once: a name built at every birth costs an allocation.
const std::string& PoolName()
{
    static const std::string name(CEliminateElement::kPoolName);
    return name;
}

int LandingCell(const rules::core::sRulesEvent& e)
{
    return e.type == rules::core::eRulesEvent::Moved ? e.to : e.cell;
}

// Every piece that moved or was born ends on the last cell of its events: there it takes its
// slant flag as the core left it (drawn at birth, spent by a slide to the left), and its fall
// is shown. Null for an event whose cell holds another piece now, or none.
CElement* Landed(const rules::core::sRulesEvent& e, const rules::core::sBoardState& state,
                 CElementMgr* pieces)
{
    const int cell = LandingCell(e);
    CElement* piece = pieces->GetNode(state.Coord(cell));
    if (!piece || piece->GetID() != e.id || piece->GetID() != state.Piece(cell).id)
        return nullptr;
    if (piece->GetSlant() != (state.Piece(cell).slant != 0))
        piece->SetSlant(state.Piece(cell).slant != 0);
    return piece;
}

ITrusteeshipEngine* Trust()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetTrusteeshipEngine() : nullptr;
}

} // namespace

CFillPluginDrop::CFillPluginDrop() = default;

bool CFillPluginDrop::Init(void* data, int size)
{
    if (!data || size < static_cast<int>(sizeof(sFightData)) || !GetFightUnit())
        return false;
    m_pData = static_cast<const sFightData*>(data);
    const sFightData& fight = *m_pData;
    const sCoord boardSize{fight.columns, fight.rows};
    CFightUnit* unit = GetFightUnit();

    m_birthProgress = rules::core::sBirthProgress();
    const eng::Vec2 corner = CCoordTransform::getInstance()->CoordToScreen(boardSize);
    eng::Widget* layer = MakePiecesLayer(corner.x, corner.y + 100.0f, 5);
    CElementMgr* pieces = unit->GetElementMgr("ElementMgr");
    pieces->Create(boardSize);
    pieces->SetLayer(layer);
    MakeShelterLayer(layer, boardSize);

    CElementMgr* background = unit->GetElementMgr("BGEMgr");
    CBoardLoader::LoadPieces(fight, pieces, background);
    OnFirstFill();
    CBoardLoader::LoadGrids(fight, unit->GetElementMgr("GridEMgr"));
    CBoardLoader::LoadEffects(fight, pieces);
    CBoardLoader::LoadGates(fight, unit->GetElementMgr("TransferMgr"));
    CPathCulElement::CreateAll(unit->GetElementMgr("PathMgr"), pieces->GetArea());
    ExTakeTool();

    std::vector<int> ids;
    pieces->GetAllNode(ids);
    for (int id : ids)
    {
        auto* piece = dynamic_cast<CEliminateElement*>(pieces->GetNode(id));
        auto* cell = piece ? dynamic_cast<CMapElement*>(background->GetNode(piece->GetCoord())) : nullptr;
        if (cell && cell->isAddEeffect())
            piece->SetEffectValue(1);
    }

    m_births.SetBornLists(fight.bornLists, kFirstBornCode, kLastBornCode);

    if (CheckReset())
        ExResetElem(0);
    return true;
}

void CFillPluginDrop::OnFirstFill()
{
    CElementMgr* pieces = g_pieces.Get();
    CElementMgr* background = g_background.Get();
    const sCoord area = pieces->GetArea();
    for (int x = 0; x < area.x; ++x)
        for (int y = 0; y < area.y; ++y)
        {
            if (!background->GetNode(x, y) || pieces->GetNode(x, y))
                continue;
            auto* piece = new CEliminateElement();
            piece->Create(x, y);
            if (!piece->InsertToMgr(pieces))
            {
                piece->Release();
                continue;
            }
            const sCoord pairs[6][2] = {
                {{x + 1, y}, {x + 2, y}}, {{x - 1, y}, {x - 2, y}}, {{x, y + 1}, {x, y + 2}},
                {{x, y - 1}, {x, y - 2}}, {{x - 1, y}, {x + 1, y}}, {{x, y + 1}, {x, y - 1}},
            };
            std::vector<int> colours = {1, 2, 3, 4, 5, 6};
            while (!colours.empty())
            {
                piece->SetValue(static_cast<eElementValue>(CMathUtil::GetRandomVecAndRemove(colours)));
                bool refused = false;
                for (const auto& pair : pairs)
                    refused = refused || PairLinesUpWith(pieces, piece, pair[0], pair[1]);
                if (!refused)
                    break;
            }
            piece->LoadFacade(pieces->GetLayer());
            piece->SysFacadeCrood();
        }
}

void CFillPluginDrop::ExTakeTool()
{
    IFillHost* fillHost = GetFillHost();
    if (!fillHost)
        return;
    IFightHost* fightHost = GetFightHost();
    CElementMgr* pieces = g_pieces.Get();
    const int tools[] = {eTakeTool_DoubleScore, eTakeTool_RowOrColumn, eTakeTool_Bomb, eTakeTool_ColourBomb,
                         eTakeTool_Steps};
    for (int tool : tools)
    {
        if (fillHost->GetGoodsNum(IFillHost::kTakeInContainer, tool) < 1)
            continue;
        switch (tool)
        {
        case eTakeTool_DoubleScore:
            if (fightHost)
                fightHost->SetNumProp(IFightHost::eProp_DoubleScore, 1, true);
            break;
        case eTakeTool_RowOrColumn:
            if (CElement* piece = RandomPlainPiece(pieces))
                piece->AddBuff(CMathUtil::GetRandomInt(eElementBuffType_Heng, eElementBuffType_Zong), 3);
            break;
        case eTakeTool_Bomb:
            if (CElement* piece = RandomPlainPiece(pieces))
                piece->AddBuff(eElementBuffType_BaoZha, 3);
            break;
        case eTakeTool_ColourBomb:
            if (CElement* piece = RandomPlainPiece(pieces))
                piece->AddBuff(eElementBuffType_SpeiclDanSe, 3);
            break;
        case eTakeTool_Steps:
            if (fightHost)
                fightHost->AddNumProp(IFightHost::eProp_StepsLimit, 3, true);
            break;
        default:
            break;
        }
        fillHost->RemoveGoods(IFillHost::kTakeInContainer, tool, 1);
    }
}

void CFillPluginDropPk::ExTakeTool() {}

void CFillPluginDrop::OnLaunch()
{
    // The weights and the balloon schedule as the fight has them now.
    if (const sFightData* fight = m_pData)
    {
        std::copy(fight->colorWeight, fight->colorWeight + 6, m_births.weights);
        m_births.totalWeight = fight->totalWeight;
        m_births.balloonNum = fight->balloonNum;
        m_births.balloonStartStep = fight->balloonStartStep;
        m_births.balloonGapStep = fight->balloonGapStep;
    }
    m_births.weighted = m_pData != nullptr;
    IFightHost* host = GetFightHost();
    const int used = host ? host->GetNumProp(IFightHost::eProp_StepsUsed) : 0;

    rules::core::sBoardState& state = rules::core::FightBoard();
    m_events.Clear();
    m_fillRules.Fill(state, m_births, m_birthProgress, used, eng::GlobalRandom(), m_events);
    if (FallsEndAtOnce())
    {
        ApplyFillAtOnce(state);
        rules::core::MarkFightBoardApplied();
        EndFallsAtOnce();
        return;
    }
    ApplyFill(state);
    rules::core::MarkFightBoardApplied();
    RunFallAnimation();
}

void CFillPluginDrop::OnLaunchEnd(bool) {}

int CFillPluginDrop::ScriptedLeft(int x) const
{
    if (x < 0 || x >= rules::core::kMaxSide)
        return 0;
    return m_births.Scripted(x) - m_birthProgress.scriptedTaken[static_cast<size_t>(x)];
}

void CFillPluginDrop::ApplyFill(const rules::core::sBoardState& state)
{
    CElementMgr* pieces = g_pieces.Get();
    const sCoord area = pieces->GetArea();
    for (int x = 0; x < area.x; ++x)
        for (int y = 0; y < area.y; ++y)
            if (CElement* e = pieces->GetNode(x, y))
                e->ClearRunPath();

    CRecycle* pool = CRecycle::GetRecycle(PoolName());
    for (const rules::core::sRulesEvent& e : m_events)
    {
        const sCoord at = state.Coord(e.cell);
        if (e.type == rules::core::eRulesEvent::Moved)
        {
            if (CElement* piece = pieces->GetNode(at))
                piece->FallTo(state.Coord(e.to));
        }
        else if (e.type == rules::core::eRulesEvent::Born)
        {
            if (CElement* piece = MakeBorn(e, at, pieces, pool))
                piece->ExBorn(e.param);
        }
    }
    m_fallen.clear();
    for (const rules::core::sRulesEvent& e : m_events)
        if (CElement* piece = Landed(e, state, pieces))
            m_fallen.push_back(piece);
    // In id order, as the managers list them.
    std::sort(m_fallen.begin(), m_fallen.end(),
              [](const CElement* a, const CElement* b) { return a->GetID() < b->GetID(); });
    m_fallen.erase(std::unique(m_fallen.begin(), m_fallen.end()), m_fallen.end());
}

CElement* CFillPluginDrop::MakeBorn(const rules::core::sRulesEvent& born, sCoord cell, CElementMgr* mgr,
                                    CRecycle* pool)
{
    CElement* piece = nullptr;
    bool loaded = false;
    if (born.value == eElementValue_Balloon)
    {
        piece = new CBalloonElement();
    }
    else if ((piece = pool->ReUse(born.value)))
    {
        piece->ReUsed();
        loaded = true;
    }
    else
    {
        piece = new CEliminateElement();
        piece->SetValue(static_cast<eElementValue>(born.value));
    }
    // The core drew the new piece's slant flag already: Create's own draw is taken back, so the
    // generator stands where the core left it (the flag is set from the state afterwards).
    const eng::Rand48 drawn = eng::GlobalRandom();
    piece->Create(cell.x, cell.y);
    eng::GlobalRandom() = drawn;
    if (!piece->InsertToMgr(mgr))
    {
        piece->Release();
        return nullptr;
    }
    if (!loaded)
        piece->LoadFacade(mgr->GetLayer());
    return piece;
}

void CFillPluginDrop::RunFallAnimation()
{
    ITrusteeshipEngine* trust = Trust();
    if (!trust)
    {
        // Nothing would run the moves: the pieces are shown where they landed.
        for (CElement* e : m_fallen)
            if (!e->GetRunPath().empty())
                e->SysFacadeCrood();
        OnActionEnd(nullptr);
        return;
    }
    if (RunSettledFalls())
        return;
    RunFallTree();
}

void CFillPluginDrop::RunFallTree()
{
    ITrusteeshipEngine* trust = Trust();
    CTyParallel* falls = CTyParallel::create();
    CTyParallel* downs = CTyParallel::create();
    for (CElement* e : m_fallen)
    {
        // A piece without a display has nothing to animate (a move of no node never ends).
        if (e->GetRunPath().empty() || !e->GetRootNode())
            continue;
        CTySerial* fall = CTySerial::create();
        for (const sCoord& cell : e->GetRunPath())
            fall->PushBack(
                CMoveToAction::create(e->GetRootNode(), rules::CellCentre(cell), kFallSpeed, false));
        auto* piece = dynamic_cast<CEliminateElement*>(e);
        eng::Armature* armature = piece ? piece->GetAmatureNode() : nullptr;
        if (armature)
            fall->PushBack(CArmatureActionNoWait::create(armature, "arrive"));
        fall->PushBack(CTyDalayTime::create(kArriveDelay));
        falls->PushBack(fall);
        if (armature)
            downs->PushBack(CArmatureActionNoWait::create(armature, "down"));
    }

    // The "down" movements start first: the falls may end at once (nothing moved), and the
    // next plugins then run inside RunAuto.
    if (downs->GetCount() > 0)
    {
        trust->ClearChannel(kDownChannel);
        if (!trust->RunChannelAction(kDownChannel, downs, nullptr, nullptr, true))
            downs->Release();
    }
    else
    {
        downs->Release();
    }
    std::weak_ptr<bool> alive = AliveToken();
    rules::RunAuto(falls,
                   [this, alive](void* data)
                   {
                       if (auto flag = alive.lock(); flag && *flag)
                           OnActionEnd(data);
                   });
}

CFillPluginDrop::~CFillPluginDrop()
{
    for (sSettledFall& fall : m_settledFalls)
        eng::Settle::Cancel(fall.ticket);
    eng::Settle::Cancel(m_fallsEnd);
}

bool CFillPluginDrop::RunSettledFalls()
{
    if (!eng::Settle::IsOn())
        return false;
    int falling = 0;
    for (CElement* e : m_fallen)
    {
        if (e->GetRunPath().empty() || !e->GetRootNode())
            continue;
        // A node out of the scene moves by frames in the tree; leave all of it to the tree.
        if (!e->GetRootNode()->IsRunning())
            return false;
        ++falling;
    }
    if (falling == 0)
        return false;

    // Nobody watches the way down: a piece's steps, its arrival and its pause end as one, at
    // the settle time the tree's steps would sum to (in the same float steps), and the fill goes
    // on when the last piece has ended, as the tree's parallel would. The "down" movement the
    // tree starts first is left out: the arrival replaces it within the same settle run.
    Trust()->ClearChannel(kDownChannel);
    const double start = eng::Settle::Now();
    m_settledFalls.clear();
    m_nSettledFalls = falling;
    for (CElement* e : m_fallen)
    {
        eng::Node* node = e->GetRootNode();
        if (e->GetRunPath().empty() || !node)
            continue;
        eng::Vec2 at = node->GetPosition();
        double due = start;
        for (const sCoord& cell : e->GetRunPath())
        {
            const eng::Vec2 target = rules::CellCentre(cell);
            const float seconds = at.DistanceTo(target) / kFallSpeed;
            due = due + (seconds > 0 ? seconds : 0);
            at = target;
        }
        due = due + static_cast<double>(kArriveDelay);
        auto* piece = e->GetClass() == eElementClass_Eliminate ? static_cast<CEliminateElement*>(e) : nullptr;
        m_settledFalls.push_back({node, at, piece ? piece->GetAmatureNode() : nullptr, {}});
        const std::size_t fall = m_settledFalls.size() - 1;
        m_settledFalls.back().ticket = eng::Settle::At(due, [this, fall] { EndSettledFall(fall); });
    }
    return true;
}

void CFillPluginDrop::EndSettledFall(std::size_t index)
{
    sSettledFall& fall = m_settledFalls[index];
    fall.ticket = {};
    fall.node->SetPosition(fall.target);
    if (fall.armature)
    {
        fall.armature->StopAllActions();
        fall.armature->Play("arrive");
    }
    if (--m_nSettledFalls > 0)
        return;
    if (auto alive = AliveToken().lock(); alive && *alive)
        OnActionEnd(nullptr);
}

bool CFillPluginDrop::FallsEndAtOnce() const
{
    if (!eng::Settle::IsOn() || !eng::ContentMode::IsInstant() || !Trust())
        return false;
    // The pieces' displays live in this layer: out of the scene they wait for frames.
    const eng::Node* layer = g_pieces.Get()->GetLayer();
    return layer && layer->IsRunning();
}

int CFillPluginDrop::NewFall(CElement* piece, int cell, double start)
{
    // At most one record a piece and one piece a cell: the room holds a whole board.
    if (m_nFalls >= rules::core::kMaxCells)
        return -1;
    const int index = m_nFalls++;
    sFall& fall = m_falls[static_cast<size_t>(index)];
    fall = sFall();
    fall.piece = piece;
    fall.node = piece->GetRootNode();
    if (fall.node)
        fall.at = fall.node->GetPosition();
    fall.due = start;
    fall.cell = cell;
    return index;
}

void CFillPluginDrop::FallStep(sFall& fall, sCoord cell, const CCoordTransform& transform)
{
    fall.moved = true;
    if (!fall.node)
        return;
    // In the float steps the settled falls take, so the end comes at the same time bit for bit
    // (a cell's centre as rules::CellCentre gives it).
    const eng::Vec2 target = transform.CoordToScreen(cell);
    const float seconds = fall.at.DistanceTo(target) / kFallSpeed;
    fall.due = fall.due + (seconds > 0 ? seconds : 0);
    fall.at = target;
}

void CFillPluginDrop::ApplyFillAtOnce(const rules::core::sBoardState& state)
{
    CElementMgr* pieces = g_pieces.Get();
    CRecycle* pool = CRecycle::GetRecycle(PoolName());
    const CCoordTransform& transform = *CCoordTransform::getInstance();
    const double start = eng::Settle::Now();
    m_nFalls = 0;
    m_fallOn.fill(-1);
    for (const rules::core::sRulesEvent& e : m_events)
    {
        if (e.type == rules::core::eRulesEvent::Moved)
        {
            // A cell names the record of the piece the manager holds there when it came this fill:
            // records follow only the moves the manager made (and a birth takes only a free cell).
            int index = m_fallOn[static_cast<size_t>(e.cell)];
            CElement* piece =
                index >= 0 ? m_falls[static_cast<size_t>(index)].piece : pieces->GetNode(state.Coord(e.cell));
            const sCoord to = state.Coord(e.to);
            if (!piece || !piece->MoveToCoord(to.x, to.y))
                continue;
            m_fallOn[static_cast<size_t>(e.cell)] = -1;
            if (index < 0 && (index = NewFall(piece, e.cell, start)) < 0)
                continue;
            m_fallOn[static_cast<size_t>(e.to)] = static_cast<int16_t>(index);
            sFall& fall = m_falls[static_cast<size_t>(index)];
            fall.cell = e.to;
            fall.id = e.id;
            FallStep(fall, to, transform);
        }
        else if (e.type == rules::core::eRulesEvent::Born)
        {
            CElement* piece = MakeBorn(e, state.Coord(e.cell), pieces, pool);
            if (!piece)
                continue;
            // The birth's way down is timed here, so it needs no run path.
            const eng::Vec2 dir = piece->BornDir();
            piece->PlaceBorn(e.param, dir);
            const int index = NewFall(piece, e.cell, start);
            if (index < 0)
                continue;
            m_fallOn[static_cast<size_t>(e.cell)] = static_cast<int16_t>(index);
            sFall& fall = m_falls[static_cast<size_t>(index)];
            fall.id = e.id;
            for (int above = e.param - 1; above >= 0; --above)
                FallStep(fall, piece->BornStep(above, dir), transform);
        }
    }
    // As ApplyFill: a piece on the cell its last event left it, as the core has it, takes the
    // core's slant flag there and falls. It stands there in the manager: a record follows only
    // the moves the manager made.
    for (int i = 0; i < m_nFalls; ++i)
    {
        sFall& fall = m_falls[static_cast<size_t>(i)];
        CElement* piece = fall.piece;
        const rules::core::sStatePiece& core = state.Piece(fall.cell);
        if (piece->GetID() != fall.id || piece->GetID() != core.id)
            continue;
        if (piece->GetSlant() != (core.slant != 0))
            piece->SetSlant(core.slant != 0);
        fall.fallen = true;
    }
}

void CFillPluginDrop::EndFallsAtOnce()
{
    static const std::string kArrive("arrive");
    bool falling = false;
    double end = 0;
    for (int i = 0; i < m_nFalls; ++i)
    {
        const sFall& fall = m_falls[static_cast<size_t>(i)];
        if (!fall.fallen || !fall.moved || !fall.node)
            continue;
        CElement* e = fall.piece;
        if (!falling)
            Trust()->ClearChannel(kDownChannel);
        const double due = fall.due + static_cast<double>(kArriveDelay);
        end = falling && end > due ? end : due;
        falling = true;
        fall.node->SetPosition(fall.at);
        auto* piece = e->GetClass() == eElementClass_Eliminate ? static_cast<CEliminateElement*>(e) : nullptr;
        if (eng::Armature* armature = piece ? piece->GetAmatureNode() : nullptr)
        {
            armature->StopAllActions();
            armature->Play(kArrive);
        }
    }
    if (!falling)
    {
        // Nothing to show: the tree ends the fill as it would without settled looks.
        m_fallen.clear();
        RunFallTree();
        return;
    }
    m_fallsEnd = eng::Settle::At(end,
                                 [this]
                                 {
                                     m_fallsEnd = {};
                                     if (auto alive = AliveToken().lock(); alive && *alive)
                                         OnActionEnd(nullptr);
                                 });
}

void CFillPluginDrop::OnActionEnd(void*)
{
    CFightUnit* unit = GetFightUnit();
    // Once the fight is over the board is not searched for moves at all. Otherwise a board that
    // still has a move, or something to clear, ends the run, and the unit launches the elimination
    // again to look for cascades.
    if ((unit && unit->IsFightOver()) || !CheckReset())
    {
        EndRun(true);
        return;
    }
    // The run stays open here; the reshuffle ends it itself, so EndRun must not be called as well.
    ExResetElem(1);
}

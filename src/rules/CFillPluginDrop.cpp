#include "rules/CFillPlugin.h"

#include "board/CBalloonElement.h"
#include "board/CBoardLoader.h"
#include "board/CCoordTransform.h"
#include "board/CElementMgr.h"
#include "board/CEliminateElement.h"
#include "board/CMapElement.h"
#include "board/CPathCulElement.h"
#include "board/CRecycle.h"
#include "board/CTransferGate.h"
#include "engine/base/Rand48.h"
#include "config/FightData.h"
#include "core/CArmatureAction.h"
#include "core/CMoveToAction.h"
#include "core/CTyDalayTime.h"
#include "core/CTyParallel.h"
#include "core/IClientGlobal.h"
#include "core/ITrusteeshipEngine.h"
#include "engine/widget/Widget.h"
#include "rules/CFightUnit.h"
#include "rules/CMathUtil.h"
#include "rules/IFightHost.h"
#include "rules/IFillHost.h"
#include "rules/RulesCommon.h"

#include <algorithm>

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

int WeightedColour(const sFightData& fight)
{
    return CFallCore::BornColour(eng::GlobalRandom(), fight.colorWeight, fight.totalWeight);
}

const CElementMgrRef g_pieces("ElementMgr");
const CElementMgrRef g_background("BGEMgr");
const CElementMgrRef g_paths("PathMgr");
const CElementMgrRef g_gates("TransferMgr");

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

    m_nBalloonMade = 0;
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

    m_bornData.clear();
    for (const auto& column : fight.bornLists)
    {
        std::deque<int>& queue = m_bornData[column.first];
        for (int code : column.second)
            if (code >= kFirstBornCode && code <= kLastBornCode)
                queue.push_back(code - kFirstBornCode + 1);
    }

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
    CopyBoardToFall();
    m_fall.Prepare(m_fallBoard, eng::GlobalRandom());
    OnFill();
}

void CFillPluginDrop::OnLaunchEnd(bool) {}

void CFillPluginDrop::CopyBoardToFall()
{
    CElementMgr* pieces = g_pieces.Get();
    CElementMgr* background = g_background.Get();
    CElementMgr* paths = g_paths.Get();
    CElementMgr* gates = g_gates.Find();
    const sCoord area = paths->GetArea();
    m_fallBoard.width = area.x;
    m_fallBoard.height = area.y;
    m_fallBoard.pieces.clear();
    m_fallPieces.clear();
    if (!m_fallBoard.Fits())
        return;
    for (int x = 0; x < area.x; ++x)
        for (int y = 0; y < area.y; ++y)
        {
            CFallCore::sCell& cell = m_fallBoard.cells[static_cast<size_t>(m_fallBoard.Index({x, y}))];
            cell = CFallCore::sCell();
            // A cell without its path cell takes no part in a fill, as one without background.
            CPathCulElement* path = CPathCulElement::Of(paths->GetNode(x, y));
            auto* map = path ? dynamic_cast<CMapElement*>(background->GetNode(x, y)) : nullptr;
            cell.exists = map != nullptr;
            cell.birthPoint = map && map->isBronPoint();
            if (path)
                cell.dir = path->GetDir();
            if (auto* gate = gates ? dynamic_cast<CTransferGate*>(gates->GetNode(x, y)) : nullptr)
            {
                cell.gate = true;
                const sCoord to = gate->GetTransferCoord();
                if (m_fallBoard.Inside(to) && CPathCulElement::Of(paths->GetNode(to)))
                    cell.gateTo = m_fallBoard.Index(to);
                cell.gateDir = gate->GetDir();
            }
            if (CElement* e = pieces->GetNode(x, y))
            {
                cell.piece = static_cast<int>(m_fallPieces.size());
                m_fallBoard.pieces.push_back(
                    {e->ElementIsMove(), e->GetValue() == eElementValue_Balloon, e->GetSlant(), false});
                m_fallPieces.push_back(e);
            }
        }
}

void CFillPluginDrop::OnFill()
{
    CElementMgr* pieces = g_pieces.Get();
    std::vector<int> ids;
    pieces->GetAllNode(ids);
    for (int id : ids)
        if (CElement* e = pieces->GetNode(id))
            e->ClearRunPath();

    m_fall.Fill(
        m_fallBoard,
        [this, pieces](int cell, int behind)
        {
            const sCoord at = m_fallBoard.Coord(cell);
            CElement* piece = GenElement(pieces->GetLayer(), at.x, at.y, pieces);
            if (!piece)
                return CFallCore::kNone;
            piece->ExBorn(behind);
            m_fallBoard.pieces.push_back(
                {piece->ElementIsMove(), piece->GetValue() == eElementValue_Balloon, piece->GetSlant(), false});
            m_fallPieces.push_back(piece);
            return static_cast<int>(m_fallPieces.size()) - 1;
        },
        [this](int slot, int, int to) { m_fallPieces[static_cast<size_t>(slot)]->FallTo(m_fallBoard.Coord(to)); });
    // The slant flag stays with the piece for later fills.
    for (size_t slot = 0; slot < m_fallPieces.size(); ++slot)
        if (m_fallPieces[slot]->GetSlant() != m_fallBoard.pieces[slot].slant)
            m_fallPieces[slot]->SetSlant(m_fallBoard.pieces[slot].slant);
    RunFallAnimation();
}

CElement* CFillPluginDrop::GenElement(eng::Node* layer, int x, int y, CElementMgr* mgr)
{
    const sFightData* fight = m_pData;
    IFightHost* host = GetFightHost();
    const int used = host ? host->GetNumProp(IFightHost::eProp_StepsUsed) : 0;
    bool balloon = false;
    if (fight && fight->balloonNum > 0 && used >= fight->balloonStartStep &&
        m_nBalloonMade < fight->balloonNum)
    {
        // A gap below 1 is a damaged row; one step keeps the schedule defined.
        const int gap = std::max(1, fight->balloonGapStep);
        if (m_nBalloonMade < (used - fight->balloonStartStep) / gap + 1)
        {
            balloon = true;
        }
        else
        {
            balloon = true;
            std::vector<int> ids;
            mgr->GetAllNode(ids);
            for (int id : ids)
                if (CElement* e = mgr->GetNode(id); e && e->GetValue() == eElementValue_Balloon)
                {
                    balloon = false;
                    break;
                }
        }
    }
    if (balloon)
    {
        ++m_nBalloonMade;
        auto* piece = new CBalloonElement();
        piece->Create(x, y);
        if (!piece->InsertToMgr(mgr))
        {
            piece->Release();
            return nullptr;
        }
        piece->LoadFacade(layer);
        return piece;
    }

    int colour = 0;
    auto queue = m_bornData.find(x);
    if (queue != m_bornData.end() && !queue->second.empty())
    {
        colour = queue->second.front();
        queue->second.pop_front();
    }
    else
    {
        colour = fight ? WeightedColour(*fight) : eElementValue_Red;
    }

    if (CElement* reused = CRecycle::GetRecycle(CEliminateElement::kPoolName)->ReUse(colour))
    {
        reused->ReUsed();
        reused->Create(x, y);
        if (reused->InsertToMgr(mgr))
            return reused;
        reused->Release();
        return nullptr;
    }
    auto* piece = new CEliminateElement();
    piece->Create(x, y);
    piece->SetValue(static_cast<eElementValue>(colour));
    if (!piece->InsertToMgr(mgr))
    {
        piece->Release();
        return nullptr;
    }
    piece->LoadFacade(layer);
    return piece;
}

void CFillPluginDrop::RunFallAnimation()
{
    CElementMgr* pieces = g_pieces.Get();
    ITrusteeshipEngine* trust = Trust();
    if (!trust)
    {
        // Nothing would run the moves: the pieces are shown where they landed.
        std::vector<int> moved;
        pieces->GetAllNode(moved);
        for (int id : moved)
            if (CElement* e = pieces->GetNode(id); e && !e->GetRunPath().empty())
                e->SysFacadeCrood();
        OnActionEnd(nullptr);
        return;
    }
    CTyParallel* falls = CTyParallel::create();
    CTyParallel* downs = CTyParallel::create();
    std::vector<int> ids;
    pieces->GetAllNode(ids);
    for (int id : ids)
    {
        CElement* e = pieces->GetNode(id);
        // A piece without a display has nothing to animate (a move of no node never ends).
        if (!e || e->GetRunPath().empty() || !e->GetRootNode())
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

void CFillPluginDrop::OnActionEnd(void*)
{
    CFightUnit* unit = GetFightUnit();
    if ((unit && unit->IsFightOver()) || !CheckReset())
    {
        EndRun(true);
        return;
    }
    ExResetElem(1);
}

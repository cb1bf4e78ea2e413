#include "rules/CFillPlugin.h"

#include "board/CElementMgr.h"
#include "board/CEliminateElement.h"
#include "core/CMoveToAction.h"
#include "core/CTyParallel.h"
#include "core/IClientGlobal.h"
#include "rules/CMathEliminate.h"
#include "rules/CMathUtil.h"
#include "rules/IFillHost.h"
#include "rules/RulesCommon.h"

#include <algorithm>

namespace
{

constexpr float kResetMoveSeconds = 0.5f;

// Up, down, left, right: the order neighbours are tried in.
const sCoord kDirections[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};

sCoord Offset(sCoord cell, sCoord by, int times = 1)
{
    return {cell.x + by.x * times, cell.y + by.y * times};
}

bool HasAnyBuff(const CElement* e)
{
    std::vector<CBuff*> buffs;
    e->GetAllBuff(buffs);
    return !buffs.empty();
}

CElementMgr* Pieces()
{
    static const CElementMgrRef pieces("ElementMgr");
    return pieces.Get();
}

bool HasTrusteeship()
{
    IClientGlobal* client = GetClientGlobal();
    return client && client->GetTrusteeshipEngine();
}

} // namespace

bool CFillPluginDrop::CheckReset()
{
    CElementMgr* pieces = Pieces();
    std::vector<std::vector<CElement*>> groups;
    if (CMathEliminate::GetAllEliminateList(pieces, groups) > 0)
        return false;
    std::vector<sEliminateScheme> schemes;
    if (CMathEliminate::GetAllSpecilScheme(pieces, schemes) > 0)
        return false;
    // Only whether a swap exists: the first one found answers.
    return !CMathEliminate::HasSwapScheme(pieces);
}

void CFillPluginDrop::ExResetElem(int animate)
{
    CElementMgr* pieces = Pieces();
    m_resetPool.clear();
    m_freedCells.clear();
    std::vector<int> ids;
    pieces->GetAllNode(ids);
    for (int id : ids)
    {
        CElement* e = pieces->GetNode(id);
        if (!e)
            continue;
        if (e->ElementIsMove() && e->GetValue() != eElementValue_Balloon)
        {
            m_resetPool[e->GetValue()].push_back(e);
            m_freedCells.insert(e->GetCoord());
        }
        if (e->GetBuff(eElementBuffType_SuoKuang))
            m_freedCells.insert(e->GetCoord());
    }
    for (const auto& entry : m_resetPool)
        for (CElement* e : entry.second)
            pieces->RemoveNode(e);

    if (!CreateElimentScheme())
    {
        RestorePool();
        EndRun(false);
        return;
    }
    ExFillLeft();
    ReleasePool();

    if (animate != 1)
    {
        OnExFillAction(0);
        return;
    }
    m_bWaitingWnd = true;
    std::weak_ptr<bool> alive = AliveToken();
    auto closed = [this, alive](int mode)
    {
        auto flag = alive.lock();
        if (!flag || !*flag || !m_bWaitingWnd)
            return;
        m_bWaitingWnd = false;
        OnExFillAction(mode);
    };
    IFillHost* host = GetFillHost();
    if (host && host->ShowReshuffleWnd(closed))
        return;
    // No window to wait for: the pieces still move to their new cells and the run ends.
    if (m_bWaitingWnd)
    {
        m_bWaitingWnd = false;
        OnExFillAction(1);
    }
}

bool CFillPluginDrop::CreateElimentScheme()
{
    CElementMgr* pieces = Pieces();
    std::vector<sCoord> candidates(m_freedCells.begin(), m_freedCells.end());
    while (!candidates.empty())
    {
        const sCoord c = CMathUtil::GetRandomVecAndRemove(candidates);
        std::vector<sCoord> line;
        if (!SerchElimentList(c, {c.x, c.y + 1}, {c.x, c.y - 1}, line) &&
            !SerchElimentList({c.x + 1, c.y}, {c.x - 1, c.y}, c, line))
            continue;
        sElementSelectScheme scheme;
        if (!SecondSerch(line, scheme))
            continue;

        int colour = 0;
        for (const sCoord& cell : scheme.vecCoord)
            if (CElement* e = pieces->GetNode(cell); e && e->GetBuff(eElementBuffType_SuoKuang))
            {
                colour = e->GetValue();
                break;
            }
        if (colour == 0)
            colour = CMathUtil::GetRandomInt(1, 6);
        for (const sCoord& cell : scheme.vecCoord)
        {
            if (pieces->GetNode(cell))
                continue;
            CElement* e = GetElement(colour);
            if (!e)
                continue;
            if (auto* piece = dynamic_cast<CEliminateElement*>(e))
                piece->ResetCoord(cell);
            else
                e->StoreCoordForMgr(cell);
            if (!e->InsertToMgr(pieces))
                m_resetPool[e->GetValue()].push_back(e);
        }
        return true;
    }
    return false;
}

bool CFillPluginDrop::SerchElimentList(sCoord a, sCoord b, sCoord c, std::vector<sCoord>& line)
{
    for (const sCoord& cell : {a, b, c})
        if (!m_freedCells.count(cell))
            return false;
    CElementMgr* pieces = Pieces();
    CElement* ea = pieces->GetNode(a);
    CElement* eb = pieces->GetNode(b);
    CElement* ec = pieces->GetNode(c);
    // What stands on the line is locked in place: it has to fit the planted colour and leave a gap.
    bool fits = false;
    if (ea)
        fits = (eb && ea->compare(eb) && !ec) || (!eb && (!ec || ea->compare(ec)));
    else
        fits = !(eb && ec) || ec->compare(eb);
    if (!fits)
        return false;
    line = {a, b, c};
    return true;
}

bool CFillPluginDrop::SecondSerch(const std::vector<sCoord>& line, sElementSelectScheme& scheme)
{
    CElementMgr* pieces = Pieces();
    for (int index = 0; index < static_cast<int>(line.size()); ++index)
    {
        const sCoord gap = line[static_cast<size_t>(index)];
        if (pieces->GetNode(gap))
            continue;
        for (int direction = 0; direction < 4; ++direction)
        {
            const sCoord n = Offset(gap, kDirections[direction]);
            if (std::find(line.begin(), line.end(), n) != line.end() || pieces->GetNode(n) ||
                !m_freedCells.count(n) || !SpecilShemeLe(line, direction, index))
                continue;
            scheme.vecCoord.clear();
            for (int other = 0; other < static_cast<int>(line.size()); ++other)
                if (other != index)
                    scheme.vecCoord.push_back(line[static_cast<size_t>(other)]);
            scheme.vecCoord.push_back(n);
            return true;
        }
    }
    return false;
}

bool CFillPluginDrop::SpecilShemeLe(const std::vector<sCoord>& line, int direction, int index)
{
    if (direction < 0 || direction > 3 || index < 0 || index >= static_cast<int>(line.size()))
        return false;
    CElementMgr* pieces = Pieces();
    std::vector<CElement*> others;
    for (int i = 0; i < static_cast<int>(line.size()); ++i)
        if (i != index)
            others.push_back(pieces->GetNode(line[static_cast<size_t>(i)]));
    if (others.size() != 2 || !others[0] || !others[1])
        return true;
    CElement* colour = others[0];
    const sCoord d = kDirections[direction];
    const sCoord across{d.y != 0 ? 1 : 0, d.x != 0 ? 1 : 0};
    const sCoord n = Offset(line[static_cast<size_t>(index)], d);
    auto same = [&](sCoord cell)
    {
        CElement* e = pieces->GetNode(cell);
        return e && colour->compare(e);
    };
    if (same(Offset(n, d)) && same(Offset(n, d, 2)))
        return false;
    return !(same(Offset(n, across)) && same(Offset(n, across, -1)));
}

CElement* CFillPluginDrop::GetElement(int colour)
{
    auto exact = m_resetPool.find(colour);
    if (exact != m_resetPool.end() && !exact->second.empty())
    {
        CElement* e = exact->second.back();
        exact->second.pop_back();
        return e;
    }
    std::vector<CElement*>* from = nullptr;
    size_t at = 0;
    for (int c = 1; c <= eElementValue_ColourCount && !from; ++c)
    {
        auto it = m_resetPool.find(c);
        if (it == m_resetPool.end())
            continue;
        for (size_t i = 0; i < it->second.size(); ++i)
            if (!HasAnyBuff(it->second[i]))
            {
                from = &it->second;
                at = i;
                break;
            }
    }
    for (auto it = m_resetPool.begin(); it != m_resetPool.end() && !from; ++it)
        if (!it->second.empty())
            from = &it->second;
    if (!from)
        return nullptr;
    CElement* e = (*from)[at];
    from->erase(from->begin() + static_cast<std::ptrdiff_t>(at));
    if (auto* piece = dynamic_cast<CEliminateElement*>(e))
        piece->ReloadFace(static_cast<eElementValue>(colour));
    else
        e->SetValue(static_cast<eElementValue>(colour));
    return e;
}

void CFillPluginDrop::ExFillLeft()
{
    CElementMgr* pieces = Pieces();
    for (const sCoord& cell : m_freedCells)
    {
        if (pieces->GetNode(cell))
            continue;
        const int x = cell.x;
        const int y = cell.y;
        const sCoord pairs[6][2] = {
            {{x, y + 1}, {x, y + 2}}, {{x, y - 1}, {x, y - 2}}, {{x - 1, y}, {x - 2, y}},
            {{x + 1, y}, {x + 2, y}}, {{x, y + 1}, {x, y - 1}}, {{x - 1, y}, {x + 1, y}},
        };
        std::vector<int> colours = {1, 2, 3, 4, 5, 6};
        while (!colours.empty())
        {
            const int colour = CMathUtil::GetRandomVecAndRemove(colours);
            bool refused = false;
            for (const auto& pair : pairs)
            {
                CElement* a = pieces->GetNode(pair[0]);
                CElement* b = pieces->GetNode(pair[1]);
                refused = refused || (a && b && a->compare(b) && a->GetValue() == colour);
            }
            if (refused)
                continue;
            if (CElement* e = GetElement(colour))
            {
                if (auto* piece = dynamic_cast<CEliminateElement*>(e))
                    piece->ResetCoord(cell);
                else
                    e->StoreCoordForMgr(cell);
                if (!e->InsertToMgr(pieces))
                    m_resetPool[e->GetValue()].push_back(e);
            }
            break;
        }
    }
}

void CFillPluginDrop::OnExFillAction(int mode)
{
    CElementMgr* pieces = Pieces();
    // Without an engine to run the moves the pieces are shown in place at once.
    const bool animate = mode == 1 && HasTrusteeship();
    CTyParallel* moves = CTyParallel::create();
    std::vector<int> ids;
    pieces->GetAllNode(ids);
    for (int id : ids)
    {
        CElement* e = pieces->GetNode(id);
        if (!e || !e->GetRootNode())
            continue;
        if (animate)
            moves->PushBack(CMoveToActionTime::create(e->GetRootNode(), rules::CellCentre(e->GetCoord()),
                                                      kResetMoveSeconds, false));
        else
            e->SysFacadeCrood();
    }
    std::weak_ptr<bool> alive = AliveToken();
    rules::RunAuto(moves,
                   [this, alive](void*)
                   {
                       if (auto flag = alive.lock(); flag && *flag)
                           EndRun(true);
                   });
}

void CFillPluginDrop::RestorePool()
{
    CElementMgr* pieces = Pieces();
    std::map<int, std::vector<CElement*>> pool;
    pool.swap(m_resetPool);
    for (auto& entry : pool)
        for (CElement* e : entry.second)
            if (!pieces->InsertNode(e))
                e->Release();
}

void CFillPluginDrop::ReleasePool()
{
    std::map<int, std::vector<CElement*>> pool;
    pool.swap(m_resetPool);
    for (auto& entry : pool)
        for (CElement* e : entry.second)
            e->Release();
}

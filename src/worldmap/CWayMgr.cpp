/*
 * Builds the sections and way points from the id lists of the tables, owns them and passes
 * binding, unbinding and page turns on to them. Create() fills the two maps, BindingUI() connects
 * them to a page view, and from then on OnPageTurned() keeps the current section alive and the
 * others dead. Sections are held by Ptr, way points by raw pointers that must end in Release().
 */
#include "worldmap/CWayMgr.h"

#include "config/CGameDataCenter.h"
#include "config/IWayMapLoader.h"
#include "config/IWayPointLoader.h"
#include "core/IClientGlobal.h"
#include "engine/widget/PageView.h"
#include "worldmap/CWayMap.h"
#include "worldmap/CWayPoint.h"

#include <vector>

CWayMgr::~CWayMgr()
{
    Close();
}

bool CWayMgr::Create()
{
    // Clears an earlier set first, since overwriting the raw way point pointers would leak them.
    Close();
    IClientGlobal* client = GetClientGlobal();
    CGameDataCenter* tables = client ? client->GetGameDataCenter() : nullptr;
    std::vector<int> ids;
    if (IWayPointLoader* points = tables ? tables->GetWayPointLoader() : nullptr)
        points->GetAllWayPoint(ids);
    for (int id : ids)
    {
        auto* point = new CWayPoint();
        if (point->Create(id, this))
            m_points[id] = point;
        else
            point->Release();
    }
    ids.clear();
    if (IWayMapLoader* maps = tables ? tables->GetWayMapLoader() : nullptr)
        maps->GetAllWayMap(ids);
    for (int id : ids)
    {
        eng::Ptr<CWayMap> map(new CWayMap());
        if (map->Create(id, this))
            m_maps[id] = map;
    }
    return m_actor.Create(this);
}

void CWayMgr::Close()
{
    UnbindUI();
    for (auto& entry : m_points)
        entry.second->Release();
    m_points.clear();
    for (auto& entry : m_maps)
        entry.second->Release();
    m_maps.clear();
    m_actor.Close();
}

void CWayMgr::BindingUI(eng::PageView* pageView)
{
    UnbindUI();
    if (!pageView)
        return;
    m_pPageView = pageView;
    for (auto& entry : m_maps)
        entry.second->BindingUI(pageView);
    for (auto& entry : m_points)
        entry.second->BindingUI(pageView);
    // The callback captures this, so UnbindUI() has to clear it before the manager dies; the
    // destructor gets there through Close().
    pageView->SetPageTurnCallback([this](eng::PageView*) { OnPageTurned(); });
}

void CWayMgr::UnbindUI()
{
    m_actor.Close();
    if (m_pPageView)
        m_pPageView->SetPageTurnCallback(nullptr);
    m_pPageView.Reset();
    for (auto& entry : m_points)
        entry.second->UnbindUI();
    for (auto& entry : m_maps)
        entry.second->UnbindUI();
}

void CWayMgr::OnPageTurned()
{
    if (!m_pPageView)
        return;
    int current = m_pPageView->GetCurrentPageIndex();
    for (auto& entry : m_maps)
    {
        // Page index 0 belongs to section 1, hence the + 1.
        if (entry.first == current + 1)
            entry.second->Born();
        else
            entry.second->Dead();
    }
}

void CWayMgr::UpdataAllWayPoint()
{
    for (auto& entry : m_points)
        entry.second->UpdataFace();
}

CWayMap* CWayMgr::GetMap(int id)
{
    // Uses find() because operator[] would insert a null entry for an unknown id, which the loops
    // over the map would then dereference.
    auto it = m_maps.find(id);
    return it == m_maps.end() ? nullptr : it->second.Get();
}

CWayPoint* CWayMgr::GetPoint(int id)
{
    auto it = m_points.find(id);
    return it == m_points.end() ? nullptr : it->second;
}

bool CWayMgr::OpenWindow(const std::string& name, void* args, int length)
{
    // An unset opener counts as false and isn't called, since calling an empty std::function
    // throws.
    return m_openWindow && m_openWindow(name, args, length);
}

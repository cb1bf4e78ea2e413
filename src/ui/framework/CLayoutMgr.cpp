/*
 * Keeps two tables by name, one of all registered layouts and one of those that exclude each
 * other. Layouts enter themselves in CLayoutBase::Create() and leave in Release(), which keeps
 * deleted ones out of both. The manager is made by the first getInstance() call; after its own
 * Release() the next call makes a new, empty one.
 */
#include "ui/framework/CLayoutMgr.h"

#include "ui/framework/ILayoutBase.h"

#include <vector>

namespace
{
CLayoutMgr* g_pLayoutMgr = nullptr;
}

CLayoutMgr* CLayoutMgr::getInstance()
{
    if (!g_pLayoutMgr)
    {
        g_pLayoutMgr = new CLayoutMgr();
        g_pLayoutMgr->Create();
    }
    return g_pLayoutMgr;
}

bool CLayoutMgr::Create()
{
    m_layouts.clear();
    m_mutexLayouts.clear();
    return true;
}

void CLayoutMgr::Release()
{
    if (g_pLayoutMgr == this)
        g_pLayoutMgr = nullptr;
    delete this;
}

// A second layout with the same name replaces the first entry, so names must be unique.
void CLayoutMgr::AddLayout(ILayoutBase* layout, std::string name) { m_layouts[name] = layout; }

void CLayoutMgr::RemoveLayout(std::string name)
{
    m_layouts.erase(name);
    m_mutexLayouts.erase(name);
}

ILayoutBase* CLayoutMgr::GetLayout(std::string name)
{
    auto it = m_layouts.find(name);
    return it == m_layouts.end() ? nullptr : it->second;
}

void CLayoutMgr::AddMutexLayout(ILayoutBase* layout, std::string name) { m_mutexLayouts[name] = layout; }

void CLayoutMgr::OnMutexShow(ILayoutBase* layout)
{
    // Hiding may change visibility of others; walk a copy.
    std::vector<ILayoutBase*> layouts;
    for (auto& entry : m_mutexLayouts)
        layouts.push_back(entry.second);
    for (ILayoutBase* other : layouts)
        if (other != layout && other->IsVisable())
            other->Hide();
}

ILayoutBase* CLayoutMgr::GetMutexCurShow()
{
    for (auto& entry : m_mutexLayouts)
        if (entry.second->IsVisable())
            return entry.second;
    return nullptr;
}

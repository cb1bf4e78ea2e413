/*
 * Keeps a single map from names to raw window pointers behind a global that is filled on first
 * use.
 */
#include "ui/framework/CUIMgr.h"

namespace
{
CUIMgr* g_pUIMgr = nullptr;
}

CUIMgr* CUIMgr::getInstance()
{
    if (!g_pUIMgr)
    {
        g_pUIMgr = new CUIMgr();
        g_pUIMgr->Create();
    }
    return g_pUIMgr;
}

bool CUIMgr::Create()
{
    m_windows.clear();
    return true;
}

void CUIMgr::Release()
{
    m_windows.clear();
    if (g_pUIMgr == this)
        g_pUIMgr = nullptr;
    delete this;
}

void CUIMgr::AddWnd(CUIBase* wnd, std::string name) { m_windows[name] = wnd; }

CUIBase* CUIMgr::RemoveWnd(std::string name)
{
    auto it = m_windows.find(name);
    if (it == m_windows.end())
        return nullptr;
    CUIBase* wnd = it->second;
    m_windows.erase(it);
    return wnd;
}

CUIBase* CUIMgr::GetWnd(std::string name)
{
    // Uses find because operator[] would insert a null entry for an unknown name, which GetAll
    // would then list.
    auto it = m_windows.find(name);
    return it == m_windows.end() ? nullptr : it->second;
}

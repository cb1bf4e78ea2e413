/*
 * Creates its windows once with the layout, places them under a new node on each show and frees
 * them from it on hide.
 */
#include "ui/framework/CCommonLayout.h"

#include "engine/scene/Scene.h"
#include "ui/guide/NewGuidWindows.h"

CCommonLayout::CCommonLayout() : CLayoutBase(kName, false) {}

bool CCommonLayout::OnCreate()
{
    m_windows.CreateAll(GetCommonLayoutWindows());
    for (CUIBase* step : MakeNewGuidStepWindows())
        m_windows.Adopt(step, 253);
    InstallNewGuidHost();
    return true;
}

bool CCommonLayout::OnRelease()
{
    UninstallNewGuidHost();
    m_windows.ReleaseAll();
    return true;
}

void CCommonLayout::OnShow(void*, int)
{
    if (!GetLayer())
        return;
    m_pWindowNode = eng::Node::Create();
    GetLayer()->AddChild(m_pWindowNode.Get(), 0);
    m_windows.PlaceAll(m_pWindowNode.Get());
}

void CCommonLayout::OnHide()
{
    // The windows are freed while their parent node is still held, so it cannot vanish under them.
    m_windows.FreeAll();
    m_pWindowNode.Reset(); // the layer drops its children after this
}

/*
 * Implements a window's life: registered by Create, given a widget tree by LoadWiget or by its
 * first Show, shown and hidden through hooks, and deleted by Release. The tree can be freed and
 * loaded again while the window stays registered. Most steps test m_pRootWidget, which is null
 * while no tree is loaded. On request, GetNode also records the names it could not find.
 */
#include "ui/framework/CUIBase.h"

#include "ui/framework/CUIMgr.h"
#include "ui/framework/LayoutLoader.h"

#include "engine/io/ErrorReport.h"
#include "engine/widget/Widget.h"

#include <set>
#include <tuple>

namespace
{
bool g_recordMissing = false;
std::set<CUIBase::sMissingWidget> g_missing;
} // namespace

bool CUIBase::sMissingWidget::operator<(const sMissingWidget& other) const
{
    return std::tie(window, layoutFile, widget) < std::tie(other.window, other.layoutFile, other.widget);
}

void CUIBase::RecordMissingWidgets(bool on)
{
    // Switching either way starts with an empty record.
    g_recordMissing = on;
    g_missing.clear();
}

std::vector<CUIBase::sMissingWidget> CUIBase::TakeMissingWidgets()
{
    std::vector<sMissingWidget> taken(g_missing.begin(), g_missing.end());
    g_missing.clear();
    return taken;
}

CUIBase::CUIBase(std::string wndName, std::string layoutFile)
    : m_wndName(std::move(wndName)), m_layoutFile(std::move(layoutFile))
{
}

CUIBase::~CUIBase() = default;

bool CUIBase::Create()
{
    // Registration comes first, so the window can be found by name during OnCreate. It stays
    // registered when OnCreate fails, until Release.
    CUIMgr::getInstance()->AddWnd(this, m_wndName);
    return OnCreate();
}

void CUIBase::Release()
{
    FreeWiget();
    OnRelease();
    CUIMgr* windows = CUIMgr::getInstance();
    // Another window may have been registered under this name since; its entry must stay.
    if (windows->GetWnd(m_wndName) == this)
        windows->RemoveWnd(m_wndName);
    delete this;
}

void CUIBase::SetFather(eng::Node* father, int zOrder)
{
    m_pFather = father;
    m_nZOrder = zOrder;
}

int CUIBase::LoadWiget(eng::Node* node, int zOrder)
{
    if (!node || m_pRootWidget)
        return 0;
    if (!m_layoutFile.empty())
    {
        eng::Ptr<eng::Widget> root = LoadLayoutWidget(m_layoutFile);
        if (!root)
        {
            // The layout reader reported the file; the player learns why nothing opened.
            eng::ErrorReport::Notify("window:" + m_layoutFile, kCannotOpenNotice);
            return 0;
        }
        root->SetVisible(false);
        node->AddChild(root.Get(), zOrder);
        m_pRootWidget = root;
    }
    return OnLoadWiget() ? 1 : 0;
}

void CUIBase::FreeWiget()
{
    if (!m_pRootWidget)
        return;
    // Hidden while the tree is still attached, so the hide hooks and OnFreeWiget can reach their
    // widgets.
    if (m_pRootWidget->IsVisible())
        Hide();
    OnFreeWiget();
    // The local reference keeps the tree alive after the member is cleared, until it has left its
    // parent.
    eng::Ptr<eng::Widget> root = m_pRootWidget;
    m_pRootWidget.Reset();
    root->RemoveFromParent(true);
}

int CUIBase::Show(void* args, int length)
{
    if (!m_pRootWidget && !LoadWiget(m_pFather, m_nZOrder))
        return 0;
    if (!m_pRootWidget)
        return 0; // a window without a layout file has nothing to show
    // A second Show runs no hooks and ignores its new arguments.
    if (m_pRootWidget->IsVisible())
        return 1;
    // Runs while the tree is still hidden, so changes made here are in place when it appears. The
    // results of both show hooks are ignored.
    OnShowPre(args, length);
    m_pRootWidget->SetVisible(true);
    OnShowEnd(args, length);
    return 1;
}

void CUIBase::Hide()
{
    if (!m_pRootWidget || !m_pRootWidget->IsVisible())
        return;
    OnHidePre();
    m_pRootWidget->SetVisible(false);
    OnHideEnd();
}

eng::Widget* CUIBase::GetNode(std::string name)
{
    if (!m_pRootWidget)
        return nullptr;
    eng::Widget* found = eng::FindWidget(m_pRootWidget.Get(), name);
    if (!found && g_recordMissing)
        g_missing.insert({m_wndName, m_layoutFile, std::move(name)});
    return found;
}

bool CUIBase::IsVisable() { return m_pRootWidget && m_pRootWidget->IsVisible(); }

/*
 * Runs the activity centre, a window with one tab per page, where each page is a window of its own
 * loaded into a shared panel. Pages are looked up by name on every use, so one that is not
 * registered is skipped. Showing the window picks a page from the caller's code, sets the news
 * marks and then listens for activity changes. Hiding or freeing it ends the subscription and
 * removes the backdrop. Other code can ask it for the first page with news and that page's tip.
 */
#include "ui/main/CUI_Main_Activity.h"

#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "engine/widget/Widget.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CUIMgr.h"
#include "ui/main/CUI_Main_ActivityBase.h"
#include "ui/main/MainPopup.h"

#include <cstring>

namespace
{
IEventEngine* Events()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetEventEngine() : nullptr;
}

// Maps the caller's code to a page. Codes 4 and 5 give -1, which has no window, so OnShowPage
// returns without changing anything. Codes not listed, such as 0 and 2, open the sign-in page.
int PageOfCode(int code)
{
    switch (code)
    {
    case 1:
        return CUI_Main_Activity::PAGE_GIFT;
    case 3:
        return CUI_Main_Activity::PAGE_LIVENESS;
    case 6:
        return CUI_Main_Activity::PAGE_FIRST_GIFT;
    case 4:
    case 5:
        return -1;
    default:
        return CUI_Main_Activity::PAGE_REGISTER;
    }
}
} // namespace

CUI_Main_Activity::CUI_Main_Activity() : CUIBase(kName, std::string(kName) + ".json") {}

CUI_Main_Activity::~CUI_Main_Activity()
{
    Subscribe(false);
    ScreenKit::RemoveBackdrop(m_pBlur);
}

// The order must match the PAGE_ constants and the tab names in TabName, since one index serves
// all three. An index out of range gives null.
const char* CUI_Main_Activity::PageName(int page)
{
    static const char* const names[PAGE_COUNT] = {"UI_Main_ActivityGift", "UI_Main_Register",
                                                  "UI_Main_Activityliveness", "UI_Main_ActivityFirstGift"};
    return page >= 0 && page < PAGE_COUNT ? names[page] : nullptr;
}

const char* CUI_Main_Activity::TabName(int page)
{
    static const char* const tabs[PAGE_COUNT] = {"Bt_Gift", "Bt_Register", "Bt_Huoyudu", "Bt_FirstGift"};
    return page >= 0 && page < PAGE_COUNT ? tabs[page] : nullptr;
}

CUI_Main_ActivityBase* CUI_Main_Activity::Page(int page) const
{
    const char* name = PageName(page);
    // The result is null both for a bad index and for a window of another class, so callers test
    // this one value.
    return name ? dynamic_cast<CUI_Main_ActivityBase*>(CUIMgr::getInstance()->GetWnd(name)) : nullptr;
}

bool CUI_Main_Activity::OnLoadWiget()
{
    if (eng::Widget* close = GetNode("btnL"))
        close->SetClickCallback([this](eng::Widget*) { Hide(); });
    for (int page = 0; page < PAGE_COUNT; ++page)
        if (eng::Widget* tab = GetNode(TabName(page)))
            tab->SetClickCallback([this, page](eng::Widget*) { OnShowPage(page); });
    // The pages live inside this window's panel, so they load after it and are freed in
    // OnFreeWiget along with it.
    eng::Widget* holder = GetNode("Panel_Root");
    for (int page = 0; page < PAGE_COUNT; ++page)
        if (CUIBase* window = Page(page))
            (void)window->LoadWiget(holder, 0);
    return true;
}

bool CUI_Main_Activity::OnFreeWiget()
{
    Subscribe(false);
    for (int page = 0; page < PAGE_COUNT; ++page)
        if (CUIBase* window = Page(page))
            window->FreeWiget();
    ScreenKit::RemoveBackdrop(m_pBlur);
    return true;
}

bool CUI_Main_Activity::OnShowPre(void* args, int length)
{
    // Without an argument of exactly int size the code stays 0, which leads to the sign-in page.
    int code = 0;
    if (args && length == static_cast<int>(sizeof(code)))
        std::memcpy(&code, args, sizeof(code));
    OnShowPage(PageOfCode(code));
    // The marks are computed here because no change events arrive while the window is hidden.
    // Later changes come through OnExecute.
    OnUpdateState();
    Subscribe(true);
    MainPopup::Enter(this, m_pBlur);
    return true;
}

bool CUI_Main_Activity::OnHideEnd()
{
    Subscribe(false);
    ScreenKit::RemoveBackdrop(m_pBlur);
    // Hidden pages drop their subscriptions and refresh when shown again.
    for (int page = 0; page < PAGE_COUNT; ++page)
        if (CUIBase* window = Page(page))
            window->Hide();
    return true;
}

void CUI_Main_Activity::OnShowPage(int page)
{
    CUIBase* chosen = Page(page);
    // Checked before anything is hidden, so a missing page leaves the current one on screen.
    if (!chosen)
        return;
    for (int other = 0; other < PAGE_COUNT; ++other)
    {
        // Every page is hidden first, including the chosen one, so tapping the open tab again
        // shows its page afresh. The chosen tab is then the one left unlit.
        if (CUIBase* window = Page(other))
            window->Hide();
        if (eng::Widget* tab = GetNode(TabName(other)))
            tab->SetBright(true);
    }
    chosen->Show(nullptr, 0);
    if (eng::Widget* tab = GetNode(TabName(page)))
        tab->SetBright(false);
}

void CUI_Main_Activity::OnUpdateState()
{
    for (int page = 0; page < PAGE_COUNT; ++page)
    {
        eng::Widget* tab = GetNode(TabName(page));
        CUI_Main_ActivityBase* window = Page(page);
        // A tab whose page window is missing has its mark switched off, so an old mark does not
        // linger.
        if (eng::Widget* mark = tab ? ScreenKit::Find(tab, "Img_News") : nullptr)
            mark->SetVisible(window && window->IsShowNew() != 0);
    }
}

// Returns the first nonzero news value in page order, or 0 when no page has news. Page order thus
// acts as priority.
int CUI_Main_Activity::IsShowAction()
{
    for (int page = 0; page < PAGE_COUNT; ++page)
        if (CUI_Main_ActivityBase* window = Page(page))
            if (int news = window->IsShowNew())
                return news;
    return 0;
}

std::string CUI_Main_Activity::GetTips()
{
    for (int page = 0; page < PAGE_COUNT; ++page)
        if (CUI_Main_ActivityBase* window = Page(page))
            if (window->IsShowNew() != 0)
                return window->GetTips();
    return std::string();
}

void CUI_Main_Activity::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int, char*, int)
{
    if (eventId == EVENT_UI_ACTIVITY_CHANGED && srcType == EVENT_SRC_UI)
        OnUpdateState();
}

void CUI_Main_Activity::Subscribe(bool on)
{
    IEventEngine* events = Events();
    if (!events || on == m_bSubscribed)
        return;
    // The flag is set only when an engine exists. This lets hide, free and the destructor each
    // call with false, while just the first one unsubscribes.
    m_bSubscribed = on;
    if (on)
        events->Subscibe(this, EVENT_UI_ACTIVITY_CHANGED, EVENT_SRC_UI, 0, "activity centre marks");
    else
        events->UnSubscibe(this, EVENT_UI_ACTIVITY_CHANGED, EVENT_SRC_UI, 0);
}

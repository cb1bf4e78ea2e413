/*
 * Ties one section of the map to its page, sells it while it is locked and animates it as the page
 * comes and goes. BindingUI() finds the widgets through WayKit, sets up the cloud and lock panel
 * to match the player's progress and ends in Dead(), so a freshly bound page starts with its way
 * points hidden. Born() and Dead() then switch the page on and off, with the visibility of
 * Panel_WayPoint as the state between them. Some callbacks hold raw pointers to the section or its
 * manager, so UnbindUI() has to run before either goes away.
 */
#include "worldmap/CWayMap.h"

#include "config/IWayMapLoader.h"
#include "engine/action/Flow.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureRegistry.h"
#include "engine/widget/PageView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "engine/widget/Widget.h"
#include "player/IMapPart.h"
#include "player/IPackPart.h"
#include "worldmap/CWayMgr.h"
#include "worldmap/WayKit.h"

#include <cstdio>

namespace
{

// A null widget, or one of another class, is left alone, since both casts then give null.
void SetText(eng::Widget* widget, const std::string& text)
{
    if (auto* font = dynamic_cast<eng::TextBMFont*>(widget))
        font->SetString(text);
    else if (auto* label = dynamic_cast<eng::Text*>(widget))
        label->SetString(text);
}

// The armature of a file: its name without directory and extension.
std::string ArmatureNameOf(const std::string& file)
{
    std::string name = file;
    // The directory goes first, so a dot in a folder name can't pass for the extension:
    // "a.b/c.d.json" becomes "c.d.json" and then "c.d".
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name = name.substr(0, dot);
    return name;
}

constexpr const char* kCloudFile = "UI_jiesuoguanka_yun.ExportJson";
constexpr const char* kCloud = "UI_jiesuoguanka_yun";

} // namespace

bool CWayMap::Create(int mapId, CWayMgr* mgr)
{
    if (!WayKit::Map(mapId))
        return false;
    m_nId = mapId;
    m_pMgr = mgr;
    return true;
}

void CWayMap::Release()
{
    UnbindUI();
}

int CWayMap::GetCost() const
{
    const sWayMap* row = WayKit::Map(m_nId);
    IMapPart* map = WayKit::MapPart();
    if (!row || !map)
        return 0;
    // With needstar 30, 24 stars collected and the default price of 5, six are missing and the
    // cost is 30. With 30 stars or more the difference is not positive and the section is free.
    int missing = row->needstar - map->GetPlayerAllStarNum();
    return missing > 0 ? WayKit::StarPrice() * missing : 0;
}

void CWayMap::BindingUI(eng::PageView* pageView)
{
    // Binding again must not leave a second cloud or scene on the page, so the former ones come
    // off first.
    UnbindUI();
    const sWayMap* row = WayKit::Map(m_nId);
    IMapPart* map = WayKit::MapPart();
    eng::Widget* widget = row ? WayKit::Find(pageView, row->ui) : nullptr;
    if (!widget || !map)
        return;
    m_pPageView = pageView;
    m_pWidget = widget;
    (void)eng::ArmatureRegistry::Get().AddFile(kCloudFile);

    eng::Widget* lock = WayKit::Find(widget, "Panel_Lock");
    if (map->GetMapState(m_nId) != 0)
    {
        if (lock)
            lock->SetVisible(false);
    }
    else
    {
        m_pCloud = WayKit::AddArmature(widget, kCloudFile, kCloud, 2);
        if (m_pCloud)
            m_pCloud->Play("normal");
        // The offer shows only when the section names a point and that point has at least one
        // star; otherwise the lock panel is hidden and the cloud alone marks the section as
        // locked.
        bool buyable = row->pointid != 0 && map->GetWayPointStarNum(row->pointid) >= 1;
        if (lock && buyable)
        {
            lock->SetVisible(true);
            int stars = map->GetPlayerAllStarNum();
            int need = row->needstar;
            char text[128];
            std::snprintf(text, sizeof(text), "星星数量达到%d/%d，自动解锁", stars, need);
            SetText(WayKit::Find(lock, "lb_lockcondition"), text);
            std::snprintf(text, sizeof(text), "x%d", GetCost());
            SetText(WayKit::Find(lock, "lb_costnum"), text);
            if (eng::Widget* buy = WayKit::Find(lock, "bt_jiesuo"))
                buy->SetClickCallback([this](eng::Widget*) { OnTouchJiesuo(); });
        }
        else if (lock)
        {
            lock->SetVisible(false);
        }
    }

    if (eng::Widget* panel = WayKit::Find(widget, "Panel_Scene"))
    {
        m_pScene = WayKit::AddArmature(panel, row->sencefile, ArmatureNameOf(row->sencefile), 0);
        panel->StopAllActions();
        // The three moves add up to zero (10 - 20 + 10), so the panel ends each 6-second round
        // where it began and doesn't drift.
        panel->RunAction(eng::RepeatForever::Create(
            eng::Sequence::Create(eng::MoveBy::Create(1.5f, {0, 10}), eng::MoveBy::Create(3.0f, {0, -20}),
                                  eng::MoveBy::Create(1.5f, {0, 10}))));
    }
    Dead();
}

void CWayMap::UnbindUI()
{
    // The local Ptr keeps the armature alive after the member is cleared, until its callback is
    // gone and it has left its parent.
    if (eng::Ptr<eng::Armature> cloud = m_pCloud)
    {
        m_pCloud.Reset();
        cloud->SetMovementCallback(nullptr);
        cloud->RemoveFromParent(true);
    }
    if (eng::Ptr<eng::Armature> scene = m_pScene)
    {
        m_pScene.Reset();
        scene->SetMovementCallback(nullptr);
        // Born() stores a callback that owns a reference to the way point panel; clearing it here
        // lets the panel go.
        scene->SetFrameEventCallback(nullptr);
        scene->RemoveFromParent(true);
    }
    // The button and the scene panel are looked up below m_pWidget, so that pointer is reset only
    // after this block.
    if (m_pWidget)
    {
        if (eng::Widget* buy = WayKit::Find(m_pWidget.Get(), "bt_jiesuo"))
            buy->SetClickCallback(nullptr);
        if (eng::Widget* panel = WayKit::Find(m_pWidget.Get(), "Panel_Scene"))
            panel->StopAllActions();
    }
    m_pWidget.Reset();
    m_pPageView.Reset();
}

eng::Widget* CWayMap::WayPointPanel() const
{
    return WayKit::Find(m_pWidget.Get(), "Panel_WayPoint");
}

void CWayMap::Born()
{
    IMapPart* map = WayKit::MapPart();
    if (!map || map->GetMapState(m_nId) == 0)
        return;
    eng::Widget* points = WayPointPanel();
    // Points already visible mean the section is alive, so a second call doesn't restart the
    // animation. Dead() hides them again and thereby allows the next start.
    if (!points || points->IsVisible())
        return;
    points->SetVisible(true);
    points->SetOpacity(0);
    points->SetCascadeOpacityEnabled(true);
    WayKit::PlayEffect("scene_born");
    eng::Ptr<eng::Widget> keep(points);
    if (!m_pScene)
    {
        // Without a scene nothing would ever fade the points in.
        points->SetOpacity(255);
        return;
    }
    eng::Armature* scene = m_pScene.Get();
    scene->SetMovementCallback(
        [](eng::Armature* self, eng::MovementEvent type, const std::string& movement)
        {
            if (type == eng::MovementEvent::Complete && movement == "born")
                self->Play("play", eng::LoopMode::Forced);
        });
    // The points stay transparent until the "born" movement reaches its "show" event. The captured
    // Ptr keeps the panel alive for as long as the callback exists.
    scene->SetFrameEventCallback(
        [keep](eng::Armature*, const std::string& event)
        {
            if (event == "show")
                keep->RunAction(eng::FadeIn::Create(0.15f));
        });
    scene->StopAllActions();
    // If the movement can't be started, no "show" event will come, so the points appear at once.
    if (!scene->Play("born"))
        points->SetOpacity(255);
}

void CWayMap::Dead()
{
    if (eng::Widget* points = WayPointPanel())
    {
        points->StopAllActions();
        points->SetVisible(false);
        points->SetOpacity(0);
    }
    if (m_pScene)
    {
        // The callbacks go before "dead" is played, so a late event of "born" can neither start
        // the "play" loop nor fade the points in.
        m_pScene->SetMovementCallback(nullptr);
        m_pScene->SetFrameEventCallback(nullptr);
        m_pScene->StopAllActions();
        m_pScene->Play("dead");
    }
}

void CWayMap::SysSetPage()
{
    // Section ids count from 1 and pages from 0: section 3 is page index 2.
    if (m_pPageView)
        m_pPageView->SetCurrentPageIndex(m_nId - 1);
    Born();
}

void CWayMap::SysScrollPage()
{
    // Unlike SysSetPage(), this doesn't call Born(); that is left to CWayMgr::OnPageTurned().
    if (m_pPageView)
        m_pPageView->ScrollToPage(m_nId - 1);
}

void CWayMap::OnTouchJiesuo()
{
    IMapPart* map = WayKit::MapPart();
    IContainer* bag = WayKit::Bag();
    // The state is read again at the click, so a section that has been opened since binding isn't
    // paid for twice.
    if (!map || !bag || map->GetMapState(m_nId) != 0)
        return;
    int cost = GetCost();
    if (bag->GetGoodsNum(WayKit::kDiamonds) < cost)
    {
        if (m_pMgr)
            m_pMgr->OpenWindow("UI_Common_BuyDimond", nullptr, 0);
        return;
    }
    if (cost > 0)
        bag->AddGoods(WayKit::kDiamonds, -cost);
    if (eng::Widget* lock = WayKit::Find(m_pWidget.Get(), "Panel_Lock"))
        lock->SetVisible(false);
    map->BuyWayMap(m_nId);
    if (m_pCloud)
    {
        CWayMgr* mgr = m_pMgr;
        // The faces of the way points are refreshed only once the "sankai" movement has completed;
        // other movement events are ignored.
        m_pCloud->SetMovementCallback(
            [mgr](eng::Armature* self, eng::MovementEvent type, const std::string& movement)
            {
                if (type != eng::MovementEvent::Complete || movement != "sankai")
                    return;
                self->SetMovementCallback(nullptr);
                if (mgr)
                    mgr->UpdataAllWayPoint();
            });
        m_pCloud->StopAllActions();
        // When the movement can't be played, its completion would never arrive, so the refresh
        // happens right away.
        if (!m_pCloud->Play("sankai") && m_pMgr)
            m_pMgr->UpdataAllWayPoint();
    }
    // Born() checks the map state itself, so it has to come after BuyWayMap().
    Born();
}

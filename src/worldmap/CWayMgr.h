#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ptr.h"
#include "engine/widget/PageView.h"
#include "worldmap/CWayActor.h"
#include "worldmap/CWayMap.h"

#include <functional>
#include <map>
#include <string>

class CWayPoint;

// The world map of the main screen: its sections and way points from the map and point
// tables, bound to the page view "Pv_map", and the player's marker.
class CWayMgr : public eng::Object
{
public:
    // How the map opens a window by name (the windows live above this module); false when
    // there is none.
    using WindowOpener = std::function<bool(const std::string& name, void* args, int length)>;

    static eng::Ptr<CWayMgr> Make() { return eng::Ptr<CWayMgr>(new CWayMgr()); }

    virtual bool Create();
    virtual void Close();

    // Rebuilds locks, faces and scenes from the current progress.
    void BindingUI(eng::PageView* pageView);
    // Forgets the widgets (before the layout frees them).
    void UnbindUI();
    void UpdataAllWayPoint();
    void OnPageTurned();

    CWayMap* GetMap(int id);
    CWayPoint* GetPoint(int id);
    CWayActor* GetActor() { return &m_actor; }
    eng::PageView* GetPageView() const { return m_pPageView.Get(); }

    void SetWindowOpener(WindowOpener opener) { m_openWindow = std::move(opener); }
    bool OpenWindow(const std::string& name, void* args, int length);

protected:
    CWayMgr() = default;
    ~CWayMgr() override;

private:
    std::map<int, eng::Ptr<CWayMap>> m_maps;
    std::map<int, CWayPoint*> m_points;
    CWayActor m_actor;
    eng::Ptr<eng::PageView> m_pPageView;
    WindowOpener m_openWindow;
};

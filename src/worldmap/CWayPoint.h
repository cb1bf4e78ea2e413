#pragma once

#include "engine/base/Ptr.h"
#include "engine/widget/Widget.h"

class CWayMgr;
namespace eng
{
class PageView;
} // namespace eng

// One way point of the map: its button, bright while the level is playable, with the stars
// of its best score. A click opens the start-game window for the point's level.
class CWayPoint
{
public:
    CWayPoint() = default;
    CWayPoint(const CWayPoint&) = delete;
    CWayPoint& operator=(const CWayPoint&) = delete;

    // False when the point table has no row for `pointId`.
    virtual bool Create(int pointId, CWayMgr* mgr);
    // Unbinds and deletes the point.
    virtual void Release();

    // A point whose button is not under the page view stays unbound.
    void BindingUI(eng::PageView* pageView);
    void UnbindUI();
    void UpdataFace();
    void OnClick();

    int GetID() const { return m_nId; }
    int GetMapID() const { return m_nMapId; }
    int GetNextID() const { return m_nNextId; }
    int GetFightID() const { return m_nFightId; }
    eng::Widget* GetButton() const { return m_pButton.Get(); }

protected:
    virtual ~CWayPoint() = default;

private:
    int m_nId = 0;
    int m_nMapId = 0;
    int m_nNextId = 0;
    int m_nFightId = 0;
    CWayMgr* m_pMgr = nullptr; // owner
    eng::Ptr<eng::Widget> m_pButton;
};

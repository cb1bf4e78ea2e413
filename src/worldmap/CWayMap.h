#pragma once

#include "engine/anim/Armature.h"
#include "engine/base/Object.h"
#include "engine/base/Ptr.h"
#include "engine/widget/PageView.h"
#include "engine/widget/Widget.h"

class CWayMgr;
// One section of the map: a page of the page view with its scene, its way points and, while
// locked, a cloud and the panel that sells the missing stars.
class CWayMap : public eng::Object
{
public:
    CWayMap() = default;

    // False when the map table has no row for `mapId`.
    virtual bool Create(int mapId, CWayMgr* mgr);
    // Drops the widgets and animations; the manager drops the section afterwards.
    virtual void Release();
    virtual int GetID() const { return m_nId; }

    void BindingUI(eng::PageView* pageView);
    void UnbindUI();
    // The scene comes alive and shows the way points (open sections only).
    void Born();
    void Dead();
    void SysSetPage();
    void SysScrollPage();
    // The lock panel's buy button: the missing stars for diamonds.
    void OnTouchJiesuo();
    // Diamonds the missing stars cost now (0 once enough stars are collected).
    int GetCost() const;

    eng::Widget* GetWidget() const { return m_pWidget.Get(); }
    eng::Armature* GetCloud() const { return m_pCloud.Get(); }
    eng::Armature* GetScene() const { return m_pScene.Get(); }

protected:
    ~CWayMap() override = default;

private:
    eng::Widget* WayPointPanel() const;

    int m_nId = 0;
    CWayMgr* m_pMgr = nullptr; // owner
    eng::Ptr<eng::PageView> m_pPageView;
    eng::Ptr<eng::Widget> m_pWidget;
    eng::Ptr<eng::Armature> m_pCloud; // null when the section was open at binding
    eng::Ptr<eng::Armature> m_pScene;
};

/*
 * Shows one way point's progress on its button and turns a click into a request for the start-game
 * window. Create() copies the ids from the table row, BindingUI() finds the button by the row's
 * widget name, and UpdataFace() can be repeated whenever progress changes, as it reads the
 * player's map part anew.
 */
#include "worldmap/CWayPoint.h"

#include "config/FightData.h"
#include "config/IWayPointLoader.h"
#include "engine/widget/Button.h"
#include "engine/widget/PageView.h"
#include "player/IMapPart.h"
#include "worldmap/CWayMgr.h"
#include "worldmap/WayKit.h"

bool CWayPoint::Create(int pointId, CWayMgr* mgr)
{
    const sWayPoint* row = WayKit::Point(pointId);
    if (!row)
        return false;
    m_nId = pointId;
    m_nMapId = row->mapid;
    m_nNextId = row->nextpoint;
    m_nFightId = row->fightid;
    m_pMgr = mgr;
    return true;
}

void CWayPoint::Release()
{
    UnbindUI();
    // The object is gone after this line, so the caller must drop its pointer; CWayMgr clears its
    // map right after.
    delete this;
}

void CWayPoint::BindingUI(eng::PageView* pageView)
{
    UnbindUI();
    const sWayPoint* row = WayKit::Point(m_nId);
    eng::Widget* button = row ? WayKit::Find(pageView, row->ui) : nullptr;
    if (!button)
        return;
    m_pButton = button;
    button->SetVisible(true);
    button->SetClickCallback([this](eng::Widget*) { OnClick(); });
    button->SetCascadeOpacityEnabled(true);
    UpdataFace();
}

void CWayPoint::UnbindUI()
{
    if (m_pButton)
        m_pButton->SetClickCallback(nullptr);
    m_pButton.Reset();
}

void CWayPoint::UpdataFace()
{
    eng::Widget* button = m_pButton.Get();
    IMapPart* map = WayKit::MapPart();
    if (!button || !map)
        return;
    bool playable = map->GetWayPointState(m_nId) != 0;
    button->SetBright(playable);
    button->SetTouchEnabled(playable);

    eng::Widget* stars[3] = {WayKit::Find(button, "Im_start_0"), WayKit::Find(button, "Im_start_1"),
                             WayKit::Find(button, "Im_start_2")};
    // Stars are hidden before the check below, so a button that lacks one of the three shows none
    // instead of a misleading part.
    for (eng::Widget* star : stars)
        if (star)
            star->SetVisible(false);
    if (!stars[0] || !stars[1] || !stars[2])
        return;
    int n = map->GetWayPointStarNum(m_nId);
    for (int i = 0; i < 3; ++i)
        stars[i]->SetVisible(n >= i + 1);

    sFightData* fight = WayKit::Fight(m_nFightId);
    int key = fight ? fight->starScore[3] : 0;
    // A missing fight row or a threshold of 0 gives key 0, which must not count as reached by a
    // score of 0.
    if (key != 0 && map->GetWayPointScore(m_nId) >= key)
        if (auto* face = dynamic_cast<eng::Button*>(button))
            face->LoadTextureNormal("UI_ditu_ludian3.png");
}

void CWayPoint::OnClick()
{
    int fightId = m_nFightId;
    // The argument points to a local variable, so the window opener may read it only during this
    // call and has to copy the id to keep it.
    if (m_pMgr)
        m_pMgr->OpenWindow("UI_Main_StartGame", &fightId, static_cast<int>(sizeof(fightId)));
}

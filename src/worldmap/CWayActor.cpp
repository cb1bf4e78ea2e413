/*
 * Moves a marker animation between way points and reports when it is done. Both play methods store
 * the callback and call Place, which creates the marker on the player's current point. PlayBron
 * then plays "out" there, while PlayMoveNext plays "normal" and hands over to Walk, which plays
 * "in", moves the marker to the next point's button and plays "out". These chains end in Finish,
 * which runs the stored callback.
 */
#include "worldmap/CWayActor.h"

#include "engine/anim/Armature.h"
#include "engine/widget/Widget.h"
#include "player/IMapPart.h"
#include "worldmap/CWayMap.h"
#include "worldmap/CWayMgr.h"
#include "worldmap/CWayPoint.h"
#include "worldmap/WayKit.h"

namespace
{
constexpr const char* kMarkerFile = "UI_guanka_biaozhi.ExportJson";
constexpr const char* kMarker = "UI_guanka_biaozhi";
constexpr int kMarkerZ = 10;

// Plays `movement`; `then` runs when it completes, or at once when it cannot play.
void PlayThen(eng::Armature* armature, const std::string& movement, std::function<void()> then)
{
    if (!armature->Play(movement))
    {
        armature->SetMovementCallback(nullptr);
        then();
        return;
    }
    armature->SetMovementCallback(
        [movement, then](eng::Armature* self, eng::MovementEvent type, const std::string& name)
        {
            if (type != eng::MovementEvent::Complete || name != movement)
                return;
            // The continuation is copied out because clearing the callback can destroy this lambda
            // and its captures. Clearing must come before the call: `next` may install a callback
            // of its own, as Walk does through PlayThen, and a later clear would erase it.
            std::function<void()> next = then;
            self->SetMovementCallback(nullptr);
            next();
        });
}
} // namespace

bool CWayActor::Create(CWayMgr* mgr)
{
    m_pMgr = mgr;
    return true;
}

void CWayActor::Close()
{
    m_onDone = nullptr;
    if (eng::Ptr<eng::Armature> marker = m_pMarker)
    {
        m_pMarker.Reset();
        // A pending callback captures `this`, so it is cleared before the marker goes. The local
        // reference keeps the marker alive after the member is reset.
        marker->SetMovementCallback(nullptr);
        marker->RemoveFromParent(true);
    }
}

bool CWayActor::Place()
{
    IMapPart* map = WayKit::MapPart();
    CWayPoint* point = m_pMgr && map ? m_pMgr->GetPoint(map->GetPlayerStayPoint()) : nullptr;
    CWayMap* section = point ? m_pMgr->GetMap(point->GetMapID()) : nullptr;
    if (!section)
        return false;
    section->SysSetPage();
    // Close drops the stored callback, which here belongs to the run just starting, so it is
    // carried across.
    std::function<void()> keep = m_onDone;
    Close();
    m_onDone = keep;
    m_pMarker = WayKit::AddArmature(point->GetButton(), kMarkerFile, kMarker, kMarkerZ);
    return true;
}

void CWayActor::Finish()
{
    std::function<void()> done;
    // Swapped out before the call, so it runs once and may itself start another animation with a
    // new callback.
    done.swap(m_onDone);
    if (done)
        done();
}

bool CWayActor::PlayBron(std::function<void()> onDone)
{
    m_onDone = std::move(onDone);
    if (!Place())
        return false;
    if (!m_pMarker)
    {
        // No button or no marker picture: nothing to wait for.
        Finish();
        return true;
    }
    PlayThen(m_pMarker.Get(), "out", [this] { Finish(); });
    return true;
}

bool CWayActor::PlayMoveNext(std::function<void()> onDone)
{
    m_onDone = std::move(onDone);
    if (!Place())
        return false;
    if (!m_pMarker)
    {
        Walk();
        return true;
    }
    PlayThen(m_pMarker.Get(), "normal", [this] { Walk(); });
    return true;
}

void CWayActor::Walk()
{
    IMapPart* map = WayKit::MapPart();
    CWayPoint* here = m_pMgr && map ? m_pMgr->GetPoint(map->GetPlayerStayPoint()) : nullptr;
    CWayPoint* next = here ? m_pMgr->GetPoint(here->GetNextID()) : nullptr;
    CWayMap* nextSection = next ? m_pMgr->GetMap(next->GetMapID()) : nullptr;
    // With no next point, or with its state at 0, the marker stays where it is, but the callback
    // still runs.
    if (!next || !map || map->GetWayPointState(next->GetID()) == 0)
    {
        if (nextSection)
            nextSection->SysScrollPage();
        Finish();
        return;
    }
    auto arrive = [this, next, nextSection, map]
    {
        // The stay point moves on only after "in" has ended; until then Place would still find the
        // old point.
        map->SetPlayerStayPoint(next->GetID());
        if (nextSection)
            nextSection->SysScrollPage();
        eng::Widget* button = next->GetButton();
        eng::Ptr<eng::Armature> marker = m_pMarker;
        if (!marker || !button)
        {
            Finish();
            return;
        }
        // The marker leaves its old button before it gets a new parent, and is centred anew
        // because its position is relative to that parent. The held reference keeps it alive in
        // between.
        marker->RemoveFromParent(false);
        marker->SetPosition(WayKit::Centre(button));
        button->AddChild(marker.Get(), kMarkerZ);
        PlayThen(marker.Get(), "out", [this] { Finish(); });
    };
    if (!m_pMarker)
    {
        arrive();
        return;
    }
    PlayThen(m_pMarker.Get(), "in", arrive);
}

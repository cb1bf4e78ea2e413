#pragma once

#include "engine/anim/Armature.h"
#include "engine/base/Ptr.h"

#include <functional>

class CWayMgr;
// The player's marker: stands on the stay point and walks to the next one after a win.
class CWayActor
{
public:
    CWayActor() = default;
    CWayActor(const CWayActor&) = delete;
    CWayActor& operator=(const CWayActor&) = delete;
    virtual ~CWayActor() = default;

    virtual bool Create(CWayMgr* mgr);
    virtual void Close();
    // Places the marker on the stay point; `onDone` runs once when it has landed. False (and
    // `onDone` kept but never run) when the stay point or its section is not on the map.
    virtual bool PlayBron(std::function<void()> onDone);
    // Walks the marker to the next point when it is playable (the stay point moves along),
    // else only shows the next point's section; `onDone` runs once at the end. False as for
    // PlayBron.
    virtual bool PlayMoveNext(std::function<void()> onDone);

    eng::Armature* GetMarker() const { return m_pMarker.Get(); }

private:
    bool Place();
    void Finish();
    void Walk();

    CWayMgr* m_pMgr = nullptr; // owner
    eng::Ptr<eng::Armature> m_pMarker;
    std::function<void()> m_onDone;
};

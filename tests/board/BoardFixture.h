#pragma once

#include "board/FakeBuffs.h"
#include "common/EngineFixture.h"
#include "common/FakeClientGlobal.h"
#include "common/RecordingEventSink.h"

#include "board/CCoordTransform.h"
#include "board/CElementMgr.h"
#include "board/CRecycle.h"
#include "core/EventDefine.h"

#include <cstring>
#include <memory>

// A clean engine, the real core services, stand-in buffs and a sink that records the fight
// events the board fires. Every manager, pool and the transform are gone after each test.
class BoardTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        client = std::make_unique<FakeClientGlobal>();
        for (unsigned short id :
             {EVENT_FIGHT_ELEMENT_DIED, EVENT_FIGHT_ELEMENT_ELIMINATED, EVENT_FIGHT_HP_CUT})
            client->Events()->Subscibe(static_cast<IEventExecuteSink*>(&events), id, EVENT_SRC_FIGHT, 0,
                                       "test");
        CCoordTransform::getInstance()->Init(0, 0, 68, 68);
    }

    void TearDown() override
    {
        CElementMgr::ClearAllMgr();
        CRecycle::ClearAllRecycle();
        CCoordTransform::Release();
        client.reset();
        EngineTest::TearDown();
    }

    // Fires a fight event with the 36-byte record of a piece that died at (x, y).
    void FireDead(unsigned short eventId, int x, int y, int value, int elementClass = eElementClass_Eliminate)
    {
        sElement_Dead dead;
        dead.x = x;
        dead.y = y;
        dead.value = value;
        dead.elementClass = elementClass;
        dead.reason.kind = eElementDead_Match;
        client->Events()->FireExecute(eventId, EVENT_SRC_FIGHT, 0, reinterpret_cast<char*>(&dead),
                                      sizeof dead);
    }

    static sElement_Dead DeadRecord(const RecordingEventSink::Call& call)
    {
        sElement_Dead dead;
        std::memcpy(&dead, call.payload.data(), sizeof dead);
        return dead;
    }

    // The last recorded call of that event (sinks subscribed later are called first, so a
    // reaction may be recorded before the event that caused it).
    const RecordingEventSink::Call* LastOf(unsigned short eventId) const
    {
        const RecordingEventSink::Call* last = nullptr;
        for (const RecordingEventSink::Call& call : events.Calls())
            if (call.eventId == eventId)
                last = &call;
        return last;
    }

    std::size_t Count(unsigned short eventId) const { return events.CountOf(eventId, EVENT_SRC_FIGHT); }

    std::unique_ptr<FakeClientGlobal> client;
    FakeBuffFactory buffs;
    RecordingEventSink events;
};

#pragma once

#include "common/BoardBuilder.h"
#include "common/EngineFixture.h"
#include "common/FakeClientGlobal.h"
#include "common/RecordingEventSink.h"

#include "board/CCoordTransform.h"
#include "board/CElementMgr.h"
#include "board/CRecycle.h"
#include "core/EventDefine.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "rules/CBuff.h"
#include "rules/CBuffFactory.h"
#include "rules/IFightHost.h"

#include <cstring>
#include <memory>
#include <vector>

// The main player as the rules see it: 54 props and a level progress.
class FakeFightHost : public IFightHost
{
public:
    FakeFightHost() { SetFightHost(this); }
    ~FakeFightHost() override { SetFightHost(nullptr); }
    FakeFightHost(const FakeFightHost&) = delete;
    FakeFightHost& operator=(const FakeFightHost&) = delete;

    int GetNumProp(int id) override { return id >= 0 && id < 54 ? props[id] : 0; }
    void SetNumProp(int id, int value, bool) override
    {
        if (id >= 0 && id < 54)
            props[id] = value;
    }
    void AddNumProp(int id, int delta, bool) override
    {
        if (id >= 0 && id < 54)
            props[id] += delta;
    }
    bool GetThoughMaxPointID(int& pointId) override
    {
        pointId = progress;
        return hasMapPart;
    }
    void SetPkCombo() override { ++pkCombos; }
    int GetPkCurCamp() override { return pkCamp; }
    void SetPkScores(int player, int enemy) override
    {
        pkPlayer = player;
        pkEnemy = enemy;
    }
    void RefreshPkHead() override { ++pkRefreshes; }

    int props[54] = {};
    int progress = 3; // every special kind unlocked
    bool hasMapPart = true;
    int pkCombos = 0;
    int pkCamp = 1;
    int pkPlayer = -1;
    int pkEnemy = -1;
    int pkRefreshes = 0;
};

// A clean engine with a running scene, the real core services, the rules' buffs, a fake
// player and a sink of every fight event. Boards are built with display under `root` (68-unit
// cells from the origin), so armatures play; instant content ends every movement in the
// frame it starts.
class RulesTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        eng::ContentMode::SetInstant(true);
        client = std::make_unique<FakeClientGlobal>();
        InstallBuffFactory();
        for (unsigned short id = 0; id <= 21; ++id)
            client->Events()->Subscibe(static_cast<IEventExecuteSink*>(&events), id, EVENT_SRC_FIGHT, 0,
                                       "test");
        scene = eng::Scene::Create();
        root = eng::Node::Create();
        scene->AddChild(root);
        eng::Director::Get().RunWithScene(scene);
        Frames(1);
    }

    void TearDown() override
    {
        CElementMgr::ClearAllMgr();
        CRecycle::ClearAllRecycle();
        CCoordTransform::Release();
        root = nullptr;
        scene = nullptr;
        client.reset();
        EngineTest::TearDown();
    }

    TestBoard Build(const BoardBuilder& builder) { return builder.Build(); }
    BoardBuilder Board(Rows pieces) { return std::move(BoardBuilder(std::move(pieces)).WithDisplay(root)); }

    // Frames of the engine and of the client's update.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            loop.RunFrames(1);
            client->UpDate(1.0f / 60.0f);
        }
    }

    std::size_t Count(unsigned short eventId) const { return events.CountOf(eventId, EVENT_SRC_FIGHT); }
    std::vector<RecordingEventSink::Call> CallsOf(unsigned short eventId) const
    {
        std::vector<RecordingEventSink::Call> out;
        for (const auto& call : events.Calls())
            if (call.eventId == eventId && call.srcType == EVENT_SRC_FIGHT)
                out.push_back(call);
        return out;
    }
    static sElement_Dead Dead(const RecordingEventSink::Call& call)
    {
        sElement_Dead dead;
        std::memcpy(&dead, call.payload.data(), sizeof dead);
        return dead;
    }

    std::unique_ptr<FakeClientGlobal> client;
    FakeFightHost host;
    RecordingEventSink events;
    eng::Ptr<eng::Scene> scene;
    eng::Ptr<eng::Node> root;
    eng::HeadlessLoop loop;
};

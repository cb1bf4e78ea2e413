#pragma once

#include "rig/BenchBoards.h"

#include "common/FakeClientGlobal.h"

#include "board/CCoordTransform.h"
#include "board/CElementMgr.h"
#include "board/CRecycle.h"
#include "config/FightData.h"
#include "core/EventDefine.h"
#include "engine/backend/headless/Driver.h"
#include "engine/base/Clock.h"
#include "engine/base/ContentMode.h"
#include "engine/base/Rand48.h"
#include "engine/base/Settle.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "rules/CBuffFactory.h"
#include "rules/CEliminatePlugin.h"
#include "rules/CFightUnit.h"
#include "rules/CFillPlugin.h"
#include "rules/CInputPlugin_Swap.h"
#include "rules/IFightHost.h"
#include "rules/IFillHost.h"

#include <memory>

// A level's fight without the client: one fight unit with the level mode's three plugins (swap
// input, three-match elimination, drop fill) on a fixed board whose top row gives birth, in a
// running scene on the simulated clock, in instant mode with the looks settled (a move resolves in
// the frame of its touch). The client's update runs from the
// director's scheduler as in the game, so the driver's frames are whole game frames.
class BoardRig : IFightHost, IFillHost, IEventExecuteSink
{
public:
    explicit BoardRig(int board, long long seed = 1)
    {
        eng::Director::Get().Reset();
        eng::Clock::Get().Reset();
        eng::GlobalRandom().Seed(seed);
        eng::ContentMode::SetLenient(true);
        eng::ContentMode::SetInstant(true);
        eng::Settle::SetOn(true);
        m_client = std::make_unique<FakeClientGlobal>();
        SetFightHost(this);
        SetFillHost(this);
        InstallBuffFactory();
        m_client->Events()->Subscibe(static_cast<IEventExecuteSink*>(this), EVENT_FIGHT_LOOP_END,
                                     EVENT_SRC_FIGHT, 0, "bench");
        m_scene = eng::Scene::Create();
        m_root = eng::Node::Create();
        m_scene->AddChild(m_root);
        eng::Director& director = eng::Director::Get();
        director.RunWithScene(m_scene);
        director.GetScheduler().Schedule(
            this, "bench.update", [this](float dt) { m_client->UpDate(dt); }, 0.016f);
        m_driver.Step(1);

        m_data = BenchBoards::Builder(board).BirthsOnTopRow().FightData();
        m_data.steps = 1000;
        m_data.totalWeight = 6;
        for (float& weight : m_data.colorWeight)
            weight = 1;
        m_unit = new Unit();
        m_ready = m_unit->Create(m_root, &m_data) && m_unit->Init();
        if (m_ready)
            m_unit->Launch();
    }

    ~BoardRig() override
    {
        if (m_unit)
            m_unit->Release();
        CElementMgr::ClearAllMgr();
        CRecycle::ClearAllRecycle();
        CCoordTransform::Release();
        eng::Director::Get().GetScheduler().UnscheduleAll(this);
        m_client->Events()->UnSubscibe(static_cast<IEventExecuteSink*>(this), EVENT_FIGHT_LOOP_END,
                                       EVENT_SRC_FIGHT, 0);
        m_root = nullptr;
        m_scene = nullptr;
        eng::Director::Get().Reset();
        SetFillHost(nullptr);
        SetFightHost(nullptr);
        m_client.reset();
        eng::ContentMode::SetInstant(false);
        eng::Settle::SetOn(false);
    }
    BoardRig(const BoardRig&) = delete;
    BoardRig& operator=(const BoardRig&) = delete;

    // False when the unit could not be built or launched.
    bool IsReady() const { return m_ready; }
    static CElementMgr* Pieces() { return CElementMgr::GetElementMgr("ElementMgr"); }
    eng::Driver& GetDriver() { return m_driver; }
    CFightUnit* GetUnit() const { return m_unit; }
    int GetLoops() const { return m_loops; }

    // Drags the piece at `from` onto `to` and steps frames until the loop it starts has ended
    // (every cascade and refill done, the input open again). The frames it took; -1 when the
    // loop did not end within `maxFrames`.
    int Move(sCoord from, sCoord to, int maxFrames = 60 * 60)
    {
        const int loops = m_loops;
        CCoordTransform* transform = CCoordTransform::getInstance();
        m_driver.Drag(transform->CoordToScreen(from), transform->CoordToScreen(to));
        int frames = 6; // the drag's own frames: began, four moves, ended
        while (m_loops == loops)
        {
            if (frames >= maxFrames)
                return -1;
            m_driver.Step(1);
            ++frames;
        }
        return frames;
    }

private:
    // The level's plugins on 68-point cells from the origin; the background from the data.
    class Unit : public CFightUnit
    {
    public:
        bool Init() override
        {
            CCoordTransform::getInstance()->Init(0, 0, CCoordTransform::kArtSize, CCoordTransform::kArtSize);
            return InitBackGroundElement() && AddPlugin(new CEliminatePlugin_Three()) &&
                   AddPlugin(new CFillPluginDrop()) && AddPlugin(new CInputPlugin_Swap());
        }
    };

    // The main player as the rules see it: props in memory, every special kind unlocked.
    int GetNumProp(int id) override { return id >= 0 && id < 54 ? m_props[id] : 0; }
    void SetNumProp(int id, int value, bool) override
    {
        if (id >= 0 && id < 54)
            m_props[id] = value;
    }
    void AddNumProp(int id, int delta, bool) override
    {
        if (id >= 0 && id < 54)
            m_props[id] += delta;
    }
    bool GetThoughMaxPointID(int& pointId) override
    {
        pointId = 3;
        return true;
    }
    void SetPkCombo() override {}
    int GetPkCurCamp() override { return 0; }
    void SetPkScores(int, int) override {}
    void RefreshPkHead() override {}
    // Nothing taken into the level; a reshuffle moves its pieces without a window.
    int GetGoodsNum(int, int) override { return 0; }
    void RemoveGoods(int, int, int) override {}
    bool ShowReshuffleWnd(std::function<void(int)>) override { return false; }

    void OnExecute(unsigned short eventId, unsigned char, unsigned int, char*, int) override
    {
        if (eventId == EVENT_FIGHT_LOOP_END)
            ++m_loops;
    }

    std::unique_ptr<FakeClientGlobal> m_client;
    eng::Ptr<eng::Scene> m_scene;
    eng::Ptr<eng::Node> m_root;
    eng::Driver m_driver;
    sFightData m_data;
    Unit* m_unit = nullptr;
    bool m_ready = false;
    int m_props[54] = {};
    int m_loops = 0;
};

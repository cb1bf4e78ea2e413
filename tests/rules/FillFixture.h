#pragma once

#include "RulesFixture.h"

#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "board/CMapElement.h"
#include "config/FightData.h"
#include "rules/CFightUnit.h"
#include "rules/CFillPlugin.h"
#include "rules/CMathEliminate.h"
#include "rules/CPluginBase.h"
#include "rules/IFillHost.h"

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

// The player's pack and the reshuffle window as the fill sees them.
class FakeFillHost : public IFillHost
{
public:
    FakeFillHost() { SetFillHost(this); }
    ~FakeFillHost() override { SetFillHost(nullptr); }
    FakeFillHost(const FakeFillHost&) = delete;
    FakeFillHost& operator=(const FakeFillHost&) = delete;

    int GetGoodsNum(int container, int goodsId) override
    {
        ++reads;
        return container == kTakeInContainer ? goods[goodsId] : 0;
    }
    void RemoveGoods(int container, int goodsId, int count) override
    {
        if (container == kTakeInContainer)
            goods[goodsId] -= count;
    }
    bool ShowReshuffleWnd(std::function<void(int)> callback) override
    {
        ++windowsShown;
        if (!hasWindow)
            return false;
        closeWindow = std::move(callback);
        return true;
    }

    std::map<int, int> goods; // container 2
    int reads = 0;
    bool hasWindow = true;
    int windowsShown = 0;
    std::function<void(int)> closeWindow;
};

// The player's move, ended by the test.
class ScriptedInput : public CPluginBase
{
public:
    ScriptedInput() : CPluginBase(ePlugin_Input) {}
    bool Init(void*, int) override { return true; }
    void OnLaunch() override { ++launches; }
    void OnLaunchEnd(bool) override {}
    void Move() { LaucnEnd(true); }
    int launches = 0;
};

// A fight unit on 68-point cells from the origin, whose background comes from the fight data
// (as a level file gives it) and whose plugins are the test's.
class FillUnit : public CFightUnit
{
public:
    explicit FillUnit(std::vector<CPluginBase*> plugins) : m_plugins(std::move(plugins)) {}
    bool Init() override
    {
        CCoordTransform::getInstance()->Init(0, 0, CCoordTransform::kArtSize, CCoordTransform::kArtSize);
        if (!InitBackGroundElement())
            return false;
        bool added = true;
        for (CPluginBase* plugin : m_plugins)
            added = AddPlugin(plugin) && added;
        return added;
    }

private:
    std::vector<CPluginBase*> m_plugins;
};

class FillTest : public RulesTest
{
protected:
    void TearDown() override
    {
        if (unit)
            unit->Release();
        unit = nullptr;
        RulesTest::TearDown();
    }

    // Builds the unit of `data` with the plugins and runs its Init.
    bool Start(sFightData& data, std::vector<CPluginBase*> plugins)
    {
        fight = data;
        unit = new FillUnit(std::move(plugins));
        return unit->Create(root, &fight) && unit->Init();
    }
    // A level fill on the board; false when Init failed.
    bool StartDrop(const BoardBuilder& builder, CFillPluginDrop* plugin = nullptr)
    {
        sFightData data = builder.FightData();
        SetWeights(data, {1, 1, 1, 1, 1, 1});
        drop = plugin ? plugin : new CFillPluginDrop();
        return Start(data, {drop});
    }
    static void SetWeights(sFightData& data, std::vector<float> weights)
    {
        data.totalWeight = 0;
        for (size_t i = 0; i < 6; ++i)
        {
            data.colorWeight[i] = weights[i];
            data.totalWeight += weights[i];
        }
    }

    // Launches the fill and records its end.
    void LaunchFill(CPluginBase* plugin)
    {
        ended = 0;
        plugin->Launch(
            [this](bool result, CPluginBase*)
            {
                ++ended;
                endResult = result;
            });
    }
    // Frames until the fill has ended (at most `limit`); whether it did.
    bool RunUntilEnded(int limit = 600)
    {
        for (int i = 0; i < limit && ended == 0; ++i)
            Frames(1);
        return ended != 0;
    }

    static CElementMgr* Pieces() { return CElementMgr::GetElementMgr("ElementMgr"); }
    static CElement* At(int x, int y) { return Pieces()->GetNode(x, y); }
    // A piece leaves the board as the elimination lets it: into the pool.
    static void Clear(int x, int y)
    {
        if (CElement* e = At(x, y))
            e->Recycle();
    }

    // "ElementMgr" as rows, top first: colours as digits, 'B' balloon, 'W' box, '.' an empty
    // board cell, '#' no cell.
    static Rows Snapshot()
    {
        CElementMgr* background = CElementMgr::GetElementMgr("BGEMgr");
        const sCoord area = Pieces()->GetArea();
        Rows rows;
        for (int y = area.y - 1; y >= 0; --y)
        {
            std::string row;
            for (int x = 0; x < area.x; ++x)
            {
                CElement* e = At(x, y);
                const int value = e ? e->GetValue() : -1;
                row += !e                                 ? (background->GetNode(x, y) ? '.' : '#')
                       : value == eElementValue_Balloon   ? 'B'
                       : value == eElementValue_WoodenBox ? 'W'
                                                          : static_cast<char>('0' + value);
            }
            rows.push_back(row);
        }
        return rows;
    }
    static int LinesNow()
    {
        std::vector<std::vector<CElement*>> groups;
        return CMathEliminate::GetAllEliminateList(Pieces(), groups);
    }
    static int SwapsNow()
    {
        std::vector<sEliminateScheme> schemes;
        return CMathEliminate::GetAllSwapScheme(Pieces(), schemes);
    }
    // Every background cell holds a piece.
    static bool Full()
    {
        CElementMgr* background = CElementMgr::GetElementMgr("BGEMgr");
        std::vector<int> ids;
        background->GetAllNode(ids);
        for (int id : ids)
            if (CElement* cell = background->GetNode(id); cell && !At(cell->GetCoord().x, cell->GetCoord().y))
                return false;
        return true;
    }

    sFightData fight;
    FillUnit* unit = nullptr;
    CFillPluginDrop* drop = nullptr;
    int ended = 0;
    bool endResult = false;
};

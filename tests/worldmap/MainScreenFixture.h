#pragma once

#include "ui/framework/GameSceneFixture.h"

#include "common/SignedInToday.h"
#include "config/FightData.h"
#include "config/IFightDataLoader.h"
#include "engine/widget/PageView.h"
#include "player/IMapPart.h"
#include "player/IPackPart.h"
#include "ui/main/CUI_Main.h"
#include "ui/main/CUI_Main_StartGame.h"
#include "worldmap/CWayMap.h"
#include "worldmap/CWayMgr.h"
#include "worldmap/CWayPoint.h"

#include <memory>
#include <string>
#include <vector>

// Stands in for a window that is not built yet and counts how often it was shown.
class CShownCounter : public CUIBase
{
public:
    explicit CShownCounter(const std::string& name) : CUIBase(name, "") {}
    int LoadWiget(eng::Node*, int) override { return 1; }
    int Show(void*, int) override { return ++shown; }
    int shown = 0;
};

// The whole game over the shipped content, started a second time so that it opens the main
// screen. Sections: 1 (points 1-5, open), 2 (21, 22, 30; 6 stars after point 5), 3 (40).
class MainScreenTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        eng::ContentMode::SetLenient(false); // the shipped content must carry every name
        eng::Armature::SetDefaultMovementSeconds(0.05f);
        PassTitleBeforeStart();
        SignedInToday(Player());
        RegisterLevelUnits();
    }
    void TearDown() override
    {
        for (CShownCounter* counter : counters)
            counter->Release();
        counters.clear();
        eng::Armature::SetDefaultMovementSeconds(eng::Armature::kDefaultMovementSeconds);
        GameSceneTest::TearDown();
    }

    // Starts the game and lets the marker land.
    void Open(int frames = 120) { Start(frames); }

    // Back from a level, as the result windows come back: the fight layout first, then the
    // main layout with its action.
    void ReturnWith(int action, int fightId = 1)
    {
        Layout("FightLayout")->Show(&fightId, 4);
        driver.Step(60);
        Layout("MainLayout")->Show(&action, 4);
        driver.Step(180);
    }

    CShownCounter* Counter(const std::string& name)
    {
        auto* counter = new CShownCounter(name);
        EXPECT_TRUE(counter->Create());
        counters.push_back(counter);
        return counter;
    }

    IMapPart* Map() { return dynamic_cast<IMapPart*>(Player()->GetPart(PLAYER_PART_MAP)); }
    IContainer* Bag()
    {
        return dynamic_cast<IPackPart*>(Player()->GetPart(PLAYER_PART_PACK))->GetContainer(CONTAINER_BAG);
    }
    int StarScore(int point, int star)
    {
        sFightData* fight = client->GetGameDataCenter()->GetFightDataLoader()->GetFightData(point);
        return fight ? fight->starScore[star - 1] : 0;
    }
    // Gives each point the score of `stars` stars.
    void Score(std::vector<int> points, int stars)
    {
        for (int point : points)
            Map()->SetWayPointScore(point, StarScore(point, stars), nullptr);
    }
    CUI_Main* Main() { return dynamic_cast<CUI_Main*>(Window("UI_Main")); }
    CWayMgr* Way() { return Main()->GetWayMgr(); }
    eng::Widget* Under(eng::Node* root, const std::string& name) { return eng::FindWidget(root, name); }

    std::vector<CShownCounter*> counters;
};

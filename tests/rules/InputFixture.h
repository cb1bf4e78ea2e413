#pragma once

#include "RulesFixture.h"

#include "board/CCoordTransform.h"
#include "board/CEliminateElement.h"
#include "config/CIniReader.h"
#include "config/FightData.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/backend/headless/Driver.h"
#include "rules/CEliminatePlugin.h"
#include "rules/CFightUnit.h"
#include "rules/CInputPlugin_Swap.h"
#include "rules/COperation_GameSwap.h"

#include <algorithm>
#include <optional>
#include <string>

// The client of the rules tests with a "config.ini" the hints can read.
class SettingsClient : public FakeClientGlobal
{
public:
    CIniReader* GetIniConfig(std::string name) override
    {
        return name == "config.ini" && hasSettings ? &ini : nullptr;
    }
    void SetSettings(const std::string& text)
    {
        (void)ini.ReadText(text.data(), static_cast<int>(text.size()));
    }

    CIniReader ini;
    bool hasSettings = true;
};

// The fake player, and a window manager that knows which windows are up.
class WindowHost : public FakeFightHost
{
public:
    bool IsWindowShown(const std::string& name) override { return name == shownWindow; }
    std::string shownWindow;
};

// A fight unit with the swap input and the elimination on a board built with display: the
// player's move goes through the real touch dispatch (the driver touches cell centres), and
// the elimination that follows it runs by itself (there is no fill, so the loop stops there).
class InputTest : public RulesTest
{
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // Another client, for the settings; the event sink listens to it instead.
        client.reset();
        auto settings = std::make_unique<SettingsClient>();
        settingsClient = settings.get();
        client = std::move(settings);
        settingsClient->SetSettings("[FIGHTSCENE]\r\n");
        for (unsigned short id = 0; id <= 21; ++id)
            client->Events()->Subscibe(static_cast<IEventExecuteSink*>(&events), id, EVENT_SRC_FIGHT, 0,
                                       "test");
        auto audio = std::make_unique<eng::RecordingAudioPlayer>();
        sounds = audio.get();
        eng::AudioService::Set(std::move(audio));
    }

    void TearDown() override
    {
        if (unit)
            unit->Release();
        unit = nullptr;
        board.reset();
        RulesTest::TearDown();
    }

    // Builds the board and the unit, and opens the input.
    void Start(const BoardBuilder& builder)
    {
        board.emplace(Build(builder));
        data.steps = 20;
        unit = new CFightUnit();
        ASSERT_TRUE(unit->Create(root, &data));
        input = new CInputPlugin_Swap();
        ASSERT_TRUE(unit->AddPlugin(input));
        ASSERT_TRUE(unit->AddPlugin(new CEliminatePlugin_Three()));
        events.Clear();
        Open();
    }

    // Launches the input; its end goes on into the elimination as the fight loop does.
    void Open()
    {
        inputResult.reset();
        input->Launch(
            [this](bool result, CPluginBase* plugin)
            {
                inputResult = result;
                unit->OnPluginCallBack(result, plugin);
            });
    }

    COperation_GameSwap* Swap() const
    {
        return static_cast<COperation_GameSwap*>(input->GetOperation(eOperation_Game));
    }

    static eng::Vec2 Centre(int x, int y) { return CCoordTransform::getInstance()->CoordToScreen(x, y); }
    void Tap(int x, int y) { driver.Tap(Centre(x, y)); }
    void TapTap(sCoord a, sCoord b)
    {
        Tap(a.x, a.y);
        Tap(b.x, b.y);
    }
    // Long enough for a swap, a combination and the elimination after it (3 s).
    void Settle() { Frames(180); }

    int StepsUsed() const { return player.props[IFightHost::eProp_StepsUsed]; }
    std::size_t Played(const std::string& sound) const
    {
        const std::vector<std::string> names = sounds->NamesOf(eng::AudioCall::Kind::Effect);
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), sound + ".mp3"));
    }
    static std::string Movement(CElement* e)
    {
        auto* piece = dynamic_cast<CEliminateElement*>(e);
        return piece && piece->GetAmatureNode() ? piece->GetAmatureNode()->GetMovementName() : std::string();
    }

    WindowHost player; // installed over the fixture's plain host
    SettingsClient* settingsClient = nullptr;
    eng::RecordingAudioPlayer* sounds = nullptr;
    eng::Driver driver;
    std::optional<TestBoard> board;
    sFightData data;
    CFightUnit* unit = nullptr;
    CInputPlugin_Swap* input = nullptr;
    std::optional<bool> inputResult;
};

#pragma once

#include "PlayerFixture.h"

#include "config/CGameDataCenter.h"
#include "config/CScriptLoader.h"
#include "config/IAchieveLoader.h"
#include "config/ICSVIterator.h"
#include "config/ICommonRewardConfig.h"
#include "config/IFightDataLoader.h"
#include "config/IScriptLoadSink.h"
#include "config/IWayMapLoader.h"
#include "config/IWayPointLoader.h"

#include <initializer_list>
#include <string>

// A table file as the loaders see it: the heading, the two description rows, the records.
inline std::string TableText(const std::string& heading, std::initializer_list<std::string> records)
{
    std::string text = heading + "\r\ncaption\r\ntype\r\n";
    for (const std::string& record : records)
        text += record + "\r\n";
    return text;
}

// The player fixture with a data center whose tables the test hands over from memory. Tables
// that the parts read when they are made (the achievement table) go in before Login().
class ProgressTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        m_pScripts = new CScriptLoader();
        ASSERT_TRUE(m_pScripts->Create());
        client->SetScriptLoader(m_pScripts);
        m_pCenter = new CGameDataCenter();
        client->SetGameDataCenter(m_pCenter);
    }

    void TearDown() override
    {
        PlayerTest::TearDown(); // the player goes first: its parts read the tables
        m_pCenter->Release();
        m_pScripts->Release();
    }

    // Delivers the table to the loader behind the interface pointer.
    template <class Loader> void Deliver(Loader* loader, const std::string& text)
    {
        auto* consumer = dynamic_cast<IScriptLoadSink*>(loader);
        ASSERT_NE(consumer, nullptr);
        ICSVIterator* table = m_pScripts->LoadCSVFile("t.csv", text.data(), static_cast<int>(text.size()));
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(consumer->OnFileLoad("t.csv", table, nullptr));
        table->Release();
    }

    CGameDataCenter* Center() { return m_pCenter; }

private:
    CScriptLoader* m_pScripts = nullptr;
    CGameDataCenter* m_pCenter = nullptr;
};

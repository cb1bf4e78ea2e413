#pragma once

#include "config/CScriptLoader.h"
#include "config/ICSVIterator.h"
#include "config/IScriptLoadSink.h"
#include "engine/base/Rand48.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// A table file as the loaders see it: the heading, the two description rows every table
// carries, the records, each line ending with CR LF.
inline std::string TableText(const std::string& heading, std::initializer_list<std::string> records)
{
    std::string text = heading + "\r\ncaption\r\ntype\r\n";
    for (const std::string& record : records)
        text += record + "\r\n";
    return text;
}

// Hands tables parsed from memory straight to a loader, as the script loader would.
class TableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pLoader = new CScriptLoader();
        ASSERT_TRUE(m_pLoader->Create());
        eng::GlobalRandom().Seed(7);
    }
    void TearDown() override { m_pLoader->Release(); }

    bool Deliver(IScriptLoadSink& sink, const std::string& text)
    {
        ICSVIterator* table = m_pLoader->LoadCSVFile("t.csv", text.data(), static_cast<int>(text.size()));
        EXPECT_NE(table, nullptr);
        if (!table)
            return false;
        bool ok = sink.OnFileLoad("t.csv", table, nullptr);
        table->Release();
        return ok;
    }

    CScriptLoader* m_pLoader = nullptr;
};

/*
 * Gives the platform tests a client whose settings each test can write, a shop with two offers,
 * and a host that records calls and can answer them. The set-up order matters: the script loader
 * turns the table text into an iterator, which the data center's shop loader then reads. A test
 * that wants another host installs it after this set-up.
 */
#pragma once

#include "common/EngineFixture.h"
#include "common/FakeClientGlobal.h"

#include "config/CGameDataCenter.h"
#include "config/CIniReader.h"
#include "config/CScriptLoader.h"
#include "config/CShopConfigLoader.h"
#include "config/ICSVIterator.h"
#include "engine/input/EventDispatcher.h"
#include "platform/CHeadlessHost.h"
#include "platform/IHostBridge.h"

#include <memory>
#include <string>
#include <vector>

// The client's settings file, set by the test (null: there is none).
class PlatformClient : public FakeClientGlobal
{
public:
    // Other file names, and "config.ini" before SetIni, give null. The client owns the reader, and
    // a further SetIni destroys the one returned earlier.
    CIniReader* GetIniConfig(std::string fileName) override
    {
        return fileName == "config.ini" ? m_pIni.get() : nullptr;
    }
    void SetIni(const std::string& text)
    {
        m_pIni = std::make_unique<CIniReader>();
        ASSERT_TRUE(m_pIni->ReadText(text.data(), static_cast<int>(text.size())));
    }

private:
    std::unique_ptr<CIniReader> m_pIni;
};

// A client with a data center whose shop table holds offers 1 and 2, and a headless host.
class PlatformTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The dispatcher is shared by all tests, so listeners left by an earlier one are cleared
        // first.
        eng::EventDispatcher::Get().Reset();
        m_pScripts = new CScriptLoader();
        ASSERT_TRUE(m_pScripts->Create());
        m_client.SetScriptLoader(m_pScripts);
        m_pCenter = new CGameDataCenter();
        m_client.SetGameDataCenter(m_pCenter);
        std::string shop =
            "id,RewardId,ActivityId,type,RmbPrice,DimondPrice,FirstGift,NormalGift,googleCode\r\n"
            "caption\r\ntype\r\n"
            "1,101,11,1,6,0,10,2,sn.diamond.60\r\n"
            "2,102,12,1,12,0,20,5,sn.diamond.120\r\n";
        ICSVIterator* table =
            m_pScripts->LoadCSVFile("ShopConfig.csv", shop.data(), static_cast<int>(shop.size()));
        ASSERT_NE(table, nullptr);
        auto* loader = dynamic_cast<CShopConfigLoader*>(m_pCenter->GetShopConfigLoader());
        ASSERT_NE(loader, nullptr);
        ASSERT_TRUE(loader->OnFileLoad("ShopConfig.csv", table, nullptr));
        table->Release();
        SetHostBridge(&m_host);
    }

    void TearDown() override
    {
        SetHostBridge(nullptr);
        // The client lets go of the data center before it is released, so it is not left with a
        // dangling pointer.
        m_client.SetGameDataCenter(nullptr);
        m_pCenter->Release();
        m_pScripts->Release();
        eng::EventDispatcher::Get().Reset();
        EngineTest::TearDown();
    }

    // The payment engine takes and returns its data as a plain pointer, hence the cast. The row
    // still belongs to the data center and must not be changed or freed.
    void* ShopRow(int id)
    {
        return const_cast<sShopData*>(m_pCenter->GetShopConfigLoader()->GetShopData(id));
    }

    PlatformClient m_client;
    CScriptLoader* m_pScripts = nullptr;
    CGameDataCenter* m_pCenter = nullptr;
    CHeadlessHost m_host;
};

using Call = CHeadlessHost::sCall;

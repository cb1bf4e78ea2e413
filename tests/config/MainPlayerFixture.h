/*
 * Sets up a throwaway client for tests that need a main player, with its files kept in a temporary
 * directory. Start builds the directory, the client and the entity system and subscribes the sink;
 * Login creates the player as a separate step, so a test can prepare data or listeners in between.
 * Stop undoes it all, ending with the directory.
 */
#pragma once

#include "common/FakeClientGlobal.h"
#include "common/RecordingEventSink.h"

#include "core/EventDefine.h"
#include "engine/io/FileSystem.h"
#include "player/CEntitySystem.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// A main player with an empty bag (a first start in a fresh writable directory) and a sink on
// the bag's change event. Use inside a test fixture: call Start() in SetUp, Stop() in TearDown.
class MainPlayerScope
{
public:
    void Start()
    {
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/sn_main_player_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        eng::FileSystem::Get().SetWritableDir(m_dir);
        m_pClient = std::make_unique<FakeClientGlobal>();
        m_pEntities = CreateEntitySystem();
        m_pClient->SetEntitySystem(m_pEntities);
        m_pClient->Events()->Subscibe(static_cast<IEventExecuteSink*>(&sink), EVENT_PLAYER_PACK_CHANGED,
                                      EVENT_SRC_PLAYER, 0, "test");
    }
    void Login() { ASSERT_TRUE(m_pEntities->CreateMainPlayer()); }
    void Stop()
    {
        // Without a client there is nothing to undo: Start gave up at mkdtemp, or Stop has already
        // run.
        if (!m_pClient)
            return;
        m_pClient->Events()->UnSubscibe(static_cast<IEventExecuteSink*>(&sink), EVENT_PLAYER_PACK_CHANGED,
                                        EVENT_SRC_PLAYER, 0);
        m_pEntities->Release();
        m_pClient.reset();
        eng::FileSystem::Get().Reset();
        // With an error code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    FakeClientGlobal& Client() { return *m_pClient; }
    // Valid between Start and Stop. Returns -1 when the player, its pack part or the container is
    // missing, which keeps that apart from a count of 0.
    int Count(int goodsId, eContainerType type = CONTAINER_BAG)
    {
        ISL_Player* player = m_pEntities->GetMainPlayer();
        auto* pack = player ? dynamic_cast<IPackPart*>(player->GetPart(PLAYER_PART_PACK)) : nullptr;
        IContainer* container = pack ? pack->GetContainer(type) : nullptr;
        return container ? container->GetGoodsNum(goodsId) : -1;
    }

    RecordingEventSink sink;

private:
    std::string m_dir;
    std::unique_ptr<FakeClientGlobal> m_pClient;
    CEntitySystem* m_pEntities = nullptr;
};

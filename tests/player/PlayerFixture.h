/*
 * Gives the player tests a running core, a main player and byte-level access to its save file.
 * SetUp() builds the client with its settings, the entity system and the event subscriptions; a
 * test then calls Login() and reaches parts and containers through the player, so Part() and
 * Container() need a login first. Files go in and out as raw bytes, and Encipher() and Decipher()
 * convert them to and from the plain record that IntAt() and PutInt() address by offset.
 */
#pragma once

#include "common/EngineFixture.h"
#include "common/FakeClientGlobal.h"
#include "common/RecordingEventSink.h"

#include "config/CDataKey.h"
#include "config/CIniReader.h"
#include "core/EventDefine.h"
#include "engine/io/FileSystem.h"
#include "player/CEntitySystem.h"
#include "player/CPlayer.h"
#include "player/IPackPart.h"
#include "player/PlayerRecord.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// The client fake with a settings file held in memory.
class PlayerTestClient : public FakeClientGlobal
{
public:
    CIniReader* GetIniConfig(std::string fileName) override
    {
        // The name must match exactly. Null stands for a missing settings file, both before the
        // first SetIni() and after DropIni(); otherwise the reader stays owned by this client.
        return (m_hasIni && fileName == "config.ini") ? &m_ini : nullptr;
    }
    void SetIni(const std::string& text)
    {
        m_hasIni = m_ini.ReadText(text.data(), static_cast<int>(text.size()));
    }
    void DropIni() { m_hasIni = false; }

private:
    CIniReader m_ini;
    bool m_hasIni = false;
};

// The data-file cipher written out apart from the code under test.
inline std::string Encipher(const std::string& plain)
{
    // The key starts at the first byte after the marker and repeats, so byte i of the plain text
    // meets key byte i % key.size(); the marker itself stays unciphered.
    const std::string key = CDataKey::Get();
    std::string out = "%$@3^";
    for (std::size_t i = 0; i < plain.size(); ++i)
        out += static_cast<char>(plain[i] ^ key[i % key.size()]);
    return out;
}

inline std::string Decipher(const std::string& file)
{
    const std::string key = CDataKey::Get();
    std::string out;
    // The five marker bytes are skipped without being compared, so input of five bytes or fewer
    // gives an empty string.
    for (std::size_t i = 5; i < file.size(); ++i)
        out += static_cast<char>(file[i] ^ key[(i - 5) % key.size()]);
    return out;
}

// Little-endian integer of a deciphered record.
inline int IntAt(const std::string& record, std::size_t offset)
{
    // A field that would run past the end reads as 0 instead of touching memory outside the
    // record.
    if (offset + 4 > record.size())
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(record.data() + offset);
    // The top byte is widened to unsigned before the shift, because a value of 128 or more moved
    // up by 24 bits does not fit a signed int.
    const unsigned int word = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned int>(p[3]) << 24);
    int value;
    std::memcpy(&value, &word, sizeof(value));
    return value;
}

// Writes in place without growing the record, so offset + 4 must not exceed its size. For example
// 1009, which is 0x3F1, is stored as the bytes F1 03 00 00.
inline void PutInt(std::string& record, std::size_t offset, int value)
{
    unsigned int word;
    std::memcpy(&word, &value, sizeof(word));
    for (int b = 0; b < 4; ++b)
        record[offset + static_cast<std::size_t>(b)] = static_cast<char>((word >> (8 * b)) & 0xFFu);
}

// A client with the real core services, a fresh writable directory, the entity system and a
// sink on the two player events. Stamina: 5 at most, 600 s per point.
class PlayerTest : public EngineTest
{
protected:
    // Goods id under which the bag holds the stamina.
    static constexpr int kPower = 1009;

    void SetUp() override
    {
        EngineTest::SetUp();
        // Process id and test name keep test processes that run side by side out of each other's
        // directory; a leftover of that name is removed before use.
        m_dir = std::filesystem::temp_directory_path() /
                ("sn-player-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        eng::FileSystem::Get().SetWritableDir(m_dir.string());
        client = std::make_unique<PlayerTestClient>();
        client->SetIni("[SYSTEM]\r\nSYSTEM_POWER_MAXNUM=5\r\nSYSTEM_POWER_TIME=600\r\n");
        entities = CreateEntitySystem();
        client->SetEntitySystem(entities);
        client->Events()->Subscibe(static_cast<IEventExecuteSink*>(&sink), EVENT_PLAYER_PROP_CHANGED,
                                   EVENT_SRC_PLAYER, 0, "test");
        client->Events()->Subscibe(static_cast<IEventExecuteSink*>(&sink), EVENT_PLAYER_PACK_CHANGED,
                                   EVENT_SRC_PLAYER, 0, "test");
    }

    void TearDown() override
    {
        // The entity system goes while the client still exists, and the sink is unsubscribed
        // before client.reset() takes Events() away.
        if (CEntitySystem* system = GetEntitySystem())
            system->Release();
        client->Events()->UnSubscibe(static_cast<IEventExecuteSink*>(&sink), EVENT_PLAYER_PROP_CHANGED,
                                     EVENT_SRC_PLAYER, 0);
        client->Events()->UnSubscibe(static_cast<IEventExecuteSink*>(&sink), EVENT_PLAYER_PACK_CHANGED,
                                     EVENT_SRC_PLAYER, 0);
        client.reset();
        eng::FileSystem::Get().Reset();
        std::filesystem::remove_all(m_dir);
        EngineTest::TearDown();
    }

    // Creates the main player the way the game scene does.
    ISL_Player* Login()
    {
        if (!entities->CreateMainPlayer())
            return nullptr;
        return entities->GetMainPlayer();
    }

    // The game closed and started again (the file stays).
    ISL_Player* Relogin()
    {
        entities->ReleaseMainPlayer();
        return Login();
    }

    ISL_Player* Player() { return entities->GetMainPlayer(); }

    template <class T> T* Part(unsigned long type) { return dynamic_cast<T*>(Player()->GetPart(type)); }

    IContainer* Container(eContainerType type)
    {
        auto* pack = Part<IPackPart>(PLAYER_PART_PACK);
        return pack ? pack->GetContainer(type) : nullptr;
    }

    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(m_dir / name); }

    std::string ReadBytes(const std::string& name) const
    {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    void WriteBytes(const std::string& name, const std::string& bytes) const
    {
        // SetUp() only removes the directory, so a test that writes a file before the first
        // Login() needs it made here.
        std::filesystem::create_directories(m_dir);
        std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // The deciphered record of a saved file.
    std::string Record(const std::string& name = "PlayerData.db") const { return Decipher(ReadBytes(name)); }

    // An empty record of version 1.
    static std::string BlankRecord()
    {
        std::string record(static_cast<std::size_t>(sPlayerDBContextV1::kSize), '\0');
        PutInt(record, 0, 1);
        return record;
    }

    std::unique_ptr<PlayerTestClient> client;
    CEntitySystem* entities = nullptr;
    RecordingEventSink sink;

private:
    std::filesystem::path m_dir;
};

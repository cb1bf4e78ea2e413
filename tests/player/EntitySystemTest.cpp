/*
 * Checks how player objects are numbered, found and released, and which parts a player accepts. An
 * object can be found by its number once Create has run, and no longer after Release or Clear. The
 * main player is made and dropped through the entity system instead and arrives with its part
 * slots filled. StubPart offers AddPart type numbers of the test's choice.
 */
#include "PlayerFixture.h"

#include "player/PlayerTypes.h"

namespace
{

class EntitySystemTest : public PlayerTest
{
};

// A part of a given type that does nothing, to probe AddPart.
class StubPart : public IEntityPart
{
public:
    explicit StubPart(int type) : m_type(type) {}
    bool Create(ISL_Object*, void*, int) override { return true; }
    void Release() override { delete this; }
    bool Active(const char*, int) override { return true; }
    ISL_Object* GetEntity() override { return nullptr; }
    bool OnSetDBContext(const char*, int) override { return true; }
    bool ExportDBContext(char*, int) override { return true; }
    void OnFirstLogin() override {}
    int GetType() override { return m_type; }

private:
    // Being private, it keeps stubs on the heap, where Release is the way to end them.
    ~StubPart() override = default;
    int m_type;
};

TEST_F(EntitySystemTest, OneSystemHandsOutIdentitiesAndFindsObjectsByThem)
{
    EXPECT_EQ(CreateEntitySystem(), entities);
    EXPECT_EQ(GetEntitySystem(), entities);

    // Nobody logs in here, because a main player would take number 1 and shift both expected
    // numbers.
    auto* first = new CPlayer();
    auto* second = new CPlayer();
    ASSERT_TRUE(first->Create(nullptr, 0));
    ASSERT_TRUE(second->Create(nullptr, 0));
    EXPECT_EQ(first->GetUID(), 1);
    EXPECT_EQ(second->GetUID(), 2);
    EXPECT_EQ(entities->GetEntity(1), first);
    EXPECT_EQ(entities->GetEntity(2), second);
    EXPECT_EQ(entities->GetEntity(3), nullptr);

    first->Release();
    EXPECT_EQ(entities->GetEntity(1), nullptr);
    // Clear releases what is still registered (the sanitizer build sees a leak otherwise).
    entities->Clear();
    EXPECT_EQ(entities->GetEntity(2), nullptr);
}

TEST_F(EntitySystemTest, MainPlayerHasItsSevenPartsByType)
{
    ISL_Player* player = Login();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetType(), 1);
    EXPECT_EQ(entities->GetEntity(player->GetUID()), player);
    for (unsigned long type = 1; type <= 7; ++type)
    {
        IEntityPart* part = player->GetPart(type);
        ASSERT_NE(part, nullptr) << type;
        EXPECT_EQ(part->GetType(), static_cast<int>(type));
        EXPECT_EQ(part->GetEntity(), player);
    }
    for (unsigned long type : {0ul, 8ul, 1000ul})
        EXPECT_EQ(player->GetPart(type), nullptr) << type;

    // A second call keeps the player the game already has.
    EXPECT_TRUE(entities->CreateMainPlayer());
    EXPECT_EQ(Player(), player);

    entities->ReleaseMainPlayer();
    EXPECT_EQ(Player(), nullptr);
    // The main player was the first object registered in this test, so number 1 was its own.
    EXPECT_EQ(entities->GetEntity(1), nullptr);
}

TEST_F(EntitySystemTest, AddPartRefusesUnknownTypesAndFilledSlots)
{
    ASSERT_NE(Login(), nullptr);
    auto* player = dynamic_cast<CPlayer*>(Player());
    ASSERT_NE(player, nullptr);
    // 0, 8 and -1 lie outside the part types 1 to 7, while 1, 2 and 7 are already taken by the
    // main player's own parts.
    for (int type : {0, 1, 2, 7, 8, -1})
    {
        auto* part = new StubPart(type);
        EXPECT_FALSE(player->AddPart(part)) << type;
        // A refused part still belongs to the caller, who has to release it.
        part->Release();
    }
    EXPECT_FALSE(player->AddPart(nullptr));
}

} // namespace

/*
 * Drives single board pieces by hand and checks the state, buffs and events they leave behind. The
 * fixture puts one blue piece at (3, 4) of a 9 by 9 manager before each test. Fight events go in
 * through the client's FireExecute; what pieces send out is read from the fixture's recorder, and
 * the fake buff factory's log gives the order of buff calls. Pieces are raw pointers, so a test
 * must not touch one after Release or Destroy.
 */
#include "board/BoardFixture.h"
#include "common/BoardBuilder.h"

#include "board/CEliminateElement.h"

#include <vector>

namespace
{

struct ElementTest : BoardTest
{
    void SetUp() override
    {
        BoardTest::SetUp();
        mgr = CElementMgr::GetElementMgr("ElementMgr");
        mgr->Create({9, 9});
        piece = new CEliminateElement();
        piece->SetValue(eElementValue_Blue);
        piece->Create(3, 4);
        // InsertToMgr takes no coordinates, so Create has to set the cell before it.
        piece->InsertToMgr(mgr);
    }

    CElementMgr* mgr = nullptr;
    CEliminateElement* piece = nullptr;
};

TEST_F(ElementTest, CutHpWithAndWithoutReason)
{
    sElementDeadReasion reason{eElementDead_Effect, 5, 2, 7};
    // A piece starts with 1 hit point, so this cut would give 1 - 2 = -1; with a reason the result
    // is held at 0 and the piece keeps the reason.
    piece->ExCutHp(2, &reason);
    EXPECT_EQ(piece->GetHp(), 0); // not -1: a reason stops at 0
    EXPECT_TRUE(piece->IsChange());
    EXPECT_EQ(piece->GetDeadReasion().kind, eElementDead_Effect);
    EXPECT_EQ(piece->GetDeadReasion().param, 5);
    EXPECT_EQ(piece->GetDeadReasion().pointY, 7);

    auto* other = new CEliminateElement();
    other->SetValue(eElementValue_Red);
    // The same cut without a reason is not held: 1 - 2 = -1, and the stored reason kind stays 0.
    other->ExCutHp(2, nullptr);
    EXPECT_EQ(other->GetHp(), -1);
    EXPECT_EQ(other->GetDeadReasion().kind, 0);
    other->Release();
}

TEST_F(ElementTest, BuffKindsAndPinning)
{
    // Kinds 8 and 12 and those outside 1 to 13 give no buff; 4, 9, 10, 11 and 13 also stop the
    // piece from moving.
    struct Case
    {
        int kind;
        bool made;
        bool pins;
    } cases[] = {{1, true, false}, {2, true, false},  {3, true, false},  {4, true, true},
                 {5, true, false}, {6, true, false},  {7, true, false},  {8, false, false},
                 {9, true, true},  {10, true, true},  {11, true, true},  {12, false, false},
                 {13, true, true}, {0, false, false}, {14, false, false}};
    for (const Case& c : cases)
    {
        auto* p = new CEliminateElement();
        p->SetValue(eElementValue_Red);
        CBuff* buff = p->AddBuff(c.kind, 3);
        EXPECT_EQ(buff != nullptr, c.made) << c.kind;
        EXPECT_EQ(p->GetBuff(c.kind), buff) << c.kind;
        EXPECT_EQ(p->ElementIsMove(), !c.pins) << c.kind;
        if (buff)
        {
            EXPECT_TRUE(buff->active);
            EXPECT_EQ(buff->source, 3);
            EXPECT_EQ(buff->piece, p);
        }
        p->Release();
    }
}

TEST_F(ElementTest, ExistingBuffIsReturnedUnchanged)
{
    CBuff* ice = piece->AddBuff(eElementBuffType_MidBingDong, 3);
    ice->layers = 1; // worn down
    // Asking again for a kind the piece already has, even with another source, must not reach the
    // factory, refill the layers (2 at the start, 1 now) or change the source.
    EXPECT_EQ(piece->AddBuff(eElementBuffType_MidBingDong, 1), ice);
    EXPECT_EQ(ice->layers, 1);
    EXPECT_EQ(ice->source, 3);
    EXPECT_EQ(buffs.log, (std::vector<std::string>{"create 10", "active 10"}));
}

TEST_F(ElementTest, BuffsListedInKindOrderAndReleasedWithThePiece)
{
    piece->AddBuff(13, 3);
    piece->AddBuff(1, 1);
    piece->AddBuff(9, 3);
    piece->RemoveBuff(9);
    EXPECT_EQ(piece->RemoveBuff(9), 1); // absent: still 1
    EXPECT_EQ(piece->GetBuff(9), nullptr);
    std::vector<CBuff*> all;
    piece->GetAllBuff(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->type, 1);
    EXPECT_EQ(all[1]->type, 13);
    buffs.log.clear();
    // The buffs must be handed back while the piece still exists: the factory's ReleaseBuff calls
    // SetIsMove on the owner for kinds from 9 up, here for 13.
    piece->Release();
    EXPECT_EQ(buffs.log, (std::vector<std::string>{"release 1", "release 13"}));
}

TEST_F(ElementTest, NoFactoryNoBuff)
{
    SetBuffFactory(nullptr);
    EXPECT_EQ(piece->AddBuff(1, 3), nullptr);
    SetBuffFactory(&buffs);
}

TEST_F(ElementTest, DestroyFiresTheDeadRecord)
{
    piece->SetEffectValue(3);
    sElementDeadReasion reason{eElementDead_Combination, 4, 1.5f, 2};
    piece->ExCutHp(1, &reason);
    // Destroy empties the cell and sends one event with the reason stored by the cut, so the cut
    // has to come first.
    piece->Destroy();
    EXPECT_EQ(mgr->GetNode(3, 4), nullptr);
    ASSERT_EQ(Count(EVENT_FIGHT_ELEMENT_DIED), 1u);
    const RecordingEventSink::Call& call = events.Last();
    EXPECT_EQ(call.length, 36);
    EXPECT_EQ(call.srcId, 0u);
    // Nine 32-bit words: x, y, value, class, effect count, reason kind, param, point x, point y.
    EXPECT_EQ(call.IntAt(0), 3);
    EXPECT_EQ(call.IntAt(1), 4);
    EXPECT_EQ(call.IntAt(2), eElementValue_Blue);
    EXPECT_EQ(call.IntAt(3), eElementClass_Eliminate);
    EXPECT_EQ(call.IntAt(4), 3);
    EXPECT_EQ(call.IntAt(5), eElementDead_Combination);
    EXPECT_EQ(call.IntAt(6), 4);
    const sElement_Dead dead = DeadRecord(call);
    EXPECT_FLOAT_EQ(dead.reason.pointX, 1.5f);
    EXPECT_FLOAT_EQ(dead.reason.pointY, 2.0f);

    // Destroyed pieces no longer hear the fight's events.
    events.Clear();
    client->Events()->FireExecute(EVENT_FIGHT_LOOP_END, EVENT_SRC_FIGHT, 0, nullptr, 0);
}

TEST_F(ElementTest, LoopEndAndOperationStartResetThePiece)
{
    piece->SetEffectValue(4);
    piece->SetOperation(true);
    // Each event resets its own part: operation start clears the flag but leaves the count at 4,
    // and loop end then takes the count back to 1 and marks it as not set.
    client->Events()->FireExecute(EVENT_FIGHT_OPERATION_START, EVENT_SRC_FIGHT, 0, nullptr, 0);
    EXPECT_FALSE(piece->IsOperation());
    EXPECT_EQ(piece->GetEffectValue(), 4);
    client->Events()->FireExecute(EVENT_FIGHT_LOOP_END, EVENT_SRC_FIGHT, 0, nullptr, 0);
    EXPECT_EQ(piece->GetEffectValue(), 1);
    EXPECT_FALSE(piece->IsEffectValueSet());
}

TEST_F(ElementTest, PiecesHearTheFightWhileOnTheBoardOnly)
{
    auto listeners = [&](unsigned short id) {
        return client->Events()->GetExecuteSubscriberCount(id, EVENT_SRC_FIGHT, 0);
    };
    auto fireBoth = [&] {
        for (unsigned short id : {EVENT_FIGHT_OPERATION_START, EVENT_FIGHT_LOOP_END})
            client->Events()->FireExecute(id, EVENT_SRC_FIGHT, 0, nullptr, 0);
    };
    // Sets both things the two events reset, so heard is true only if both arrived: one clears the
    // flag, the other brings the count from 3 to 1.
    auto mark = [](CEliminateElement* p) {
        p->SetOperation(true);
        p->SetEffectValue(3);
    };
    auto heard = [](CEliminateElement* p) { return !p->IsOperation() && p->GetEffectValue() == 1; };

    std::vector<CEliminateElement*> more;
    for (int x = 0; x < 4; ++x)
    {
        more.push_back(new CEliminateElement());
        more.back()->SetValue(eElementValue_Red);
        more.back()->Create(x, 0);
        ASSERT_EQ(more.back()->InsertToMgr(mgr), 1);
    }
    // One listener for all of them.
    for (unsigned short id : {EVENT_FIGHT_OPERATION_START, EVENT_FIGHT_LOOP_END})
        EXPECT_EQ(listeners(id), 1u) << id;

    // The first, a middle and the last to join leave in turn; the rest still hear.
    piece->Recycle();
    // Together with the Recycle above, these cover three ways to leave the board: pool,
    // destruction and release.
    more[1]->Destroy();
    more[3]->Release();
    for (CEliminateElement* p : {more[0], more[2]})
        mark(p);
    const auto revision = board::Revision();
    const auto resets = board::EffectResets();
    fireBoth();
    EXPECT_TRUE(heard(more[0]));
    EXPECT_TRUE(heard(more[2]));
    EXPECT_GT(board::EffectResets(), resets);
    more[0]->Recycle();
    more[2]->Recycle();

    // Only pooled pieces: nothing reacts, so the board's copy stays current.
    const auto pooledRevision = board::Revision();
    const auto pooledResets = board::EffectResets();
    fireBoth();
    EXPECT_EQ(board::Revision(), pooledRevision);
    EXPECT_EQ(board::EffectResets(), pooledResets);
    // The first number was taken while two live pieces could still react, so growth here shows
    // that the equality above does not come from a counter that stands still.
    EXPECT_GT(pooledRevision, revision);
    for (unsigned short id : {EVENT_FIGHT_OPERATION_START, EVENT_FIGHT_LOOP_END})
        EXPECT_EQ(listeners(id), 0u) << id;

    // Born again from the pool, a piece hears again, once.
    CElement* again = CRecycle::GetRecycle(CEliminateElement::kPoolName)->ReUse(eElementValue_Blue);
    // Of the pooled pieces only the fixture's is blue, the others being red, so this is the old
    // object and piece may be used again.
    ASSERT_EQ(again, piece);
    again->ReUsed();
    again->Create(5, 5);
    ASSERT_EQ(again->InsertToMgr(mgr), 1);
    again->Create(5, 5); // a second Create joins no second time
    mark(piece);
    fireBoth();
    EXPECT_TRUE(heard(piece));
    piece->Recycle();
    CRecycle::ClearAllRecycle();

    // A new client: the next piece hears its engine.
    client.reset();
    // The reset comes first because plain assignment would build the new client while the old one
    // still existed.
    client = std::make_unique<FakeClientGlobal>();
    auto* fresh = new CEliminateElement();
    fresh->SetValue(eElementValue_Green);
    fresh->Create(6, 6);
    ASSERT_EQ(fresh->InsertToMgr(mgr), 1);
    mark(fresh);
    fireBoth();
    EXPECT_TRUE(heard(fresh));
    fresh->Release();
    for (unsigned short id : {EVENT_FIGHT_OPERATION_START, EVENT_FIGHT_LOOP_END})
        EXPECT_EQ(listeners(id), 0u) << id;
}

TEST_F(ElementTest, SlantFlagIsDrawnPerElement)
{
    int set = 0;
    // With even, independent draws all 32 would agree in only 2 of 2^32 runs, so a false failure
    // is very unlikely.
    for (int i = 0; i < 32; ++i)
    {
        CElement* e = new CElement();
        e->Create(0, 0);
        set += e->GetSlant() ? 1 : 0;
        e->Release();
    }
    EXPECT_GT(set, 0);
    EXPECT_LT(set, 32);
}

TEST_F(ElementTest, NeighboursFollowTheElementsDirection)
{
    EXPECT_EQ(piece->GetFrontCoord(), (sCoord{3, 4})); // no direction yet: itself
    // Facing (0, -1), front is (3, 4 - 1) and left is the +x side, (4, 4); right back adds (-1, 0)
    // and (0, 1), giving (2, 5).
    piece->SetDir({0, -1});
    EXPECT_EQ(piece->GetFrontCoord(), (sCoord{3, 3}));
    EXPECT_EQ(piece->GetLeftCoord(), (sCoord{4, 4}));
    EXPECT_EQ(piece->GetRightBackCoord(), (sCoord{2, 5}));
}

TEST_F(ElementTest, BornPieceStartsBehindItsCell)
{
    TestBoard board = BoardBuilder({"..", ".."}).Build();
    auto root = eng::Node::Create();
    auto* born = new CEliminateElement();
    born->SetValue(eElementValue_Red);
    born->Create(1, 1);
    born->InsertToMgr(TestBoard::Pieces());
    born->LoadFacade(root);
    // The board has two rows, so the path cell (1, 2) and the start (1, 3) both lie outside it.
    // LoadFacade runs first so that there is a root node to place.
    born->ExBorn(2);
    // The path cells fall down (0, -1): the piece starts two cells above and its run path
    // ends on its own cell.
    EXPECT_EQ(born->GetRunPath(), (std::vector<sCoord>{{1, 2}, {1, 1}}));
    EXPECT_EQ(born->GetRootNode()->GetPosition(), CCoordTransform::getInstance()->CoordToScreen(1, 3));
}

} // namespace

/*
 * Tests the manager that keeps a board's pieces by cell and by id, the registry that finds
 * managers by name, and the pool where recycled pieces wait. A new piece joins through
 * InsertToMgr, which gives it an id, and leaves by Release, RemoveNode or Recycle. A pooled piece
 * comes back through ReUse, ReUsed, Create and InsertToMgr, in that order. The lookups by cell and
 * by id have to agree after each change. A last test covers the masked integer type.
 */
#include "board/BoardFixture.h"

#include "board/CEliminateElement.h"
#include "board/inte.h"

#include <algorithm>
#include <vector>

namespace
{

struct ElementMgrTest : BoardTest
{
    void SetUp() override
    {
        // The base set-up goes first because it provides the services the board uses. The area is
        // three columns by two rows, so x runs from 0 to 2 and y from 0 to 1.
        BoardTest::SetUp();
        mgr = CElementMgr::GetElementMgr("ElementMgr");
        mgr->Create({3, 2});
    }

    // Makes a piece that has a cell but is on no board yet. The caller inserts it, and must
    // release it if the insert is refused.
    CEliminateElement* Piece(int x, int y, int value = 1)
    {
        auto* piece = new CEliminateElement();
        piece->SetValue(static_cast<eElementValue>(value));
        piece->Create(x, y);
        return piece;
    }

    CElementMgr* mgr = nullptr;
};

TEST_F(ElementMgrTest, RegistryMakesOneManagerPerName)
{
    EXPECT_EQ(CElementMgr::GetElementMgr("ElementMgr"), mgr);
    EXPECT_EQ(CElementMgr::FindElementMgr("Other"), nullptr);
    CElementMgr* other = CElementMgr::GetElementMgr("Other");
    // Asking for an unknown name makes a manager with no cells until Create gives it an area;
    // FindElementMgr only looks.
    EXPECT_EQ(other->GetArea(), (sCoord{0, 0}));
    EXPECT_EQ(CElementMgr::FindElementMgr("Other"), other);
    other->Release();
    EXPECT_EQ(CElementMgr::FindElementMgr("Other"), nullptr);
}

TEST_F(ElementMgrTest, AHandleFollowsTheRegistry)
{
    // Building a handle makes no manager: Find answers null until Get, or someone else, has made
    // one of that name.
    const CElementMgrRef handle("Other");
    EXPECT_EQ(handle.Find(), nullptr);
    CElementMgr* made = handle.Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(CElementMgr::FindElementMgr("Other"), made);
    EXPECT_EQ(handle.Find(), made);
    // A released manager is never handed out again, even when a new one takes its name.
    made->Release();
    EXPECT_EQ(handle.Find(), nullptr);
    CElementMgr* again = CElementMgr::GetElementMgr("Other");
    EXPECT_EQ(handle.Find(), again);
    // This takes the fixture's manager as well, so mgr must not be used after it.
    CElementMgr::ClearAllMgr();
    EXPECT_EQ(handle.Find(), nullptr);
}

TEST_F(ElementMgrTest, CellsOnAndOffTheBoard)
{
    CEliminateElement* piece = Piece(2, 1);
    ASSERT_EQ(piece->InsertToMgr(mgr), 1);
    EXPECT_EQ(mgr->GetNode(2, 1), piece);
    EXPECT_EQ(mgr->GetNode(piece->GetID()), piece);
    // One step outside each of the four sides of the 3 x 2 area.
    for (sCoord off : {sCoord{-1, 0}, sCoord{3, 0}, sCoord{0, 2}, sCoord{0, -1}})
    {
        EXPECT_FALSE(mgr->isInArea(off));
        EXPECT_EQ(mgr->GetNode(off), nullptr);
    }
    // The refused piece still belongs to the test, which therefore releases it.
    CEliminateElement* outside = Piece(3, 0);
    EXPECT_EQ(outside->InsertToMgr(mgr), 0);
    outside->Release();
}

TEST_F(ElementMgrTest, OccupiedCellKeepsTheFirst)
{
    CEliminateElement* first = Piece(0, 0, 1);
    CEliminateElement* second = Piece(0, 0, 2);
    ASSERT_EQ(first->InsertToMgr(mgr), 1);
    EXPECT_EQ(second->InsertToMgr(mgr), 0);
    EXPECT_EQ(mgr->GetNode(0, 0), first);
    // A refused insert leaves nothing behind in the lookup by id either.
    EXPECT_EQ(mgr->GetNode(second->GetID()), nullptr);
    second->Release(); // does not disturb the first
    EXPECT_EQ(mgr->GetNode(0, 0), first);
    EXPECT_EQ(mgr->InsertNode(nullptr), 0);
}

TEST_F(ElementMgrTest, IdsStartAtOneAndAreNeverReused)
{
    CEliminateElement* a = Piece(0, 0);
    a->InsertToMgr(mgr);
    EXPECT_EQ(a->GetID(), 1);
    a->Release();
    CEliminateElement* b = Piece(0, 0);
    b->InsertToMgr(mgr);
    EXPECT_EQ(b->GetID(), 2);
    CEliminateElement* c = Piece(1, 0);
    c->InsertToMgr(mgr);
    // The 99 shows that GetAllNode replaces what the list held instead of adding to it.
    std::vector<int> ids{99};
    EXPECT_EQ(mgr->GetAllNode(ids), 2);
    EXPECT_EQ(ids, (std::vector<int>{2, 3}));
}

TEST_F(ElementMgrTest, MovesAndSwaps)
{
    CEliminateElement* a = Piece(0, 0, 1);
    CEliminateElement* b = Piece(1, 0, 2);
    a->InsertToMgr(mgr);
    b->InsertToMgr(mgr);

    EXPECT_EQ(mgr->UpdataElementCoord(a, 1, 0), 0); // taken
    EXPECT_EQ(mgr->UpdataElementCoord(a, 5, 0), 0); // off the board
    EXPECT_EQ(a->MoveToCoord(0, 1), 1);
    EXPECT_EQ(a->GetCoord(), (sCoord{0, 1}));
    EXPECT_EQ(mgr->GetNode(0, 0), nullptr);
    EXPECT_EQ(mgr->GetNode(0, 1), a);

    EXPECT_EQ(a->SetCoord({1, 0}), 0); // taken: stays
    EXPECT_EQ(a->SetCoord({2, 1}), 1);
    EXPECT_EQ(mgr->GetNode(2, 1), a);
    EXPECT_EQ(mgr->GetNode(a->GetID()), a);

    // By now a stands at (2,1) and b at (1,0). The swap has to change the manager's cells and the
    // pieces' own coordinates together.
    EXPECT_NE(mgr->SwapNode(a, b), 0);
    EXPECT_EQ(mgr->GetNode(1, 0), a);
    EXPECT_EQ(mgr->GetNode(2, 1), b);
    EXPECT_EQ(a->GetCoord(), (sCoord{1, 0}));
    EXPECT_EQ(b->GetCoord(), (sCoord{2, 1}));
}

TEST_F(ElementMgrTest, LookupsByIdFollowInsertsRemovalsReuseAndClear)
{
    // More pieces than the remembered lookups have room for, so ids share their slots.
    mgr->Create({20, 20});
    // Piece i goes to column i / 20 and row i % 20, so piece 45 stands at (2,5) and the 400 pieces
    // fill the board.
    std::vector<CEliminateElement*> pieces;
    for (int i = 0; i < 400; ++i)
    {
        pieces.push_back(Piece(i / 20, i % 20, 1 + i % 5));
        ASSERT_EQ(pieces.back()->InsertToMgr(mgr), 1);
    }
    auto expectIndexed = [&](const char* when) {
        for (CEliminateElement* piece : pieces)
            EXPECT_EQ(mgr->GetNode(piece->GetID()), piece) << when;
    };
    expectIndexed("after inserting");
    // The first pass may have left its answers remembered, and answering from memory must give the
    // same pieces.
    expectIndexed("when looked up again");

    // Every third piece goes to the pool, and its old id finds nothing afterwards, even once
    // the piece is back on the board under a new id.
    std::vector<int> goneIds;
    // The id is noted before Recycle, because the piece gets a new one when it returns.
    for (size_t i = 0; i < pieces.size(); i += 3)
    {
        goneIds.push_back(pieces[i]->GetID());
        pieces[i]->Recycle();
    }
    for (int id : goneIds)
        EXPECT_EQ(mgr->GetNode(id), nullptr) << id;
    // Every piece left, oldest first, however the index keeps the gone ones.
    auto expectListed = [&](const char* when) {
        // The expected list comes from the pieces themselves: a pooled one has no manager and
        // drops out, and since ids only grow, sorting them puts the oldest first.
        std::vector<int> expected;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i]->GetMgr() == mgr)
                expected.push_back(pieces[i]->GetID());
        std::sort(expected.begin(), expected.end());
        std::vector<int> ids{-1};
        EXPECT_EQ(mgr->GetAllNode(ids), static_cast<int>(expected.size())) << when;
        EXPECT_EQ(ids, expected) << when;
    };
    expectListed("after recycling");
    // A piece moved to a free cell and back leaves and joins the index under the same id.
    ASSERT_EQ(pieces[1]->SetCoord({0, 0}), 1);
    EXPECT_EQ(mgr->GetNode(pieces[1]->GetID()), pieces[1]);
    // Cell (0,0) was free because piece 0 had been recycled. Going back also empties it again,
    // which the loop below needs when it puts a piece there for i = 0.
    ASSERT_EQ(pieces[1]->SetCoord({0, 1}), 1);
    EXPECT_EQ(mgr->GetNode(pieces[1]->GetID()), pieces[1]);
    expectListed("after a move");
    for (size_t i = 0; i < pieces.size(); i += 3)
    {
        // The pool hands back the last piece recycled with that value, which need not be the one
        // that stood here, so pieces[i] is replaced by what came back. The value can still be read
        // from the old pointer, since recycled pieces are kept and not freed.
        CElement* again = CRecycle::GetRecycle("EliminateElement")->ReUse(pieces[i]->GetValue());
        ASSERT_NE(again, nullptr);
        again->ReUsed();
        again->Create(static_cast<int>(i) / 20, static_cast<int>(i) % 20);
        ASSERT_EQ(again->InsertToMgr(mgr), 1);
        pieces[i] = static_cast<CEliminateElement*>(again);
    }
    for (int id : goneIds)
        EXPECT_EQ(mgr->GetNode(id), nullptr) << id;
    expectIndexed("after reuse");
    expectListed("after reuse");
    // Neither an id not yet given out nor 0, which lies below the first id, finds a piece.
    EXPECT_EQ(mgr->GetNode(mgr->LastID() + 1), nullptr);
    EXPECT_EQ(mgr->GetNode(0), nullptr);

    // The id is read before Clear, which releases the pieces and leaves the pointers in the list
    // unusable.
    const int someId = pieces[7]->GetID();
    mgr->Clear();
    EXPECT_EQ(mgr->GetNode(someId), nullptr);
}

TEST_F(ElementMgrTest, RemovalsFindTheirOwnEntryAfterEntriesMoved)
{
    mgr->Create({10, 10});
    std::vector<CEliminateElement*> pieces;
    for (int i = 0; i < 100; ++i)
    {
        pieces.push_back(Piece(i / 10, i % 10));
        ASSERT_EQ(pieces.back()->InsertToMgr(mgr), 1);
    }
    // Enough leave for the index to be swept; then an old id comes back before all the others,
    // which moves every later entry.
    for (int i = 0; i < 60; ++i)
        mgr->RemoveNode(pieces[i]);
    // A removed piece keeps its id when it is inserted again. Ids start at 1, so piece 10 has id
    // 11 and goes ahead of 61, the lowest one left.
    ASSERT_EQ(mgr->InsertNode(pieces[10]), 1);
    // These take one entry from the middle, the last one and one near the front, so a position
    // that was not updated after the shift would remove the wrong piece.
    for (int i : {70, 99, 61})
        mgr->RemoveNode(pieces[i]);
    // The returned piece comes first, then 60 to 99 without the three removed: 38 ids in all, in
    // rising order.
    std::vector<int> expected{pieces[10]->GetID()};
    for (int i = 60; i < 100; ++i)
        if (i != 61 && i != 70 && i != 99)
            expected.push_back(pieces[i]->GetID());
    std::vector<int> ids;
    mgr->GetAllNode(ids);
    EXPECT_EQ(ids, expected);
    for (int i : {61, 70, 99})
        EXPECT_EQ(mgr->GetNode(pieces[i]->GetID()), nullptr) << i;
    for (int i : {10, 60, 62, 98})
        EXPECT_EQ(mgr->GetNode(pieces[i]->GetID()), pieces[i]) << i;
    // RemoveNode does not free a piece, so the 62 that are off the board are released here; the
    // other 38 stay with the manager.
    for (int i = 0; i < 100; ++i)
        if (i != 10 && (i < 60 || i == 61 || i == 70 || i == 99))
            pieces[i]->Release();
}

TEST_F(ElementMgrTest, ClearReleasesEveryElementSilently)
{
    Piece(0, 0)->InsertToMgr(mgr);
    Piece(2, 1)->InsertToMgr(mgr);
    mgr->SetLayer(reinterpret_cast<eng::Node*>(this)); // any pointer: only remembered
    mgr->Clear();
    EXPECT_EQ(mgr->GetNode(0, 0), nullptr);
    EXPECT_EQ(mgr->GetLayer(), nullptr);
    std::vector<int> ids;
    EXPECT_EQ(mgr->GetAllNode(ids), 0);
    // Points are graded from death events, so emptying a board must not fire them.
    EXPECT_EQ(Count(EVENT_FIGHT_ELEMENT_DIED), 0u);
}

TEST_F(ElementMgrTest, PoolHandsBackTheLastOfAValue)
{
    CRecycle* pool = CRecycle::GetRecycle("EliminateElement");
    EXPECT_EQ(pool, CRecycle::GetRecycle("EliminateElement"));
    // An empty pool answers null and makes no piece itself; that is left to the caller.
    EXPECT_EQ(pool->ReUse(1), nullptr);

    CEliminateElement* first = Piece(0, 0, 1);
    CEliminateElement* second = Piece(1, 0, 1);
    CEliminateElement* blue = Piece(2, 0, 4);
    for (CEliminateElement* p : {first, second, blue})
        p->InsertToMgr(mgr);
    first->Recycle();
    second->Recycle();
    blue->Recycle();
    EXPECT_EQ(mgr->GetNode(0, 0), nullptr); // recycled pieces leave the board
    EXPECT_EQ(first->GetMgr(), nullptr);
    EXPECT_EQ(pool->GetCount(1), 2);

    // The second piece was recycled last and so comes out first; a third request finds nothing,
    // although the blue piece is still waiting under its own value.
    EXPECT_EQ(pool->ReUse(1), second);
    EXPECT_EQ(pool->ReUse(1), first);
    EXPECT_EQ(pool->ReUse(1), nullptr);
    // Reused pieces are the caller's again.
    first->Release();
    second->Release();
    // The blue one is still pooled; clearing the pools frees it.

    // The lowest and highest values an element can hold are pooled apart from the others;
    // other numbers find nothing.
    for (int value : {0, 15})
    {
        // Both rounds can use cell (0,0), because Recycle takes the piece off the board.
        CEliminateElement* odd = Piece(0, 0, value);
        odd->InsertToMgr(mgr);
        odd->Recycle();
        EXPECT_EQ(pool->GetCount(value), 1) << value;
    }
    for (int value : {15, 0})
    {
        CElement* odd = pool->ReUse(value);
        ASSERT_NE(odd, nullptr) << value;
        EXPECT_EQ(odd->GetValue(), value);
        EXPECT_EQ(pool->GetCount(value), 0) << value;
        odd->Release();
    }
    for (int value : {-1, 16, 40})
    {
        EXPECT_EQ(pool->ReUse(value), nullptr) << value;
        EXPECT_EQ(pool->GetCount(value), 0) << value;
    }
    // The requests for other values have left the blue piece where it was.
    EXPECT_EQ(pool->GetCount(4), 1);
}

TEST_F(ElementMgrTest, ReusedPieceIsLikeNew)
{
    CEliminateElement* piece = Piece(0, 0, 3);
    piece->InsertToMgr(mgr);
    // The hit, the effect value and the operation flag are all things a reused piece must not
    // bring along.
    sElementDeadReasion reason{eElementDead_Match, 0, 1, 1};
    piece->ExCutHp(1, &reason);
    piece->SetEffectValue(3);
    piece->SetOperation(true);
    piece->Recycle();

    CElement* again = CRecycle::GetRecycle("EliminateElement")->ReUse(3);
    ASSERT_EQ(again, piece);
    // ReUse returns the same object, and ReUsed has to run before it goes on a cell again: the
    // checks below expect one hit point, no death reason, effect value 1 and no operation.
    again->ReUsed();
    EXPECT_EQ(again->GetHp(), 1);
    EXPECT_FALSE(again->IsChange());
    EXPECT_TRUE(again->ElementIsMove());
    EXPECT_EQ(again->GetDeadReasion().kind, 0);
    EXPECT_EQ(piece->GetEffectValue(), 1);
    EXPECT_FALSE(piece->IsOperation());
    again->Create(2, 1);
    EXPECT_EQ(again->InsertToMgr(mgr), 1);
    EXPECT_EQ(mgr->GetNode(2, 1), again);
}

TEST(inteTest, MaskedValue)
{
    // A negative number reads back as 0, as -5 does, while 2147483647, the largest 32-bit int,
    // comes back whole.
    struct Case
    {
        int set, read;
    } cases[] = {{0, 0}, {42, 42}, {-5, 0}, {2147483647, 2147483647}};
    for (const Case& c : cases)
    {
        inte value;
        value.SetNum(c.set);
        EXPECT_EQ(value.GetNum(), c.read) << c.set;
    }
    // A copy has to carry along whatever the masking needs to read the same number.
    inte copy(7);
    inte other = copy;
    EXPECT_EQ(other.GetNum(), 7);
}

} // namespace

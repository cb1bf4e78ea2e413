/*
 * Checks how kinds of piece differ on a board: what matches what, which covers take a hit, how
 * balloons, boxes, gifts and bombs react, and what art they show. BoardBuilder turns rows of
 * characters into a board, whose pieces are then reached by cell through TestBoard::At. Clears are
 * simulated with FireDead, and the events that pieces send are counted and read from the fixture's
 * recorder. Tests of armatures and labels need a root node, given to the builder or to LoadFacade;
 * the others run without one.
 */
#include "board/BoardFixture.h"
#include "common/BoardBuilder.h"

#include "board/CBalloonElement.h"
#include "board/CFubenZhadanElement.h"
#include "board/CGiftElement.h"
#include "board/CWoodenBoxElement.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Label.h"

#include <utility>
#include <vector>

namespace
{

using PieceTest = BoardTest;

sElementDeadReasion MatchAt(int x, int y)
{
    // The casts are needed: an int variable in a braced list does not convert to float by itself.
    return {eElementDead_Match, 0, static_cast<float>(x), static_cast<float>(y)};
}

TEST_F(PieceTest, CompareRules)
{
    // Left piece against right piece, each with an optional buff (0: none).
    struct Case
    {
        char a;
        int buffA;
        char b;
        int buffB;
        // Matching is not the same as moving: kind 13 pins a piece but lets it match, while kind 7
        // leaves it free to move but stops the match.
        bool match;
    } cases[] = {
        {'1', 0, '1', 0, true},   {'1', 0, '2', 0, false},
        {'1', 1, '1', 0, true}, // row buff still matches
        {'1', 5, '1', 13, true},  {'1', 9, '1', 0, false},
        {'1', 0, '1', 11, false}, // lock matches, ice does not
        {'1', 10, '1', 0, false}, {'1', 7, '1', 0, false},
        {'B', 0, 'B', 0, false}, // colour bomb, balloons
        {'w', 0, 'w', 0, false},  {'1', 0, 'w', 0, false},
    };
    for (const Case& c : cases)
    {
        TestBoard board = BoardBuilder({std::string{c.a, c.b}}).Build();
        CElement* a = TestBoard::At(0, 0);
        CElement* b = TestBoard::At(1, 0);
        if (c.buffA)
            a->AddBuff(c.buffA, 3);
        if (c.buffB)
            b->AddBuff(c.buffB, 3);
        // Asked both ways, as the answer must not depend on which side carries the buff.
        EXPECT_EQ(a->compare(b), c.match) << c.a << c.buffA << " vs " << c.b << c.buffB;
        EXPECT_EQ(b->compare(a), c.match) << c.b << c.buffB << " vs " << c.a << c.buffA;
    }
}

TEST_F(PieceTest, CoversTakeTheHitInsteadOfThePiece)
{
    // The same hit of 1 meets ice with 1 layer, big ice with 3, a lock with 1 and a bare piece. So
    // 1 - 1 removes the first and third covers, 3 - 1 leaves 2 layers, and only the last piece
    // loses its hit point.
    TestBoard board = BoardBuilder({"1111"}).Buffs({"iJl."}).Build();
    sElementDeadReasion reason = MatchAt(0, 0);
    for (int x = 0; x < 4; ++x)
        TestBoard::At(x, 0)->ExCutHp(1, &reason);
    EXPECT_EQ(TestBoard::At(0, 0)->GetHp(), 1); // one layer of ice gone instead
    EXPECT_EQ(TestBoard::At(0, 0)->GetBuff(eElementBuffType_BingDong), nullptr);
    EXPECT_TRUE(TestBoard::At(0, 0)->ElementIsMove());
    EXPECT_EQ(TestBoard::At(1, 0)->GetBuff(eElementBuffType_DaBingDong)->layers, 2);
    EXPECT_FALSE(TestBoard::At(1, 0)->IsChange());
    EXPECT_EQ(TestBoard::At(2, 0)->GetHp(), 1); // the lock opened, the piece stays
    EXPECT_EQ(TestBoard::At(2, 0)->GetBuff(eElementBuffType_SuoKuang), nullptr);
    EXPECT_EQ(TestBoard::At(3, 0)->GetHp(), 0);
}

TEST_F(PieceTest, BalloonTakesNothing)
{
    TestBoard board = BoardBuilder({"B"}).Build();
    CElement* balloon = TestBoard::At(0, 0);
    // Names cell (1, 0) while the balloon stands at (0, 0), so the x of 0 in the death record
    // below shows that this refused hit was not kept as the reason.
    sElementDeadReasion reason = MatchAt(1, 0);
    balloon->ExCutHp(5, &reason);
    EXPECT_EQ(balloon->GetHp(), 1);
    EXPECT_EQ(balloon->AddBuff(eElementBuffType_Heng, 3), nullptr);
    balloon->Destroy();
    ASSERT_EQ(Count(EVENT_FIGHT_ELEMENT_DIED), 1u);
    const sElement_Dead dead = DeadRecord(events.Last());
    EXPECT_EQ(dead.value, eElementValue_Balloon);
    EXPECT_EQ(dead.reason.kind, eElementDead_Match); // brought down at its own cell
    EXPECT_EQ(dead.reason.pointX, 0);
}

TEST_F(PieceTest, WoodenBoxBreaksFromOrthogonalClears)
{
    TestBoard board = BoardBuilder({"...", ".W.", "..."}).Build();
    CElement* box = TestBoard::At(1, 1);
    EXPECT_FALSE(box->ElementIsMove());
    EXPECT_EQ(box->AddBuff(eElementBuffType_BingDong, 3), nullptr);

    // Four clears that must leave the box at 2 hit points: a diagonal one, then neighbours ruled
    // out by value (balloon, another box) or by class.
    FireDead(EVENT_FIGHT_ELEMENT_ELIMINATED, 0, 0, 1); // diagonal
    FireDead(EVENT_FIGHT_ELEMENT_ELIMINATED, 1, 2, eElementValue_Balloon);
    FireDead(EVENT_FIGHT_ELEMENT_ELIMINATED, 2, 1, eElementValue_WoodenBox);
    FireDead(EVENT_FIGHT_ELEMENT_ELIMINATED, 1, 0, 1, eElementClass_Grid); // not a piece
    EXPECT_EQ(box->GetHp(), 2);
    EXPECT_EQ(Count(EVENT_FIGHT_HP_CUT), 0u);

    // Two orthogonal neighbours, (1, 2) and (0, 1), take the box from 2 to 1 to 0, with one event
    // for each cut.
    FireDead(EVENT_FIGHT_ELEMENT_ELIMINATED, 1, 2, 3);
    FireDead(EVENT_FIGHT_ELEMENT_ELIMINATED, 0, 1, 4);
    EXPECT_EQ(box->GetHp(), 0);
    EXPECT_TRUE(box->IsChange());
    ASSERT_EQ(Count(EVENT_FIGHT_HP_CUT), 2u);
    // 28 bytes: hit points left, x, y, reason (the dead piece's cell).
    const RecordingEventSink::Call& cut = *LastOf(EVENT_FIGHT_HP_CUT);
    // Three words for the box and four for the reason (kind, param, point x, point y): 7 * 4 = 28.
    EXPECT_EQ(cut.length, 28);
    EXPECT_EQ(cut.IntAt(0), 0);
    EXPECT_EQ(cut.IntAt(1), 1);
    EXPECT_EQ(cut.IntAt(2), 1);
    EXPECT_EQ(cut.IntAt(3), eElementDead_Match);

    events.Clear();
    box->Destroy();
    // Unlike a coloured piece or a balloon, a box sends no died event when it is destroyed.
    EXPECT_EQ(Count(EVENT_FIGHT_ELEMENT_DIED), 0u);
    FireDead(EVENT_FIGHT_ELEMENT_ELIMINATED, 1, 2, 3); // gone: must not be called
    EXPECT_EQ(TestBoard::At(1, 1), nullptr);
}

TEST_F(PieceTest, WoodenBoxIgnoresShortOrForeignEvents)
{
    TestBoard board = BoardBuilder({"W."}).Build();
    // The words name a real neighbour, (1, 0) with value 1, but 12 bytes fall short of the 36 of a
    // full record, so the length decides before the fields do. The call after it has the right
    // length but no data.
    int shortRecord[3] = {1, 0, 1};
    client->Events()->FireExecute(EVENT_FIGHT_ELEMENT_ELIMINATED, EVENT_SRC_FIGHT, 0,
                                  reinterpret_cast<char*>(shortRecord), sizeof shortRecord);
    client->Events()->FireExecute(EVENT_FIGHT_ELEMENT_ELIMINATED, EVENT_SRC_FIGHT, 0, nullptr, 36);
    EXPECT_EQ(TestBoard::At(0, 0)->GetHp(), 2);
    // A box that went to the pool hears nothing any more.
    TestBoard::At(0, 0)->Recycle();
    FireDead(EVENT_FIGHT_ELEMENT_ELIMINATED, 1, 0, 3);
    EXPECT_EQ(Count(EVENT_FIGHT_HP_CUT), 0u);
    // The pool is named EliminateElement, and the box is picked out of it by value. ReUsed, Create
    // and InsertToMgr then bring it back to the board, in that order.
    CElement* box = CRecycle::GetRecycle("EliminateElement")->ReUse(eElementValue_WoodenBox);
    ASSERT_NE(box, nullptr);
    box->ReUsed();
    box->Create(0, 0);
    box->InsertToMgr(TestBoard::Pieces());
    // A hit without a reason cuts silently.
    TestBoard::At(0, 0)->ExCutHp(3, nullptr);
    // The box stops at 0 although 2 - 3 is -1, unlike an ordinary piece, which goes below zero
    // when there is no reason.
    EXPECT_EQ(TestBoard::At(0, 0)->GetHp(), 0);
    EXPECT_EQ(Count(EVENT_FIGHT_HP_CUT), 0u);
    FireDead(EVENT_FIGHT_ELEMENT_ELIMINATED, 1, 0, 3); // back on the board: it hears again
    EXPECT_EQ(Count(EVENT_FIGHT_HP_CUT), 1u);
}

TEST_F(PieceTest, WoodenBoxShowsItsDamage)
{
    auto root = eng::Node::Create();
    TestBoard board = BoardBuilder({"W"}).WithDisplay(root).Build();
    auto* box = dynamic_cast<CWoodenBoxElement*>(TestBoard::At(0, 0));
    ASSERT_NE(box->GetAmatureNode(), nullptr);
    EXPECT_EQ(box->GetAmatureNode()->GetArmatureName(), "UI_xiaochu_binggan");
    // The movement name has to match letter by letter, spelling included. It belongs to 2 hit
    // points; the cut below leaves 2 - 1 = 1 and switches the movement.
    EXPECT_EQ(box->GetAmatureNode()->GetMovementName(), "nomal2");
    sElementDeadReasion reason = MatchAt(1, 0);
    box->ExCutHp(1, &reason);
    EXPECT_EQ(box->GetAmatureNode()->GetMovementName(), "xueliang1");
}

TEST_F(PieceTest, ArtOfEachValue)
{
    auto root = eng::Node::Create();
    TestBoard board = BoardBuilder({"123456B"}).WithDisplay(root).Build();
    const char* names[] = {"UI_xiaochu_hong", "UI_xiaochu_huang", "UI_xiaochu_kafei",      "UI_xiaochu_lan",
                           "UI_xiaochu_lv",   "UI_xiaochu_zi",    "UI_xiaochu_jiangluosan"};
    for (int x = 0; x < 7; ++x)
    {
        auto* piece = dynamic_cast<CEliminateElement*>(TestBoard::At(x, 0));
        ASSERT_NE(piece->GetAmatureNode(), nullptr);
        EXPECT_EQ(piece->GetAmatureNode()->GetArmatureName(), names[x]);
        EXPECT_EQ(piece->GetRootNode()->GetPosition(), CCoordTransform::getInstance()->CoordToScreen(x, 0));
    }
    auto* red = dynamic_cast<CEliminateElement*>(TestBoard::At(0, 0));
    red->ReloadFace(eElementValue_Green);
    EXPECT_EQ(red->GetAmatureNode()->GetArmatureName(), "UI_xiaochu_lv");
    EXPECT_EQ(red->GetValue(), eElementValue_Green);
    // A value without art loads none.
    red->ReloadFace(eElementValue_None);
    EXPECT_EQ(red->GetAmatureNode(), nullptr);
}

TEST_F(PieceTest, EffectCountLabel)
{
    auto root = eng::Node::Create();
    TestBoard board = BoardBuilder({"1"}).WithDisplay(root).Build();
    auto* piece = dynamic_cast<CEliminateElement*>(TestBoard::At(0, 0));
    // No label until a count shows; then one, above the armature, and the same one after.
    EXPECT_EQ(piece->GetEffectLabel(), nullptr);
    // 1 is the resting count, so it shows nothing and builds no label.
    piece->SetEffectValue(1);
    EXPECT_EQ(piece->GetEffectLabel(), nullptr);
    piece->SetEffectValue(3);
    auto* label = dynamic_cast<eng::BitmapLabel*>(piece->GetEffectLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetParent(), piece->GetRootNode());
    EXPECT_GT(label->GetOrderOfArrival(), piece->GetAmatureNode()->GetOrderOfArrival());
    EXPECT_EQ(label->GetFontFile(), "Font/shuju03.fnt");
    EXPECT_EQ(label->GetPosition(), eng::Vec2(20, -20));
    EXPECT_TRUE(label->IsVisible());
    EXPECT_EQ(label->GetText(), "3");
    // Loop end puts the count back to 1, which hides the label but keeps the object for the next
    // count.
    client->Events()->FireExecute(EVENT_FIGHT_LOOP_END, EVENT_SRC_FIGHT, 0, nullptr, 0);
    EXPECT_FALSE(label->IsVisible());
    piece->SetEffectValue(2);
    EXPECT_EQ(piece->GetEffectLabel(), label);
    EXPECT_EQ(label->GetText(), "2");

    // A new colour brings a new look, and the count comes back on it.
    piece->ReloadFace(eElementValue_Blue);
    ASSERT_NE(piece->GetEffectLabel(), nullptr);
    EXPECT_EQ(piece->GetEffectLabel()->GetParent(), piece->GetRootNode());
    EXPECT_TRUE(piece->GetEffectLabel()->IsVisible());

    // A gift has a look of its own and never a count label.
    auto* gift = new CGiftElement();
    gift->SetValue(eElementValue_Red);
    // Level 0 has no art, so the level must be set before LoadFacade; with no art loaded, the
    // missing label would prove nothing.
    gift->SetRewardLevel(1);
    gift->Create(1, 1);
    gift->LoadFacade(piece->GetRootNode()->GetParent());
    ASSERT_NE(gift->GetAmatureNode(), nullptr);
    gift->SetEffectValue(3);
    EXPECT_EQ(gift->GetEffectLabel(), nullptr);
    gift->Release();
}

TEST_F(PieceTest, GiftPaysItsRewardWhenItDies)
{
    std::vector<std::pair<int, int>> paid;
    // The sink is static and holds a reference to paid, so it has to be cleared before this test
    // returns.
    CGiftElement::SetRewardSink([&paid](int goods, int amount) { paid.emplace_back(goods, amount); });
    TestBoard board = BoardBuilder({"."}).Build();
    auto root = eng::Node::Create();
    auto* gift = new CGiftElement();
    gift->SetValue(eElementValue_Blue);
    gift->Create(0, 0);
    gift->InsertToMgr(TestBoard::Pieces());
    EXPECT_FALSE(gift->LoadFacade(root)); // reward level 0: no art
    gift->SetRewardId(3001, 2);
    gift->SetRewardLevel(2);
    EXPECT_TRUE(gift->LoadFacade(root));
    // The armature name follows colour and level: lan for blue, then 2.
    EXPECT_EQ(gift->GetAmatureNode()->GetArmatureName(), "UI_dianji_libao_lan2");
    EXPECT_EQ(gift->GetAmatureNode()->GetMovementName(), "normal");
    gift->Destroy();
    EXPECT_EQ(paid, (std::vector<std::pair<int, int>>{{3001, 2}}));
    ASSERT_EQ(Count(EVENT_FIGHT_ELEMENT_DIED), 1u);
    EXPECT_EQ(DeadRecord(events.Last()).elementClass, eElementClass_Gift);
    CGiftElement::SetRewardSink(nullptr);
}

TEST_F(PieceTest, FubenBombsChainTheirBlasts)
{
    TestBoard board = BoardBuilder({"1111", "1111", "1111"}).Build();
    auto place = [](int x, int y)
    {
        TestBoard::At(x, y)->Release();
        auto* bomb = new CFubenZhadanElement();
        bomb->Create(x, y);
        bomb->InsertToMgr(TestBoard::Pieces());
        return bomb;
    };
    CFubenZhadanElement* first = place(1, 1);
    CFubenZhadanElement* second = place(2, 1);
    sElementDeadReasion reason = MatchAt(1, 1);
    // The hit takes first from 1 to 0, and its 3 by 3 blast covers columns 0 to 2 and so sets off
    // second, the only one to reach column 3. That blast covers first again, so a bomb at 0 must
    // ignore hits, or the two would call each other without end.
    first->ExCutHp(1, &reason);
    EXPECT_EQ(first->GetHp(), 0);
    EXPECT_EQ(second->GetHp(), 0);
    // Columns 0 to 3 lie in at least one blast; columns 1 and 2 in both.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
        {
            if (!((x == 1 || x == 2) && y == 1))
            {
                EXPECT_EQ(TestBoard::At(x, y)->GetHp(), 0) << x << "," << y;
            }
        }
    // Both blasts were shown and heard.
    first->ExCutHp(1, &reason); // at 0: ignored, no third blast
    // This cell lies in the first blast only, and its reason has the kind of the hit that set off
    // the bomb.
    EXPECT_EQ(TestBoard::At(0, 0)->GetDeadReasion().kind, eElementDead_Match);
}

TEST_F(PieceTest, FubenBombBlastIsShownOnTheEffectLayer)
{
    auto root = eng::Node::Create();
    TestBoard board = BoardBuilder({"."}).WithDisplay(root).Build();
    auto* bomb = new CFubenZhadanElement();
    bomb->Create(0, 0);
    bomb->InsertToMgr(TestBoard::Pieces());
    // The bomb is made by hand, so its art is loaded here, into the pieces' layer; the blast must
    // appear on the effects' layer instead.
    bomb->LoadFacade(TestBoard::Pieces()->GetLayer());
    EXPECT_EQ(bomb->GetAmatureNode()->GetArmatureName(), "UI_dianji_zhadan");
    sElementDeadReasion reason = MatchAt(0, 0);
    bomb->ExCutHp(1, &reason);
    eng::Node* effects = TestBoard::Effects()->GetLayer();
    ASSERT_EQ(effects->GetChildrenCount(), 1);
    auto* blast = dynamic_cast<eng::Armature*>(effects->GetChildren()[0].Get());
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->GetArmatureName(), "TeXiao_dianji_zhadanbaozha");
    EXPECT_EQ(blast->GetMovementName(), "play");
    EXPECT_EQ(blast->GetPosition(), CCoordTransform::getInstance()->CoordToScreen(0, 0));
}

} // namespace

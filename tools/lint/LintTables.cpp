/*
 * Loads the content tables into one sLintTables, then follows the ids held in one table's cells
 * into the table that defines them. LintReadTables has to run first, since LintTableLinks looks
 * only at records already loaded. Small helpers look an id up by its key and, when it is missing,
 * add a finding that names the row and column where it was used. Reward ids are followed one step
 * further, to see that the row found pays something. The fight loader at the end stands apart: it
 * fills the game's own fight records and touches neither the lint tables nor the report.
 */
#include "config/CScriptLoader.h"
#include "config/CStringUtil.h"
#include "config/CTableRecords.h"
#include "config/ICSVIterator.h"
#include "lint/LintChecks.h"
#include "lint/LintReport.h"

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace
{

using Columns = std::vector<std::string>;

// The goods the program knows by number.
const int kFixedGoods[] = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010,
                           1011, 1012, 1013, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 3001};
// The first-recharge and daily-recharge gifts.
const int kFixedRewards[] = {2001, 2002};
// A jinbi cell of a reward row names no goods id, so the id to look up for it comes from here; the
// next constant does the same for zuanshi.
constexpr int kGoodsGold = 1000;
constexpr int kGoodsDiamond = 1001;

// True when the piece starts like a number: leading spaces, at most one sign, then a digit. What
// follows that digit is not looked at, so "12x" passes, while an empty piece, "-" and "+ 5" fail.
bool IsNumberPiece(const std::string& piece)
{
    std::size_t i = piece.find_first_not_of(' ');
    if (i != std::string::npos && (piece[i] == '+' || piece[i] == '-'))
        ++i;
    // The order of the tests matters: npos stands for an empty or all-space piece, and the size
    // test stops a lone sign, so piece[i] is read only inside the text.
    return i != std::string::npos && i < piece.size() && std::isdigit(static_cast<unsigned char>(piece[i]));
}

// A reward cell "goods=amount" the way the reward table reads it; false when it adds nothing.
bool ReadGoodsCell(const std::string& cell, int& goods, int& amount)
{
    std::vector<std::string> pieces;
    // Exactly two pieces are needed and both must start like numbers. "1002=x" is refused, and
    // goods and amount then keep the values the caller gave them.
    if (CStringUtil::ToStrKenize(cell.c_str(), "=", pieces) != 2 || !IsNumberPiece(pieces[0]) ||
        !IsNumberPiece(pieces[1]))
        return false;
    goods = CTableRecords::ToInt(pieces[0].c_str());
    amount = CTableRecords::ToInt(pieces[1].c_str());
    return true;
}

// The table, row and column say where the id was used, not where it would be defined, so the
// finding leads to the cell that names it.
void RequireGoods(const sLintTables& t, int goods, const CLintTable& table, const sLintRow& row,
                  const std::string& column, CLintReport& report)
{
    if (!t.goods.Has(goods))
        report.Error("unknown-goods", table.File(), CLintTable::Where(row, column),
                     "goods " + std::to_string(goods) + " is not in GoodConfig.csv; nothing is granted",
                     "add a GoodConfig row with goodid " + std::to_string(goods) +
                         " or name an existing goods");
}

// What a reward row pays, as the reward table reads it; reports damaged goods cells.
int RewardItems(const sLintTables& t, const sLintRow& row, CLintReport* report)
{
    const CLintTable& r = t.rewards;
    // Counts the entries that pay, not their amounts: jinbi 500, zuanshi 0 and good1 "1002=3" give
    // 2.
    int items = 0;
    if (r.Int(row, "jinbi") != 0)
    {
        ++items;
        // Without a report the row is only counted. RequireReward asks for that, so a row named by
        // many tables does not repeat its cell findings each time.
        if (report)
            RequireGoods(t, kGoodsGold, r, row, "jinbi", *report);
    }
    if (r.Int(row, "zuanshi") != 0)
    {
        ++items;
        if (report)
            RequireGoods(t, kGoodsDiamond, r, row, "zuanshi", *report);
    }
    for (int k = 1; k <= 5; ++k)
    {
        const std::string column = "good" + std::to_string(k);
        const std::string cell = r.Text(row, column);
        // An empty slot is passed over rather than ending the loop, so good3 may be filled while
        // good2 is not.
        if (cell.empty())
            continue;
        int goods = 0, amount = 0;
        if (!ReadGoodsCell(cell, goods, amount))
        {
            // A damaged cell is not counted, so a row that holds nothing else comes out as 0
            // items.
            if (report)
                report->Error("malformed-goods-cell", r.File(), CLintTable::Where(row, column),
                              "\"" + cell + "\" adds nothing: a goods cell is two numbers joined by \"=\"",
                              "write goods id and amount as \"1002=3\"");
            continue;
        }
        // Counted before the amount is looked at: "1002=0" is still an entry, and its amount draws
        // only the warning below.
        ++items;
        if (!report)
            continue;
        RequireGoods(t, goods, r, row, column, *report);
        if (amount <= 0)
            report->Warning("no-amount", r.File(), CLintTable::Where(row, column),
                            "the amount " + std::to_string(amount) + " grants nothing",
                            "give an amount above 0");
    }
    return items;
}

// A reward id named in another table: it must exist and pay something.
void RequireReward(const sLintTables& t, int reward, const CLintTable& table, const sLintRow& row,
                   const std::string& column, CLintReport& report)
{
    const sLintRow* found = t.rewards.Find(reward);
    if (!found)
    {
        report.Error("unknown-reward", table.File(), CLintTable::Where(row, column),
                     "reward " + std::to_string(reward) + " is not in CommonRewards.csv; nothing is paid",
                     "add a CommonRewards row with rewardid " + std::to_string(reward) + " or fix the id");
        // There is no row to look into, so the test for an empty reward has to be skipped.
        return;
    }
    // This finding is filed under the reward table, where the remedy lies, and its text names the
    // row that led here. A reward that pays nothing and is named by two rows is therefore reported
    // twice.
    if (RewardItems(t, *found, nullptr) == 0)
        report.Error("empty-reward", t.rewards.File(), CLintTable::Where(*found),
                     "reward " + std::to_string(reward) + " (named on " + table.File() + " " +
                         CLintTable::Where(row, column) + ") pays nothing",
                     "give it gold, diamonds or a goods cell");
}

// Point 0 means that there is none and passes without a lookup; any other number needs a row in
// the point table.
void RequirePoint(const sLintTables& t, int point, const CLintTable& table, const sLintRow& row,
                  const std::string& column, CLintReport& report)
{
    if (point != 0 && !t.points.Has(point))
        report.Error("unknown-point", table.File(), CLintTable::Where(row, column),
                     "way point " + std::to_string(point) + " is not in PointConfig.csv",
                     "name an existing pointid, or 0 for none");
}

// "goods+amount" alternatives joined by "=" (the liveness rewards).
void RequireGoodsList(const sLintTables& t, const CLintTable& table, const sLintRow& row,
                      const std::string& column, const char* alternatives, const char* amountSign,
                      CLintReport& report)
{
    // With "=" between items and "+" before amounts, "1002+3=1003+1" splits first into "1002+3"
    // and "1003+1", and each of those then into a goods id and an amount.
    std::vector<std::string> options;
    CStringUtil::ToStrKenize(table.Text(row, column).c_str(), alternatives, options);
    for (const std::string& option : options)
    {
        std::vector<std::string> parts;
        if (CStringUtil::ToStrKenize(option.c_str(), amountSign, parts) != 2 || !IsNumberPiece(parts[0]) ||
            !IsNumberPiece(parts[1]))
        {
            report.Error("malformed-goods-cell", table.File(), CLintTable::Where(row, column),
                         "\"" + option + "\" is not goods" + amountSign + "amount",
                         std::string("write each item as goods") + amountSign + "amount, items joined by \"" +
                             alternatives + "\"");
            // Only this item is given up; the rest of the cell is still checked.
            continue;
        }
        // Only the goods id is followed up. The amount had to start like a number, but its size is
        // not judged here.
        RequireGoods(t, CTableRecords::ToInt(parts[0].c_str()), table, row, column, report);
    }
}

} // namespace

// Goes through one list that ties each table to its file, its key rule and its columns. List order
// is also the order of the reading findings. What Read returns is not used, because Read reports
// its own failure, and the tables after a failed one are still read.
void LintReadTables(sLintTables& t, CLintReport& report)
{
    struct sTableRead
    {
        // A pointer, because a CLintTable cannot be copied and has to be filled in place inside t.
        CLintTable* table;
        const char* file;
        // True where a later row with the same first cell replaces the earlier one; false where
        // such rows stand side by side.
        bool keyed;
        Columns columns;
    };
    const Columns fightColumns = {
        "id",          "class",       "BGSceneFile",  "configfile", "szBornFile",       "steps",
        "star1",       "star2",       "star3",        "star4",      "star1reward",      "star2reward",
        "star3reward", "star4reward", "normalreward", "redprob",    "yellowprob",       "cofferprob",
        "blueprob",    "greenprob",   "puperprob",    "BalloonNum", "BalloonStartStep", "BalloonGapStep",
        "condition"};
    // The checks below fetch cells by these same names. Renaming a column means changing it here
    // and in each lookup, such as the "good" names that RewardItems builds, or the lookup finds
    // only empty texts and zeros.
    const sTableRead reads[] = {
        {&t.starGift, "StarGift.csv", false, {"starnum", "goodid", "goodnum"}},
        {&t.fights, "FightConfig.csv", true, fightColumns},
        {&t.goods,
         "GoodConfig.csv",
         true,
         {"goodid", "name", "englishName", "desc", "icon", "DiamondPrice", "RMBPrice", "JinBiPrice", "InPack",
          "CanTake", "Param"}},
        {&t.maps, "MapConfig.csv", true, {"mapid", "needstar", "needdiamond", "pointid", "ui", "sencefile"}},
        {&t.points, "PointConfig.csv", true, {"pointid", "prepoint", "nextpoint", "mapid", "ui", "fightid"}},
        {&t.rewards,
         "CommonRewards.csv",
         true,
         {"rewardid", "jinbi", "zuanshi", "good1", "good2", "good3", "good4", "good5"}},
        {&t.signIn, "Register.csv", true, {"Id", "rewardid"}},
        {&t.achieve,
         "AchieveConfig.csv",
         true,
         {"Id", "Name", "Type", "Desc", "Level", "Reward", "TargetCount", "Param1", "Param2", "DropId",
          "ExFun"}},
        {&t.liveness,
         "LivinessConfig.csv",
         true,
         {"Id", "nLastTarget", "nTarget", "nPreProgreValue", "nProgress", "sRwardSpecil", "sReward1",
          "Reward1Prob", "sReward2", "Reward2Prob", "sReward3"}},
        {&t.pk, "PKConfig.csv", false, {"price", "reward"}},
        {&t.fubenGift, "FubenGift.csv", false, {"number", "StartNum", "EndNum", "rewardList"}},
        {&t.guide,
         "NewGuidConfig.csv",
         true,
         {"id", "nLevelId", "type", "JsonName", "Parm1", "Parm2", "TriggerEvent", "Condition", "IsFinish"}},
        {&t.shop,
         "ShopConfig.csv",
         true,
         {"id", "RewardId", "ActivityId", "type", "RmbPrice", "DimondPrice", "FirstGift", "NormalGift",
          "googleCode"}},
        {&t.mapGift, "PassMapGiftConfig.csv", true, {"MapId", "RewardId", "ActivityId", "PayId"}},
        {&t.fubenBomb, "FubenZhadan.csv", false, {}},
        {&t.tips, "LoadingTips.csv", false, {"Tips"}},
        {&t.lottery,
         "LotteryConfig.csv",
         false,
         {"index", "goodid", "UiName", "num", "jb", "zs", "zs10", "lq"}},
    };
    for (const sTableRead& read : reads)
        read.table->Read(read.file, read.keyed, read.columns, report);
}

// Needs the tables filled by LintReadTables and changes none of them. No finding stops a later
// check, so one missing row can show up many times: a lost goods row is reported once for each
// cell that names it.
void LintTableLinks(const sLintTables& t, CLintReport& report)
{
    // No table cell names these ids, so there is no row or column to point at and the place is
    // left empty, which stands for the whole file.
    for (int goods : kFixedGoods)
        if (!t.goods.Has(goods))
            report.Error("missing-fixed-id", t.goods.File(), "",
                         "the program uses goods " + std::to_string(goods) + " by number but it has no row",
                         "add a row with goodid " + std::to_string(goods));
    for (int reward : kFixedRewards)
        if (!t.rewards.Has(reward))
            report.Error("missing-fixed-id", t.rewards.File(), "",
                         "the program pays reward " + std::to_string(reward) + " by number but it has no row",
                         "add a row with rewardid " + std::to_string(reward));

    // The one pass that gives RewardItems a report, so damaged cells are found once per row, even
    // in rewards that no table names. The count it returns is not needed here.
    for (const sLintRow& row : t.rewards.Records())
        RewardItems(t, row, &report);
    // In a fight row 0 stands for no reward: the condition both reads the id and skips the check
    // when it is 0.
    for (const sLintRow& row : t.fights.Records())
        for (const char* column :
             {"star1reward", "star2reward", "star3reward", "star4reward", "normalreward"})
            if (const int reward = t.fights.Int(row, column))
                RequireReward(t, reward, t.fights, row, column, report);
    // Unlike the fight columns, 0 has no special meaning in this table and the two after it; it is
    // looked up like any other id.
    for (const sLintRow& row : t.shop.Records())
        RequireReward(t, t.shop.Int(row, "RewardId"), t.shop, row, "RewardId", report);
    for (const sLintRow& row : t.signIn.Records())
        RequireReward(t, t.signIn.Int(row, "rewardid"), t.signIn, row, "rewardid", report);
    for (const sLintRow& row : t.mapGift.Records())
        RequireReward(t, t.mapGift.Int(row, "RewardId"), t.mapGift, row, "RewardId", report);

    for (const sLintRow& row : t.starGift.Records())
        RequireGoods(t, t.starGift.Int(row, "goodid"), t.starGift, row, "goodid", report);
    for (const sLintRow& row : t.lottery.Records())
        RequireGoods(t, t.lottery.Int(row, "goodid"), t.lottery, row, "goodid", report);
    // The two list formats use the same signs the other way round: liveness writes "1002+3" and
    // joins items with "=", while the Fuben list below writes "1002=3" and joins them with "+".
    // Swapping the two arguments would make good cells look malformed.
    for (const sLintRow& row : t.liveness.Records())
        for (const char* column : {"sRwardSpecil", "sReward1", "sReward2", "sReward3"})
            RequireGoodsList(t, t.liveness, row, column, "=", "+", report);
    for (const sLintRow& row : t.fubenGift.Records())
    {
        RequireGoodsList(t, t.fubenGift, row, "rewardList", "+", "=", report);
        std::vector<std::string> options;
        // Split a second time for the slot rule, which RequireGoodsList does not know.
        CStringUtil::ToStrKenize(t.fubenGift.Text(row, "rewardList").c_str(), "+", options);
        for (const std::string& option : options)
        {
            // The whole item goes in, such as "1003=2", and the number it starts with is the goods
            // id.
            const int goods = CTableRecords::ToInt(option.c_str());
            // Having a goods row is not enough: "1007=1" can pass the check above and is still
            // reported here, because 1007 lies past the last slot.
            if (goods < 1000 || goods > 1006)
                report.Error("goods-out-of-slots", t.fubenGift.File(), CLintTable::Where(row, "rewardList"),
                             "goods " + std::to_string(goods) +
                                 " has no slot on the Fuben HUD (1000 to 1006)",
                             "give Fuben gifts goods 1000 to 1006 only");
        }
    }

    // Way points, sections and the fights they open.
    for (const sLintRow& row : t.points.Records())
    {
        const int fight = t.points.Int(row, "fightid");
        const sLintRow* fightRow = t.fights.Find(fight);
        // The class is looked at only in the else branch, since it is read through fightRow, which
        // is null for an unknown fight.
        if (!fightRow)
            report.Error("unknown-fight", t.points.File(), CLintTable::Where(row, "fightid"),
                         "fight " + std::to_string(fight) +
                             " is not in FightConfig.csv; the level cannot start",
                         "add the fight or name an existing level");
        else if (t.fights.Int(*fightRow, "class") != 1)
            report.Error("unknown-fight", t.points.File(), CLintTable::Where(row, "fightid"),
                         "fight " + std::to_string(fight) + " is not a level (class 1) of FightConfig.csv",
                         "name a fight of class 1");
        RequirePoint(t, t.points.Int(row, "prepoint"), t.points, row, "prepoint", report);
        RequirePoint(t, t.points.Int(row, "nextpoint"), t.points, row, "nextpoint", report);
        const int map = t.points.Int(row, "mapid");
        if (!t.maps.Has(map))
            report.Error("unknown-map-section", t.points.File(), CLintTable::Where(row, "mapid"),
                         "map section " + std::to_string(map) +
                             " is not in MapConfig.csv; the point is never shown",
                         "name an existing mapid");
    }
    // Gathered from all points before the next loops, which ask the opposite question: which
    // sections and which levels does no point name? Sets are enough, because how many points name
    // one does not matter.
    std::set<int> usedSections;
    std::set<int> fightsWithPoint;
    for (const sLintRow& row : t.points.Records())
    {
        usedSections.insert(t.points.Int(row, "mapid"));
        fightsWithPoint.insert(t.points.Int(row, "fightid"));
    }
    for (const sLintRow& row : t.maps.Records())
    {
        RequirePoint(t, t.maps.Int(row, "pointid"), t.maps, row, "pointid", report);
        // Only a warning, as an unused section breaks no link.
        if (!usedSections.count(t.maps.Int(row, "mapid")))
            report.Warning("empty-section", t.maps.File(), CLintTable::Where(row, "mapid"),
                           "no way point lies in this section", "give the section points in PointConfig.csv");
    }
    // Only class 1 is asked for, the same class that a point's fight must have above; fights of
    // other classes need no way point.
    for (const sLintRow& row : t.fights.Records())
        if (t.fights.Int(row, "class") == 1 && !fightsWithPoint.count(t.fights.Int(row, "id")))
            report.Warning("level-without-point", t.fights.File(), CLintTable::Where(row, "id"),
                           "no way point opens this level, so players never reach it",
                           "add a PointConfig row with fightid " + std::to_string(t.fights.Int(row, "id")));
    // Despite its name, nLevelId is looked up among the way points, not the fights, and 0 is not
    // excused as it is in RequirePoint.
    for (const sLintRow& row : t.guide.Records())
        if (!t.points.Has(t.guide.Int(row, "nLevelId")))
            report.Error("unknown-point", t.guide.File(), CLintTable::Where(row, "nLevelId"),
                         "the guide step names way point " + std::to_string(t.guide.Int(row, "nLevelId")) +
                             ", which is not in PointConfig.csv; the step never shows",
                         "name the point of the level the step belongs to");
}

// True only when the script loader was created, the table opened and OnTable accepted it; each
// step is skipped once an earlier one has failed.
bool CLintFightLoader::Read()
{
    CScriptLoader* scripts = new CScriptLoader();
    bool ok = scripts->Create();
    ICSVIterator* table = ok ? scripts->LoadCSVFile(kTableFile, false) : nullptr;
    ok = table != nullptr && OnTable(*table);
    // The table is given back before the loader it came from, and the loader is released on
    // failure too, so no path leaves either behind.
    if (table)
        table->Release();
    scripts->Release();
    return ok;
}

#pragma once

#include "config/CFightDataLoader.h"
#include "lint/LintTable.h"

#include <string>

class CLintReport;

// Every table of content/scp, read for one run.
struct sLintTables
{
    CLintTable fights;  // FightConfig.csv
    CLintTable goods;   // GoodConfig.csv
    CLintTable shop;    // ShopConfig.csv
    CLintTable rewards; // CommonRewards.csv
    CLintTable maps;    // MapConfig.csv
    CLintTable points;  // PointConfig.csv
    CLintTable pk;      // PKConfig.csv
    CLintTable fubenGift;
    CLintTable fubenBomb;
    CLintTable starGift;
    CLintTable mapGift; // PassMapGiftConfig.csv
    CLintTable signIn;  // Register.csv
    CLintTable achieve;
    CLintTable liveness;
    CLintTable guide; // NewGuidConfig.csv
    CLintTable tips;  // LoadingTips.csv
    CLintTable lottery;
};

// Reads every table (reporting what the reader would get wrong) and checks the ids that one
// table names in another.
void LintReadTables(sLintTables& tables, CLintReport& report);
void LintTableLinks(const sLintTables& tables, CLintReport& report);

// Every text a player reads is Chinese: the layouts' texts (but the developers' panel's) and the
// table columns the windows show.
void LintPlayerTexts(const std::string& contentDir, const sLintTables& tables, CLintReport& report);
// The first English word of `text` (two or more Latin letters, but the few a Chinese player
// reads as Chinese: "PK", "VIP"); empty when there is none.
std::string EnglishWordIn(const std::string& text);

// FightConfig.csv read into the game's own fight records, through the game's reader.
class CLintFightLoader : public CFightDataLoader
{
public:
    // False when the table cannot be read (the loader then holds no record).
    bool Read();
};

// The settings file's keys and numbers; every layout reads (and fight screens have the widgets
// the board is placed on); armatures, sprite sheets with their frames inside their pictures,
// bitmap fonts and their pages, pictures and sounds.
void LintAssets(const std::string& contentDir, const sLintTables& tables, CLintReport& report);

// The fight rows' own cells, their map and born files, the boards they build and their
// conditions.
void LintFights(const sLintTables& tables, CLintFightLoader& fights, CLintReport& report);

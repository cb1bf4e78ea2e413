/*
 * Exercises how the player's progress is written to disk and recovered from it. Each test brings
 * PlayerData.db, its .bak copy or the .tmp name into a chosen state, then logs in or saves, and
 * checks both the values the player ends up with and the files left in the folder. Most of them
 * start from TwoSaves, which leaves different scores in the main file and the backup, so that the
 * score read back tells which file was used. Releasing the main player ends a session, and the
 * next Login works from the files as the test left them.
 */
#include "PlayerFixture.h"

#include "engine/io/ErrorReport.h"
#include "player/CPlayerDBFile.h"
#include "player/PlayerTypes.h"

namespace
{

class PlayerSaveTest : public PlayerTest
{
protected:
    // A good main file whose prop 9 is `mainScore` and a backup whose prop 9 is `backupScore`.
    void TwoSaves(int backupScore, int mainScore)
    {
        ISL_Player* player = Login();
        // A fatal assertion in a helper leaves only the helper, so the calling test runs on after
        // a failure here.
        ASSERT_NE(player, nullptr);
        player->SetNumProp(PROP_FIGHT_SCORE, backupScore, false);
        // The order matters: this save puts backupScore into the main file, and the second save
        // moves that file to the backup before writing mainScore.
        ASSERT_TRUE(player->Save());
        player->SetNumProp(PROP_FIGHT_SCORE, mainScore, false);
        ASSERT_TRUE(player->Save());
        // Ends the session, so that the caller's next Login has to read the files instead of going
        // on with this player.
        entities->ReleaseMainPlayer();
    }
};

TEST_F(PlayerSaveTest, EachSaveKeepsThePreviousFileAsTheBackup)
{
    TwoSaves(111, 222);
    // Number props are 4-byte integers starting at byte 460 of the record, so prop 9 lies at 460 +
    // 36 = 496.
    EXPECT_EQ(IntAt(Record("PlayerData.db.bak"), 460 + 4 * PROP_FIGHT_SCORE), 111);
    EXPECT_EQ(IntAt(Record(), 460 + 4 * PROP_FIGHT_SCORE), 222);
    // Five marker bytes come before the 14344 bytes of the record.
    EXPECT_EQ(ReadBytes("PlayerData.db.bak").size(), 5u + 14344u);
    // The temporary file must not outlive a save that succeeded.
    EXPECT_FALSE(Exists("PlayerData.db.tmp"));
    ASSERT_NE(Login(), nullptr);
    EXPECT_EQ(Player()->GetNumProp(PROP_FIGHT_SCORE), 222);
}

TEST_F(PlayerSaveTest, DamagedFileIsSetAsideAndThePlayerComesFromTheBackup)
{
    const std::string good = Encipher(BlankRecord());
    std::string wrongVersion = BlankRecord();
    // The version is the integer at offset 0. The length stays right here, so only the version can
    // give this record away.
    PutInt(wrongVersion, 0, 2);
    // The cases fail for different reasons: shorter than the marker, a whole marker with part of a
    // record or none, one byte over the exact length, a wrong version, and no bytes at all. The
    // empty file has to be set aside like the others, not taken for a missing one.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated to 3 bytes", "%$@"},           {"cut in the middle", good.substr(0, 7000)},
        {"one byte too long", good + "x"},         {"marker only", "%$@3^"},
        {"wrong version", Encipher(wrongVersion)}, {"empty", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, so that numbering begins at damaged-1 again.
        // Removing a file that does not exist is not an error.
        for (const char* name : {"PlayerData.db", "PlayerData.db.bak", "PlayerData.db.damaged-1"})
            std::filesystem::remove(PathOf(name));
        TwoSaves(111, 222);
        WriteBytes("PlayerData.db", c.bytes);

        ISL_Player* player = Login();
        ASSERT_NE(player, nullptr);
        // 111 was only in the backup; 222 would mean that the damaged main file had been used.
        EXPECT_EQ(player->GetNumProp(PROP_FIGHT_SCORE), 111);
        // The damaged bytes are kept as they were, and a whole file is back in place.
        ASSERT_TRUE(Exists("PlayerData.db.damaged-1"));
        EXPECT_EQ(ReadBytes("PlayerData.db.damaged-1"), c.bytes);
        // Login alone repaired the main file, since no Save was called after the damage.
        EXPECT_EQ(IntAt(Record(), 460 + 4 * PROP_FIGHT_SCORE), 111);
        EXPECT_EQ(ReadBytes("PlayerData.db").size(), 5u + 14344u);
        entities->ReleaseMainPlayer();
    }
}

TEST_F(PlayerSaveTest, DamagedFileWithoutBackupStartsAfreshAndKeepsTheDamagedCopies)
{
    WriteBytes("PlayerData.db", "%$@");
    ISL_Player* player = Login();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_MUSIC_VOLUME), 100); // a first start
    EXPECT_EQ(ReadBytes("PlayerData.db.damaged-1"), "%$@");

    // A second damaged file does not replace the first copy.
    entities->ReleaseMainPlayer();
    // The first start has left a backup of its own. With it in place the second login would
    // recover from it instead of starting afresh.
    std::filesystem::remove(PathOf("PlayerData.db.bak"));
    WriteBytes("PlayerData.db", "junk");
    ASSERT_NE(Login(), nullptr);
    EXPECT_EQ(ReadBytes("PlayerData.db.damaged-1"), "%$@");
    EXPECT_EQ(ReadBytes("PlayerData.db.damaged-2"), "junk");
}

TEST_F(PlayerSaveTest, MissingFileWithABackupUsesTheBackup)
{
    TwoSaves(111, 222);
    std::filesystem::remove(PathOf("PlayerData.db"));
    ISL_Player* player = Login();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_FIGHT_SCORE), 111);
    // Login writes the missing main file again and does not wait for the next save.
    EXPECT_TRUE(Exists("PlayerData.db"));
}

TEST_F(PlayerSaveTest, DamagedBackupIsNeverWrittenOver)
{
    TwoSaves(111, 222);
    WriteBytes("PlayerData.db", "bad");
    WriteBytes("PlayerData.db.bak", "worse");
    ASSERT_NE(Login(), nullptr);
    EXPECT_EQ(Player()->GetNumProp(PROP_MUSIC_VOLUME), 100);
    // Both files are unreadable, so both are kept: the main file is set aside first and takes
    // number 1, the backup takes number 2.
    EXPECT_EQ(ReadBytes("PlayerData.db.damaged-1"), "bad");
    EXPECT_EQ(ReadBytes("PlayerData.db.damaged-2"), "worse");
}

TEST_F(PlayerSaveTest, AFileDamagedWhileRunningIsSetAsideBeforeTheNextSave)
{
    TwoSaves(111, 222);
    ASSERT_NE(Login(), nullptr);
    // The player is already in memory, so this damage can only be noticed by the save that
    // follows.
    WriteBytes("PlayerData.db", "bad");
    ASSERT_TRUE(Player()->Save());
    EXPECT_EQ(ReadBytes("PlayerData.db.damaged-1"), "bad");
    // The backup is still the good file seen at the start, not the damaged one.
    EXPECT_EQ(IntAt(Record("PlayerData.db.bak"), 460 + 4 * PROP_FIGHT_SCORE), 222);
}

TEST_F(PlayerSaveTest, TheFirstStartAlreadyLeavesABackupSoEarlyDamageIsRepaired)
{
    // Login alone has to leave the backup; this test never calls Save.
    ASSERT_NE(Login(), nullptr);
    ASSERT_TRUE(Exists("PlayerData.db.bak"));
    entities->ReleaseMainPlayer(); // the game ends without a second save
    WriteBytes("PlayerData.db", "abc");
    ASSERT_NE(Login(), nullptr);
    EXPECT_EQ(Player()->GetNumProp(PROP_MUSIC_VOLUME), 100) << "the player comes from the backup";
    EXPECT_EQ(ReadBytes("PlayerData.db.damaged-1"), "abc");
}

TEST_F(PlayerSaveTest, WithoutAWritableDirectoryTheGameStillStarts)
{
    eng::FileSystem::Get().SetWritableDir("");
    ISL_Player* player = Login();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetNumProp(PROP_MUSIC_VOLUME), 100);
    // With nowhere to write, a save reports failure through its result, while the player in memory
    // remains usable.
    EXPECT_FALSE(player->Save());
}

TEST_F(PlayerSaveTest, ThousandsOfDamagedCopiesNeverStopTheNextOneAndOnlyTheNewestStay)
{
    // The copies of earlier damage fill the folder, as on a device that kept them all.
    for (int n = 1; n <= 1000; ++n)
        WriteBytes("PlayerData.db.damaged-" + std::to_string(n), "old " + std::to_string(n));
    WriteBytes("PlayerData.db", "bad");
    // Numbers 1 to 1000 are taken, so the copy made here becomes 1001. The damage found by the
    // second save below becomes 1002.
    ASSERT_NE(Login(), nullptr);
    ASSERT_TRUE(Player()->Save());
    WriteBytes("PlayerData.db", "worse");
    ASSERT_TRUE(Player()->Save()) << "the damaged main file is moved aside and the save goes on";

    int copies = 0;
    // Searching backwards from position 0 can match only at the start of the name, so this counts
    // the numbered copies and leaves out the main file and the backup.
    for (const auto& entry : std::filesystem::directory_iterator(PathOf("")))
        copies += entry.path().filename().string().rfind("PlayerData.db.damaged-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(copies, static_cast<int>(CPlayerDBFile::kKeptDamagedCopies));
    EXPECT_EQ(ReadBytes("PlayerData.db.damaged-1001"), "bad");
    EXPECT_EQ(ReadBytes("PlayerData.db.damaged-1002"), "worse");
    // Copies 998 to 1002 stay, five in all, and 997 is the newest to go. Age has to follow the
    // number: compared as text, 998 would rank above 1002.
    EXPECT_EQ(ReadBytes("PlayerData.db.damaged-998"), "old 998");
    EXPECT_FALSE(Exists("PlayerData.db.damaged-997"));
}

TEST_F(PlayerSaveTest, AFailedSaveIsReportedWithItsReasonAndThePlayerToldOnce)
{
    eng::ErrorReport::SetEcho(false);
    ASSERT_NE(Login(), nullptr);
    const std::string before = ReadBytes("PlayerData.db");
    // The temporary name is taken by a folder: the new file cannot be made.
    std::filesystem::create_directories(PathOf("PlayerData.db.tmp"));
    Player()->SetNumProp(PROP_FIGHT_SCORE, 5, false);
    EXPECT_FALSE(Player()->Save());
    EXPECT_FALSE(Player()->Save());
    // The save fails while making the temporary file, before the main file is touched, so the old
    // progress is still whole.
    EXPECT_EQ(ReadBytes("PlayerData.db"), before);

    ASSERT_FALSE(eng::ErrorReport::Recent().empty());
    const std::string report = eng::ErrorReport::Recent().back();
    EXPECT_EQ(report.rfind("PlayerData.db: progress not saved: cannot create ", 0), 0u) << report;
    // The reason is the operating system's own error text for opening a folder as a file.
    EXPECT_NE(report.find("Is a directory"), std::string::npos) << report;
    EXPECT_NE(ReadBytes("errors.log").find(report), std::string::npos);
    std::string notice;
    ASSERT_TRUE(eng::ErrorReport::TakeNotice(notice));
    EXPECT_EQ(notice, CPlayer::kSaveNotice);
    // Taking a notice removes it, so a second one here could only come from the second failed
    // save.
    EXPECT_FALSE(eng::ErrorReport::TakeNotice(notice)) << "two failures, one notice";

    // Once saving works again, a later failure is told again.
    std::filesystem::remove(PathOf("PlayerData.db.tmp"));
    // A successful save is what allows the next failure to raise a notice again.
    ASSERT_TRUE(Player()->Save());
    std::filesystem::create_directories(PathOf("PlayerData.db.tmp"));
    EXPECT_FALSE(Player()->Save());
    EXPECT_TRUE(eng::ErrorReport::TakeNotice(notice));
}

TEST_F(PlayerSaveTest, PlainRecordIsReadLikeAnEncipheredOne)
{
    std::string r = BlankRecord();
    // A plain record has no marker in front, so the offset counts from the first byte of the file.
    PutInt(r, 460 + 4 * PROP_FIGHT_SCORE, 77);
    WriteBytes("PlayerData.db", r);
    ASSERT_NE(Login(), nullptr);
    EXPECT_EQ(Player()->GetNumProp(PROP_FIGHT_SCORE), 77);
}

} // namespace

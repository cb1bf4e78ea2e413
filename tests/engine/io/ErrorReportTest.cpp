/*
 * Checks that reports reach both the log file and the list of recent entries, that an oversized
 * log is set aside, and that notices are queued once per key. Each test writes into a "w" folder
 * inside the fixture's content folder and reads the log back from disk.
 */
#include "engine/io/TempContent.h"

#include "engine/io/ErrorReport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

using eng::ErrorReport;

class ErrorReportTest : public ContentTest
{
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        ErrorReport::SetEcho(false);
        eng::FileSystem::Get().SetWritableDir(Dir() + "/w");
    }

    // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
    std::string Log(const char* name = ErrorReport::kLogName)
    {
        std::ifstream in(Dir() + "/w/" + name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(ErrorReportTest, ReportsAreLoggedInTheWritableFolderAndKept)
{
    ErrorReport::Report("level/L01.tmx", "missing");
    ErrorReport::Report("Fight_BG.json", "not JSON at byte 12");
    const std::string log = Log();
    // The leading space shows that something precedes the name on a log line, while the recent
    // list holds the bare "name: message".
    EXPECT_NE(log.find(" level/L01.tmx: missing\n"), std::string::npos);
    EXPECT_NE(log.find(" Fight_BG.json: not JSON at byte 12\n"), std::string::npos);
    ASSERT_EQ(ErrorReport::Recent().size(), 2u);
    EXPECT_EQ(ErrorReport::Recent()[0], "level/L01.tmx: missing");

    // A log grown past its bound starts again, the old part kept once.
    std::ofstream(Dir() + "/w/" + ErrorReport::kLogName, std::ios::app)
        << std::string(static_cast<std::size_t>(ErrorReport::kMaxLogBytes), 'x');
    ErrorReport::Report("a", "b");
    EXPECT_NE(Log().find(" a: b\n"), std::string::npos);
    // The padding alone was kMaxLogBytes long, so a short file means that only the new report is
    // in it.
    EXPECT_LT(Log().size(), 100u);
    EXPECT_NE(Log("errors.log.old").find("Fight_BG.json"), std::string::npos);

    // Without a writable folder the report still counts.
    eng::FileSystem::Get().SetWritableDir("");
    ErrorReport::Report("c", "d");
    EXPECT_EQ(ErrorReport::Recent().back(), "c: d");
}

TEST_F(ErrorReportTest, ANoticeIsQueuedOncePerKeyUntilCleared)
{
    ErrorReport::Notify("save", "cannot save");
    ErrorReport::Notify("save", "cannot save");
    ErrorReport::Notify("fight", "cannot open");
    std::string text;
    ASSERT_TRUE(ErrorReport::TakeNotice(text));
    EXPECT_EQ(text, "cannot save");
    ASSERT_TRUE(ErrorReport::TakeNotice(text));
    EXPECT_EQ(text, "cannot open");
    EXPECT_FALSE(ErrorReport::TakeNotice(text));

    // Frees the key, so the same name can be queued again.
    ErrorReport::ClearNotice("save");
    ErrorReport::Notify("save", "again");
    ASSERT_TRUE(ErrorReport::TakeNotice(text));
    EXPECT_EQ(text, "again");
}

} // namespace

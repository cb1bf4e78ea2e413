#include "engine/io/TempContent.h"

#include "engine/anim/ArmatureRegistry.h"
#include "engine/io/BitmapFont.h"
#include "engine/io/MissingFiles.h"

#include <functional>

namespace
{

using eng::ErrorReport;
using eng::FileSystem;
using eng::MissingFiles;

class MissingFilesTest : public ContentTest
{
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        eng::ContentMode::SetLenient(false);
        ErrorReport::SetEcho(false);
    }
};

// A miss is not looked up again, but every ask still fails as a miss and counts as one; each
// change of what the file system can find lets the file be found.
TEST_F(MissingFilesTest, AMissIsRememberedUntilTheFileSystemChanges)
{
    struct Case
    {
        const char* what;
        std::function<void(const std::string& dir)> change;
    };
    const Case cases[] = {
        {"a search path added", [](const std::string&) { FileSystem::Get().AddSearchPath("late"); }},
        {"the search paths set", [](const std::string&) { FileSystem::Get().SetSearchPaths({"late"}); }},
        {"the root set", [](const std::string& dir) { FileSystem::Get().SetContentRoot(dir + "/late"); }},
        {"a reset",
         [](const std::string& dir)
         {
             FileSystem::Get().Reset();
             FileSystem::Get().AddSearchPath(dir + "/late");
         }},
        {"a file written",
         [](const std::string& dir) { (void)FileSystem::Get().WriteFile(dir + "/unrelated.txt", "x"); }},
    };
    for (const Case& c : cases)
    {
        FileSystem::Get().Reset();
        FileSystem::Get().SetContentRoot(Dir());
        const std::string name = std::string("n") + std::to_string(&c - cases) + ".txt";
        MissingFiles missing;
        std::string out = "stale";
        const unsigned long before = ErrorReport::Count();
        EXPECT_FALSE(missing.Read(name, out)) << c.what;
        // Behind the file system's back: the remembered miss stands.
        Write("late/" + name, "found");
        Write(name, "found");
        EXPECT_FALSE(missing.Read(name, out)) << c.what;
        EXPECT_EQ(out, "") << c.what;
        EXPECT_EQ(ErrorReport::Count(), before + 2) << c.what << ": each miss counts";
        c.change(Dir());
        EXPECT_TRUE(missing.Read(name, out)) << c.what;
        EXPECT_EQ(out, "found") << c.what;
    }
}

// The caches that read through it forget their misses with the rest of what they hold.
TEST_F(MissingFilesTest, TheCachesForgetTheirMissesWhenCleared)
{
    EXPECT_FALSE(eng::ArmatureRegistry::Get().AddFile("late.ExportJson"));
    EXPECT_EQ(eng::FontCache::Get().Find("late.fnt"), nullptr);
    Write("late.ExportJson", "{\"movements\": [{\"name\": \"a\", \"duration\": 10}]}");
    Write("late.fnt", "info face=\"x\" size=20\ncommon lineHeight=24 base=18 pages=1\n"
                      "page id=0 file=\"late.png\"\nchars count=0\n");
    eng::Director::Get().Reset();
    EXPECT_TRUE(eng::ArmatureRegistry::Get().AddFile("late.ExportJson"));
    EXPECT_NE(eng::FontCache::Get().Find("late.fnt"), nullptr);
}

} // namespace

/*
 * Checks how names are resolved against the root and the search paths, what a failed read leaves
 * in its output, and how a write replaces a file. The tests build small folder trees on disk and
 * compare what FileSystem returns with what was put there.
 */
#include "engine/io/TempContent.h"

#include <filesystem>

namespace
{

using eng::FileSystem;

class FileSystemTest : public ContentTest
{
protected:
    FileSystem& Files() { return FileSystem::Get(); }

    // Reads straight from disk, so the result of WriteFile is checked without going through
    // ReadFile.
    std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(FileSystemTest, RootComesFirstThenSearchPathsInTheOrderAdded)
{
    Write("res/a.txt", "res");
    Write("UI/a.txt", "ui");
    Write("UI/b.txt", "only ui");
    Files().SetSearchPaths({"res", "UI"});

    std::string text;
    ASSERT_TRUE(Files().ReadFile("a.txt", text));
    EXPECT_EQ(text, "res");
    ASSERT_TRUE(Files().ReadFile("b.txt", text));
    EXPECT_EQ(text, "only ui");

    // The same name was found under "res" a moment ago, so a file that appears later in the root
    // must still win.
    Write("a.txt", "root");
    ASSERT_TRUE(Files().ReadFile("a.txt", text));
    EXPECT_EQ(text, "root");

    // A sub-folder in the name is looked up under every path.
    Write("UI/Font/x.fnt", "font");
    EXPECT_EQ(Files().FullPath("Font/x.fnt"), Dir() + "/UI/Font/x.fnt");
}

TEST_F(FileSystemTest, AbsoluteNamesBypassTheSearchPaths)
{
    std::string path = Write("deep/abs.txt", "abs");
    Files().SetSearchPaths({"res"});
    EXPECT_EQ(Files().FullPath(path), path);
    // An absolute name with no file behind it gives an empty path.
    EXPECT_EQ(Files().FullPath(Dir() + "/deep/none.txt"), "");
    // Absolute search paths are used as given.
    Files().Reset();
    Files().AddSearchPath(Dir() + "/deep");
    EXPECT_EQ(Files().FullPath("abs.txt"), path);
}

TEST_F(FileSystemTest, MissingFilesFailAndEmptyFilesSucceed)
{
    // Filled beforehand to show that a failed read clears the output.
    std::string text = "stale";
    EXPECT_FALSE(Files().Exists("none.txt"));
    EXPECT_FALSE(Files().ReadFile("none.txt", text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(Files().ReadFile("", text));

    // A folder of that name is not a file.
    std::filesystem::create_directories(m_dir / "folder");
    EXPECT_FALSE(Files().Exists("folder"));

    Write("empty.txt", "");
    text = "stale";
    EXPECT_TRUE(Files().ReadFile("empty.txt", text));
    EXPECT_EQ(text, "");
}

TEST_F(FileSystemTest, WriteReplacesTheFileAndLeavesNoTemporaryBehind)
{
    Files().SetWritableDir(Dir() + "/save");
    // The folder is given without a closing slash and comes back with one; it is also created if
    // absent.
    EXPECT_EQ(Files().GetWritableDir(), Dir() + "/save/");
    ASSERT_TRUE(std::filesystem::is_directory(m_dir / "save"));

    // The length is spelled out because the text holds a zero byte: 5 + 1 + 4 = 10 bytes. The next
    // write is shorter, so any leftover tail would show.
    ASSERT_TRUE(Files().WriteFile("PlayerData.db", std::string("first\0long", 10)));
    ASSERT_TRUE(Files().WriteFile("PlayerData.db", "second"));
    EXPECT_EQ(Read(Dir() + "/save/PlayerData.db"), "second");

    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir / "save"))
    {
        EXPECT_EQ(entry.path().filename(), "PlayerData.db");
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(FileSystemTest, FailedWriteKeepsTheOldFile)
{
    std::string path = Write("keep.db", "old");
    // The temporary name is taken by a folder, so the new bytes cannot be written.
    std::filesystem::create_directories(path + ".tmp");
    std::string reason;
    EXPECT_FALSE(Files().WriteFile(path, "new", &reason));
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(reason, "cannot create " + path + ".tmp: Is a directory");

    EXPECT_FALSE(Files().WriteFile(Dir() + "/no/such/folder/x.db", "new"));
    // A write that fails for want of the folder must not leave its temporary file either.
    EXPECT_FALSE(std::filesystem::exists(Dir() + "/no/such/folder/x.db.tmp"));
    EXPECT_FALSE(Files().WriteFile("", "new"));
}

} // namespace

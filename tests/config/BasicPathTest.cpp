/*
 * Checks how basic_path splits a path, replaces an extension and finds a file through the search
 * paths. The first two tests compare plain strings, while the last uses the content directory
 * fixture because it needs a file to find.
 */
#include "config/basic_path.h"

#include "ContentDirFixture.h"

#include <gtest/gtest.h>

namespace
{

TEST(BasicPathTest, PartsOfAPath)
{
    struct Case
    {
        const char* text;
        const char* path;
        const char* name;
        const char* ext;
    };
    // Backslashes become forward slashes, and only a dot after the last slash starts an extension,
    // so dir.v2/file has none.
    const Case cases[] = {
        {"a\\b\\c.csv", "a/b/c.csv", "c.csv", "csv"},
        {"config.ini", "config.ini", "config.ini", "ini"},
        {"noext", "noext", "noext", ""},
        {"dir.v2/file", "dir.v2/file", "file", ""},
        {"a/b/", "a/b/", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases)
    {
        basic_path<char> p(c.text);
        EXPECT_EQ(p.string(), c.path) << c.text;
        EXPECT_EQ(p.getFileName(), c.name) << c.text;
        EXPECT_EQ(p.getFileExt(), c.ext) << c.text;
    }
    EXPECT_TRUE(basic_path<char>(static_cast<const char*>(nullptr)).empty());
}

TEST(BasicPathTest, SetFileExtReplacesTheWholeExtension)
{
    struct Case
    {
        const char* text;
        const char* ext;
        const char* result; // also the path afterwards, unless empty
    };
    // The lengths need not match: a.json shrinks to a.cse and a.c grows to it.
    const Case cases[] = {
        {"config.ini", "ine", "config.ine"}, {"scp/Fight.csv", "cse", "scp/Fight.cse"},
        {"a.json", "cse", "a.cse"},          {"a.c", "cse", "a.cse"},
        {"dir.v2/noext", "cse", ""},
    };
    for (const auto& c : cases)
    {
        basic_path<char> p(c.text);
        EXPECT_EQ(p.setFileExt(c.ext), c.result) << c.text;
        // An empty result means there was no extension to replace, and the path must then be
        // unchanged.
        EXPECT_EQ(p.string(), *c.result ? c.result : c.text) << c.text;
    }
}

using BasicPathFullTest = ContentDirTest;

TEST_F(BasicPathFullTest, FullPathGoesThroughTheSearchPathsUnlessRootedOrAssets)
{
    // Stored under scp but asked for by its bare name, so the search paths have to supply the
    // folder.
    PutContent("scp/T.csv", "x");
    EXPECT_EQ(basic_path<char>("T.csv").getFullPath().string(), ContentPath("scp/T.csv"));
    EXPECT_EQ(basic_path<char>("/no/such/T.csv").getFullPath().string(), "/no/such/T.csv");
    EXPECT_EQ(basic_path<char>("assets/T.csv").getFullPath().string(), "assets/T.csv");
    // Not found anywhere: unchanged, so opening it fails later.
    EXPECT_EQ(basic_path<char>("Missing.csv").getFullPath().string(), "Missing.csv");
}

} // namespace

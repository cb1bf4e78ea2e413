/*
 * Gives config tests a disposable content tree on disk and points the process-wide eng::FileSystem
 * at it. SetUp creates the directory and configures the file system, the test writes files below
 * the content root for the loaders to find, and TearDown resets the shared state before deleting
 * the tree.
 */
#pragma once

#include "engine/io/ErrorReport.h"
#include "engine/io/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The data-file cipher written out independently of the code under test.
inline std::string Encipher(const std::string& plain, const std::string& key = "Kq8vR!m2Zt")
{
    std::string out = "%$@3^";
    // The key repeats along the text: with the ten-character default, byte 10 is combined with
    // key[0] again. The marker in front stays unenciphered.
    for (std::size_t i = 0; i < plain.size(); ++i)
        out += static_cast<char>(plain[i] ^ key[i % key.size()]);
    return out;
}

// A fresh temporary content root (with the search path "scp") and writable directory per test.
class ContentDirTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/sn_config_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        std::filesystem::create_directories(m_dir + "/content/scp");
        auto& files = eng::FileSystem::Get();
        files.Reset();
        files.SetContentRoot(m_dir + "/content");
        files.AddSearchPath("scp");
        files.SetWritableDir(m_dir + "/save");
        eng::ErrorReport::Reset();
    }

    void TearDown() override
    {
        eng::ErrorReport::Reset();
        eng::FileSystem::Get().Reset();
        // The error_code overload does not throw on a file system error, so a failed cleanup does
        // not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Writes bytes under the content root, e.g. "scp/Table.csv".
    void PutContent(const std::string& name, const std::string& bytes) const
    {
        Put(ContentPath(name), bytes);
    }

    std::string ContentPath(const std::string& name) const { return m_dir + "/content/" + name; }
    std::string SavePath(const std::string& name) const { return m_dir + "/save/" + name; }

    static void Put(const std::string& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    static std::string Slurp(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::string m_dir;
};

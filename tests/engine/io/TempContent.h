#pragma once

#include "common/EngineFixture.h"
#include "engine/io/FileSystem.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// An engine test with a content folder of its own: files written by the test, found through
// the file system with that folder as the content root.
class ContentTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        static int counter = 0;
        m_dir = std::filesystem::temp_directory_path() /
                ("sn_io_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        eng::FileSystem::Get().Reset();
        eng::FileSystem::Get().SetContentRoot(m_dir.string());
    }
    void TearDown() override
    {
        eng::FileSystem::Get().Reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
        EngineTest::TearDown();
    }

    // Writes `name` (sub-folders are made) under the content folder; returns its full path.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        std::filesystem::path path = m_dir / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::string Dir() const { return m_dir.string(); }

    // The first 24 bytes of a PNG: signature and the start of its IHDR chunk.
    static std::string PngHeader(uint32_t width, uint32_t height)
    {
        std::string s("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
        for (uint32_t v : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8)
                s.push_back(static_cast<char>((v >> shift) & 0xFF));
        return s;
    }

    std::filesystem::path m_dir;
};

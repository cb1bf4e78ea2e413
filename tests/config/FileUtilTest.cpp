/*
 * Checks the byte buffer of CFileUtil, its keyed XOR cipher, and the reading and writing of plain
 * and enciphered files. Encrypt, Decode and GetBuffer share one convention: the length argument
 * goes in as the capacity of the output and comes back as the number of bytes written. The file
 * tests run in the ContentDirTest directory and take Encipher as the measure for what must be on
 * disk. CFileSaveUtil is checked last, with the same buffer calls but tied to the writable
 * directory.
 */
#include "config/CDataKey.h"
#include "config/CFileSaveUtil.h"
#include "config/CFileUtil.h"

#include "ContentDirFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Copies by length, so zero bytes inside the buffer survive. A null buffer comes back as an empty
// string, so the two cannot be told apart here.
std::string Buffer(CFileUtil& file)
{
    const char* data = file.GetBufferData();
    return data == nullptr ? std::string()
                           : std::string(data, static_cast<std::size_t>(file.GetBufferLength()));
}

TEST(FileUtilCipherTest, ElevenBytesWrapTheKeyAfterTen)
{
    CFileUtil file;
    const std::string plain = "ABCDEFGHIJK";
    char out[32];
    int outLength = sizeof(out);
    ASSERT_TRUE(file.Encrypt(plain.data(), 11, out, outLength));
    // Five marker bytes and the 11 enciphered ones.
    ASSERT_EQ(outLength, 16);
    const std::string bytes(out, 16);
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x25\x24\x40\x33\x5E"));
    EXPECT_EQ(bytes[5], 'A' ^ 'K');
    // Index 14 is 5 + 9: the tenth plain byte meets the last of the ten key characters.
    EXPECT_EQ(bytes[14], 'J' ^ 't');
    EXPECT_EQ(bytes[15], 0) << "the 11th byte uses key position 0 again ('K' ^ 'K')";
    EXPECT_EQ(bytes, Encipher(plain));

    char back[16];
    int backLength = sizeof(back);
    // Decode takes the text with its marker and gives back only the 11 plain bytes.
    ASSERT_TRUE(file.Decode(out, outLength, back, backLength));
    EXPECT_EQ(std::string(back, static_cast<std::size_t>(backLength)), plain);
}

// Long buffers are enciphered a word at a time: lengths around the word and key periods, and
// keys short, odd and too long for the word path, all give the byte-by-byte cipher.
TEST(FileUtilCipherTest, LongBuffersMatchTheByteByByteCipher)
{
    const std::string longKey(70, 'q');
    for (const char* key : {"Kq8vR!m2Zt", "k", "0123456789abcdefghijk", longKey.c_str()})
    {
        const std::size_t keyLength = std::string(key).size();
        // 80 bytes are eight full rounds of the ten-character key, so 79 and 81 stop one byte
        // short of a round and one past it.
        for (int length : {7, 79, 80, 81, 1001, 14344})
        {
            std::string plain(static_cast<std::size_t>(length), '\0');
            std::string expected = "%$@3^";
            for (std::size_t i = 0; i < plain.size(); ++i)
            {
                // 37 is odd, so the pattern runs through all 256 byte values before it repeats,
                // zero bytes included.
                plain[i] = static_cast<char>(i * 37 + 11);
                expected += static_cast<char>(plain[i] ^ key[i % keyLength]);
            }
            CFileUtil file(key);
            // Exactly as large as needed, so a capacity equal to the result must be accepted.
            std::string out(plain.size() + 5, '\0');
            int outLength = static_cast<int>(out.size());
            ASSERT_TRUE(file.Encrypt(plain.data(), length, out.data(), outLength));
            EXPECT_EQ(out, expected) << keyLength << "-byte key, " << length << " bytes";
            std::string back(plain.size(), '\0');
            int backLength = length;
            ASSERT_TRUE(file.Decode(out.data(), outLength, back.data(), backLength));
            EXPECT_EQ(back, plain) << keyLength << "-byte key, " << length << " bytes";
        }
    }
}

TEST(FileUtilCipherTest, BadArgumentsFailAndLeaveTheOutputAlone)
{
    CFileUtil file;
    const char in[8] = {'%', '$', '@', '3', '^', 'a', 'b', 'c'};
    char out[16] = {};
    struct Case
    {
        const char* what;
        bool encrypt;
        const char* in;
        int length;
        char* out;
        int capacity;
    };
    // The two size cases miss by one byte: enciphering 3 bytes needs 3 + 5 = 8 and gets 7,
    // deciphering 8 bytes needs 8 - 5 = 3 and gets 2.
    const Case cases[] = {
        {"null input", true, nullptr, 3, out, 16},         {"null output", true, in, 3, nullptr, 16},
        {"nothing to encipher", true, in, 0, out, 16},     {"output too small", true, in, 3, out, 7},
        {"marker alone", false, in, 5, out, 16},           {"shorter than the marker", false, in, 4, out, 16},
        {"decode output too small", false, in, 8, out, 2}, {"decode null input", false, nullptr, 8, out, 16},
    };
    for (const auto& c : cases)
    {
        // A copy, because the call may write to it; afterwards it must still equal the capacity
        // passed in.
        int capacity = c.capacity;
        bool ok = c.encrypt ? file.Encrypt(c.in, c.length, c.out, capacity)
                            : file.Decode(c.in, c.length, c.out, capacity);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(capacity, c.capacity) << c.what;
    }
    EXPECT_EQ(out[0], 0);
}

TEST(FileUtilCipherTest, KeyComesFromTheEnvironmentWhenSet)
{
    EXPECT_STREQ(CDataKey::Get(), "Kq8vR!m2Zt");
    ASSERT_EQ(setenv("SWEETNINE_DATA_KEY", "abc", 1), 0);
    {
        // Made after the variable is set, so this object works with the key "abc".
        CFileUtil file;
        char out[16];
        int outLength = sizeof(out);
        ASSERT_TRUE(file.Encrypt("abcd", 4, out, outLength));
        // The first three letters cancel against the key; the fourth meets 'a' again, and 'd' ^
        // 'a' is 5. The length is given because the expected text starts with zero bytes.
        EXPECT_EQ(std::string(out + 5, 4), std::string("\0\0\0\x05", 4));
    }
    ASSERT_EQ(setenv("SWEETNINE_DATA_KEY", "", 1), 0);
    EXPECT_STREQ(CDataKey::Get(), "Kq8vR!m2Zt") << "an empty value keeps the default";
    // The environment belongs to the whole process, so it is put back for the tests that follow.
    unsetenv("SWEETNINE_DATA_KEY");
    EXPECT_STREQ(CDataKey::Get(), CDataKey::GetDefault());
}

TEST(FileUtilBufferTest, SetAndGetCopyTheBytes)
{
    CFileUtil file;
    char out[8] = {};
    int capacity = sizeof(out);
    EXPECT_FALSE(file.GetBuffer(out, capacity)) << "no buffer yet";
    // Null data or a length of 0 is ignored, so there is still no buffer after these two calls.
    file.SetBuffer(nullptr, 3);
    file.SetBuffer("abc", 0);
    EXPECT_EQ(file.GetBufferLength(), 0);

    file.SetBuffer("a\0c", 3);
    EXPECT_EQ(Buffer(file), std::string("a\0c", 3));
    capacity = 2;
    EXPECT_FALSE(file.GetBuffer(out, capacity));
    EXPECT_EQ(capacity, 2);
    EXPECT_FALSE(file.GetBuffer(nullptr, capacity));
    capacity = sizeof(out);
    ASSERT_TRUE(file.GetBuffer(out, capacity));
    EXPECT_EQ(capacity, 3);
    EXPECT_EQ(std::string(out, 3), std::string("a\0c", 3));

    // IsEncrypt judges by the bytes in the buffer: all five marker bytes must be there, four of
    // them are not enough.
    file.SetBuffer("%$@3^x", 6);
    EXPECT_TRUE(file.IsEncrypt());
    file.SetBuffer("%$@3x", 5);
    EXPECT_FALSE(file.IsEncrypt());
    file.Clear();
    EXPECT_EQ(file.GetBufferLength(), 0);
    EXPECT_EQ(file.GetBufferData(), nullptr);
}

using FileUtilTest = ContentDirTest;

TEST_F(FileUtilTest, PlainAndEncipheredFilesReadAsTheSameBytes)
{
    // The length is spelled out because of the zero byte in the middle: 9 for the first line, 3
    // odd bytes and 4 for "tail" make 16.
    const std::string plain("id,name\r\n\x01\xff\0tail", 16);
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    // A file with only four marker bytes is plain text and comes back whole, and an empty file is
    // read with success.
    const Case cases[] = {
        {"plain.csv", plain, plain},
        {"ciphered.csv", Encipher(plain), plain},
        {"fourmarkerbytes.csv", "%$@3" + plain, "%$@3" + plain},
        {"empty.csv", "", ""},
    };
    for (const auto& c : cases)
    {
        PutContent(std::string("scp/") + c.name, c.bytes);
        CFileUtil file;
        // The bare name is found through the search path "scp" that the fixture sets.
        ASSERT_TRUE(file.ReadFile(c.name)) << c.name;
        EXPECT_EQ(Buffer(file), c.expected) << c.name;
        EXPECT_FALSE(file.IsEncrypt()) << c.name;
    }
}

TEST_F(FileUtilTest, FailedReadsKeepTheOldBuffer)
{
    PutContent("scp/marker.db", "%$@3^");
    CFileUtil file;
    file.SetBuffer("old", 3);
    EXPECT_FALSE(file.ReadFile("missing.csv"));
    EXPECT_FALSE(file.ReadFile("marker.db")) << "a marker without data cannot be read";
    EXPECT_FALSE(file.ReadFile(""));
    EXPECT_EQ(Buffer(file), "old");
}

TEST_F(FileUtilTest, WriteFileEnciphersOnRequest)
{
    CFileUtil file;
    EXPECT_FALSE(file.WriteFile(SavePath("none.db"), true)) << "no buffer";
    file.SetBuffer("hello", 5);
    EXPECT_FALSE(file.WriteFile("", true));

    ASSERT_TRUE(file.WriteFile(SavePath("plain.db"), false));
    EXPECT_EQ(Slurp(SavePath("plain.db")), "hello");
    ASSERT_TRUE(file.WriteFile(SavePath("secret.db"), true));
    EXPECT_EQ(Slurp(SavePath("secret.db")), Encipher("hello"));

    CFileUtil back;
    ASSERT_TRUE(back.ReadFile(SavePath("secret.db")));
    EXPECT_EQ(Buffer(back), "hello");
    // A directory that does not exist makes the write fail.
    EXPECT_FALSE(file.WriteFile(m_dir + "/no/such/dir/x.db", false));
}

TEST_F(FileUtilTest, SaveUtilWorksInTheWritableDirByFileName)
{
    PutContent("scp/PlayerData.db", "content copy");
    CFileSaveUtil save;
    EXPECT_FALSE(save.IsExsit("PlayerData.db")) << "the content root is not the writable dir";
    EXPECT_FALSE(save.ReadFile("PlayerData.db"));

    save.SetBuffer("record", 6);
    // Everything up to the last slash or backslash is cut off, so the file lands directly in the
    // writable directory.
    ASSERT_TRUE(save.WriteFile("some\\folder/PlayerData.db", true));
    EXPECT_EQ(Slurp(SavePath("PlayerData.db")), Encipher("record"));
    EXPECT_TRUE(save.IsExsit("elsewhere/PlayerData.db"));

    CFileSaveUtil load;
    ASSERT_TRUE(load.ReadFile("PlayerData.db"));
    EXPECT_EQ(Buffer(load), "record");

    // Without a writable directory the save file is neither found nor written.
    eng::FileSystem::Get().SetWritableDir("");
    EXPECT_FALSE(load.IsExsit("PlayerData.db"));
    EXPECT_FALSE(load.WriteFile("PlayerData.db", true));
}

} // namespace

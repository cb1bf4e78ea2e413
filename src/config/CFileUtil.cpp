/*
 * Keeps a whole file in memory and applies a repeating-key XOR to content that carries a marker.
 * ReadFile passes the bytes to ReadMemory, which deciphers or copies them into a new block before
 * TakeBuffer swaps it in, so a failed read keeps the old content. WriteFile goes the other way,
 * through Encrypt when asked. Buffer and length change together: no buffer means length 0.
 */
#include "config/CFileUtil.h"

#include "config/CDataKey.h"
#include "engine/io/FileSystem.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{

constexpr char kMarker[CFileUtil::kMarkerLength] = {'%', '$', '@', '3', '^'};

// out[j] = in[j] ^ key[j % keyLength]. The key repeated eight times is a whole number of
// 8-byte words, so the bulk goes a word at a time; a saved player is 14 KB of this each way.
void XorWithKey(const char* in, char* out, std::size_t n, const char* key, std::size_t keyLength)
{
    constexpr std::size_t kMaxWordKey = 64;
    std::size_t j = 0;
    // The stream array holds keys of up to 64 bytes, and the input must fill at least one period.
    // Anything else goes through the byte loop alone.
    if (keyLength <= kMaxWordKey && n >= 8 * keyLength)
    {
        unsigned char stream[8 * kMaxWordKey];
        const std::size_t period = 8 * keyLength;
        for (std::size_t i = 0; i < period; ++i)
            stream[i] = static_cast<unsigned char>(key[i % keyLength]);
        // A 10-byte key has a period of 80 bytes, so k runs 0, 8 up to 72 and wraps to 0. For 83
        // input bytes this loop handles 80 and leaves three.
        for (std::size_t k = 0; j + 8 <= n; j += 8)
        {
            std::uint64_t word;
            std::uint64_t mask;
            // Copying through memcpy allows unaligned input and output. XOR works on each byte
            // separately, so the machine's byte order does not affect the result.
            std::memcpy(&word, in + j, 8);
            std::memcpy(&mask, stream + k, 8);
            word ^= mask;
            std::memcpy(out + j, &word, 8);
            k = k + 8 == period ? 0 : k + 8;
        }
    }
    // j carries on from the word loop, so the key position stays in step; when that loop was
    // skipped, this one handles the whole input.
    for (; j < n; ++j)
        out[j] = static_cast<char>(in[j] ^ key[j % keyLength]);
}

} // namespace

CFileUtil::CFileUtil() : m_key(CDataKey::Get()) {}

CFileUtil::CFileUtil(const char* key) : m_key(key) {}

void CFileUtil::Clear()
{
    m_buffer.reset();
    m_length = 0;
}

bool CFileUtil::HasMarker(const char* data, int length)
{
    return data != nullptr && length >= kMarkerLength && std::memcmp(data, kMarker, kMarkerLength) == 0;
}

void CFileUtil::TakeBuffer(std::unique_ptr<char[]> data, int length)
{
    if (data == nullptr || length <= 0)
    {
        Clear();
        return;
    }
    m_buffer = std::move(data);
    m_length = length;
}

bool CFileUtil::ReadFile(basic_path<char> path)
{
    if (path.empty())
        return false;
    auto& files = eng::FileSystem::Get();
    if (!files.Exists(path.string()))
        return false;
    std::string bytes;
    if (!files.ReadFile(path.string(), bytes))
        return false;
    // Room for the text readers' CR LF NUL.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX - 8))
        return false;
    return ReadMemory(bytes.data(), static_cast<int>(bytes.size()));
}

bool CFileUtil::ReadMemory(const char* data, int length)
{
    // Null with length 0 is accepted as an empty file: it clears the buffer and succeeds.
    if (length < 0 || (data == nullptr && length > 0))
        return false;
    if (length == 0)
    {
        Clear();
        return true;
    }
    if (HasMarker(data, length))
    {
        // A marker alone gives a plain length of 0; one byte is still allocated, and Decode then
        // refuses the input, leaving the old buffer in place.
        int plainLength = length - kMarkerLength;
        std::unique_ptr<char[]> plain(new char[plainLength > 0 ? plainLength : 1]);
        if (!Decode(data, length, plain.get(), plainLength))
            return false;
        TakeBuffer(std::move(plain), plainLength);
        return true;
    }
    std::unique_ptr<char[]> copy(new char[length]);
    std::memcpy(copy.get(), data, static_cast<std::size_t>(length));
    TakeBuffer(std::move(copy), length);
    return true;
}

bool CFileUtil::WriteFile(basic_path<char> path, bool encrypt)
{
    if (path.empty() || m_buffer == nullptr || m_length <= 0)
        return false;
    std::string bytes;
    if (encrypt)
    {
        // Checked before the addition below, which could otherwise overflow an int. A buffer of
        // 100 bytes needs 105 in the file.
        if (m_length > INT_MAX - kMarkerLength)
            return false;
        int outLength = m_length + kMarkerLength;
        bytes.resize(static_cast<std::size_t>(outLength));
        if (!Encrypt(m_buffer.get(), m_length, bytes.data(), outLength))
            return false;
    }
    else
    {
        bytes.assign(m_buffer.get(), static_cast<std::size_t>(m_length));
    }
    return eng::FileSystem::Get().WriteFile(path.string(), bytes);
}

void CFileUtil::SetBuffer(const char* data, int length)
{
    if (data == nullptr || length <= 0)
        return;
    // The copy is complete before the old buffer is released, so data may point into the current
    // buffer.
    std::unique_ptr<char[]> copy(new char[length]);
    std::memcpy(copy.get(), data, static_cast<std::size_t>(length));
    TakeBuffer(std::move(copy), length);
}

bool CFileUtil::GetBuffer(char* out, int& capacity)
{
    if (out == nullptr || m_buffer == nullptr || capacity < m_length)
        return false;
    std::memcpy(out, m_buffer.get(), static_cast<std::size_t>(m_length));
    capacity = m_length;
    return true;
}

int CFileUtil::GetBufferLength() const
{
    return m_length;
}

// Tests the bytes held now, not the file they came from: ReadMemory strips the marker when it
// deciphers.
bool CFileUtil::IsEncrypt() const
{
    return HasMarker(m_buffer.get(), m_length);
}

bool CFileUtil::Encrypt(const char* in, int length, char* out, int& outLength)
{
    // The key ends at its first NUL. An empty key is refused because XorWithKey takes remainders
    // by its length, which would divide by zero.
    std::size_t keyLength = m_key != nullptr ? std::strlen(m_key) : 0;
    if (in == nullptr || out == nullptr || length <= 0 || keyLength == 0 ||
        length > INT_MAX - kMarkerLength || outLength < length + kMarkerLength)
        return false;
    std::memcpy(out, kMarker, kMarkerLength);
    XorWithKey(in, out + kMarkerLength, static_cast<std::size_t>(length), m_key, keyLength);
    outLength = length + kMarkerLength;
    return true;
}

bool CFileUtil::Decode(const char* in, int length, char* out, int& outLength)
{
    std::size_t keyLength = m_key != nullptr ? std::strlen(m_key) : 0;
    if (in == nullptr || out == nullptr || length < kMarkerLength + 1 || keyLength == 0 ||
        outLength < length - kMarkerLength)
        return false;
    // The leading bytes are skipped without being compared here; ReadMemory has already tested for
    // the marker before it calls.
    int plainLength = length - kMarkerLength;
    XorWithKey(in + kMarkerLength, out, static_cast<std::size_t>(plainLength), m_key, keyLength);
    outLength = plainLength;
    return true;
}

void CFileUtil::PrepareText()
{
    static constexpr unsigned char kBom[3] = {0xEF, 0xBB, 0xBF};
    const char* data = m_buffer.get();
    int start = 0;
    if (data != nullptr && m_length >= 3 && std::memcmp(data, kBom, 3) == 0)
        start = 3;
    // A byte order mark followed by "a" has length 4, so one text byte remains and the new buffer
    // holds 4 bytes. An empty buffer becomes just the three terminator bytes. Each call appends
    // another terminator, so call it once per load.
    int textLength = m_length - start;
    std::unique_ptr<char[]> text(new char[textLength + 3]);
    if (textLength > 0)
        std::memcpy(text.get(), data + start, static_cast<std::size_t>(textLength));
    text[textLength] = '\r';
    text[textLength + 1] = '\n';
    text[textLength + 2] = '\0';
    TakeBuffer(std::move(text), textLength + 3);
}

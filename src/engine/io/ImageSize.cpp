/*
 * Finds the width and height of a PNG or JPEG by looking at header bytes only. A PNG has them at a
 * fixed place, while a JPEG is walked segment by segment until a frame header turns up.
 * ReadImageSize tries PNG first and then JPEG; both helpers write the outputs only after their
 * last check, so a failed try changes nothing.
 */
#include "engine/io/ImageSize.h"

#include <cstdint>
#include <cstring>

namespace eng
{

namespace
{

uint32_t Be32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

unsigned Be16(const unsigned char* p)
{
    return (unsigned(p[0]) << 8) | unsigned(p[1]);
}

bool PngSize(const unsigned char* s, size_t n, int& width, int& height)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the signature (8), the chunk length (4), "IHDR" (4), the width (4) and the
    // height (4), so both reads below stay inside the data.
    if (n < 24 || std::memcmp(s, kSignature, 8) != 0 || std::memcmp(s + 12, "IHDR", 4) != 0)
        return false;
    uint32_t w = Be32(s + 16);
    uint32_t h = Be32(s + 20);
    // The format allows 1 .. 2^31 - 1.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool IsFrameHeader(unsigned char marker)
{
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool JpegSize(const unsigned char* s, size_t n, int& width, int& height)
{
    if (n < 4 || s[0] != 0xFF || s[1] != 0xD8)
        return false;
    size_t i = 2;
    while (i < n)
    {
        if (s[i] != 0xFF)
            return false;
        while (i < n && s[i] == 0xFF) // fill bytes
            ++i;
        if (i >= n)
            return false;
        unsigned char marker = s[i++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue; // stand-alone markers carry no length
        if (marker == 0xD9 || marker == 0xDA)
            return false; // image end or scan data before any frame header
        if (i + 2 > n)
            return false;
        // The length counts its own two bytes but not the marker, so adding it to i lands on the
        // next marker. A value below 2 could not even cover the length field.
        unsigned length = Be16(s + i);
        if (length < 2 || i + length > n)
            return false;
        if (IsFrameHeader(marker))
        {
            // The length (2), sample precision (1), height (2) and width (2) make 7 bytes. Since
            // the whole segment was already found to fit, the reads at i + 3 and i + 5 are in
            // range.
            if (length < 7)
                return false;
            unsigned h = Be16(s + i + 3);
            unsigned w = Be16(s + i + 5);
            if (w == 0 || h == 0) // a height given later in the scan is not supported
                return false;
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            return true;
        }
        i += length;
    }
    return false;
}

} // namespace

bool ReadImageSize(const std::string& bytes, int& width, int& height)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    return PngSize(s, bytes.size(), width, height) || JpegSize(s, bytes.size(), width, height);
}

} // namespace eng

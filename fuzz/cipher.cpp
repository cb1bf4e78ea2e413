// The data-file cipher alone: any bytes read as a data file, and whatever is read, written
// enciphered and read again, must come back unchanged.
#include "config/CFileUtil.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // CFileUtil takes int lengths, so larger inputs are skipped before the casts.
    if (size > static_cast<size_t>(INT_MAX / 2))
        return 0;
    CFileUtil file;
    if (!file.ReadMemory(reinterpret_cast<const char*>(data), static_cast<int>(size)))
        return 0;
    const int length = file.GetBufferLength();
    if (length <= 0)
        return 0;
    std::vector<char> plain(static_cast<size_t>(length));
    // Passed in as the capacity and read back as the number of bytes given, which must equal the
    // reported length.
    int room = length;
    if (!file.GetBuffer(plain.data(), room) || room != length)
        std::abort();
    // The enciphered form needs room for the marker on top of the plain bytes.
    std::vector<char> sealed(static_cast<size_t>(length) + CFileUtil::kMarkerLength);
    int sealedLength = static_cast<int>(sealed.size());
    if (!file.Encrypt(plain.data(), length, sealed.data(), sealedLength))
        std::abort();
    CFileUtil again;
    if (!again.ReadMemory(sealed.data(), sealedLength) || again.GetBufferLength() != length)
        std::abort();
    std::vector<char> back(static_cast<size_t>(length));
    // Set again because GetBuffer takes it by reference and may have changed it.
    room = length;
    // The lengths were found equal above, so comparing plain.size() bytes covers both buffers
    // whole.
    if (!again.GetBuffer(back.data(), room) || std::memcmp(back.data(), plain.data(), plain.size()) != 0)
        std::abort();
    return 0;
}

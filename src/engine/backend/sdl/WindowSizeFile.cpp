/*
 * Reads and writes the window size as text, with the same limits in both directions so that a
 * written size reads back. Reading tells a file that is absent from one that cannot be used, and
 * sets `out` only on success. Writing refuses a size out of range before touching the file.
 */
#include "engine/backend/sdl/WindowSizeFile.h"

#include "engine/io/FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng
{

namespace
{

constexpr long kSmallest = 100;
constexpr long kLargest = 16384;

bool ParseSide(const std::string& line, const char* key, long& out)
{
    std::string prefix = std::string(key) + "=";
    if (line.compare(0, prefix.size(), prefix) != 0)
        return false;
    const char* digits = line.c_str() + prefix.size();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old error would reject a good
    // number.
    errno = 0;
    long value = std::strtol(digits, &end, 10);
    if (end == digits || *end != '\0' || errno != 0 || value < kSmallest || value > kLargest)
        return false;
    out = value;
    return true;
}

} // namespace

StoredSize ReadWindowSizeFile(const std::string& path, Size& out)
{
    std::error_code error;
    // If the check itself fails, the file is not reported missing; opening it decides.
    if (!std::filesystem::exists(path, error) && !error)
        return StoredSize::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return StoredSize::Damaged;
    std::string width, height, rest;
    if (!std::getline(in, width) || !std::getline(in, height))
        return StoredSize::Damaged;
    // Binary mode can leave a carriage return from CRLF line ends, and ParseSide allows nothing
    // after the digits.
    if (!width.empty() && width.back() == '\r')
        width.pop_back();
    if (!height.empty() && height.back() == '\r')
        height.pop_back();
    long w = 0, h = 0;
    if (!ParseSide(width, "width", w) || !ParseSide(height, "height", h) || (std::getline(in, rest) && !rest.empty()))
        return StoredSize::Damaged;
    out = Size(static_cast<float>(w), static_cast<float>(h));
    return StoredSize::Read;
}

bool WriteWindowSizeFile(const std::string& path, Size size)
{
    // The fraction is cut before the check: 99.9 becomes 99 and is refused.
    long w = static_cast<long>(size.width), h = static_cast<long>(size.height);
    if (w < kSmallest || h < kSmallest || w > kLargest || h > kLargest)
        return false;
    std::ostringstream text;
    text << "width=" << w << "\nheight=" << h << "\n";
    return FileSystem::Get().WriteFile(path, text.str());
}

} // namespace eng

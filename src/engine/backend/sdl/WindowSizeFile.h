#pragma once

#include "engine/base/Math.h"

#include <string>

namespace eng
{

// The window size a player gave, kept between runs in a small text file of two lines,
// "width=W" and "height=H", in window points.
enum class StoredSize
{
    Missing, // no file: nothing was kept yet
    Read,
    Damaged, // unreadable or out of range: not used, and not overwritten
};

StoredSize ReadWindowSizeFile(const std::string& path, Size& out);
[[nodiscard]] bool WriteWindowSizeFile(const std::string& path, Size size);

} // namespace eng

#pragma once

#include <string>

namespace eng
{

// Pixel size of a PNG (from its IHDR chunk) or a JPEG (from its first frame header),
// without decoding pixels. False for other formats and damaged headers; the outputs are
// then left unchanged.
[[nodiscard]] bool ReadImageSize(const std::string& bytes, int& width, int& height);

} // namespace eng

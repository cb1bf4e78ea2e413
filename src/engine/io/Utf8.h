#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng
{

inline constexpr uint32_t kReplacementChar = 0xFFFD;

// Code points of a UTF-8 string. Bytes that do not form a valid sequence (stray
// continuation bytes, truncated or overlong sequences, surrogates, values past U+10FFFF)
// become U+FFFD each, so damaged text still measures and draws.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

// Appends the UTF-8 bytes of one code point (at most U+10FFFF, not a surrogate).
void AppendUtf8(std::string& out, uint32_t codePoint);

} // namespace eng

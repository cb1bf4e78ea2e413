#pragma once

#include <string>
#include <vector>

class CStringUtil
{
public:
    // Empties out, then splits text at any of the delimiter characters; runs of delimiters
    // count as one and empty pieces are dropped. Returns the number of pieces. A null text
    // leaves out unchanged and returns 0; null delimiters give the whole text as one piece.
    static int ToStrKenize(const char* text, const char* delimiters, std::vector<std::string>& out);
    // Remove blanks (0x20 only) from the start or the end, in place.
    static std::string& leftTrim(std::string& text);
    static std::string& rightTrim(std::string& text);
    // The hook for translated display texts; texts are shown as written.
    static std::string MultipleLanguages(std::string text) { return text; }
};

/*
 * Splits and trims texts; trimming edits the caller's string and returns the same reference.
 */
#include "config/CStringUtil.h"

#include <cstring>

int CStringUtil::ToStrKenize(const char* text, const char* delimiters, std::vector<std::string>& out)
{
    if (text == nullptr)
        return 0;
    out.clear();
    const char* delims = delimiters != nullptr ? delimiters : "";
    const char* p = text;
    while (*p != '\0')
    {
        // For ";;a;b" the first pass skips two delimiters and takes "a". Trailing delimiters leave
        // an empty piece at the NUL, which the length test drops.
        p += std::strspn(p, delims);
        std::size_t piece = std::strcspn(p, delims);
        if (piece > 0)
            out.emplace_back(p, piece);
        p += piece;
    }
    return static_cast<int>(out.size());
}

std::string& CStringUtil::leftTrim(std::string& text)
{
    // For a text of blanks only the search gives npos, and erasing that many characters empties
    // it.
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

std::string& CStringUtil::rightTrim(std::string& text)
{
    std::size_t last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

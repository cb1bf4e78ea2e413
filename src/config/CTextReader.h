#pragma once

#include "config/CFileUtil.h"

// A text file read line by line. Lines end only at CR (the character after it is taken to
// be LF and skipped); a lone LF is part of the line.
class CTextReader : public CFileUtil
{
public:
    using CFileUtil::CFileUtil;

    // Base read, then a UTF-8 byte order mark is dropped and CR LF NUL appended.
    [[nodiscard]] bool ReadFile(basic_path<char> path) override;
    // The same from bytes in memory (deciphered when marked).
    [[nodiscard]] bool ReadText(const char* data, int length);

    // Copies the next line to out as its characters followed by LF and NUL, and returns the
    // line's start in the buffer. Null at the end of the text, and for a line of n characters
    // when capacity < n + 2: that line is then passed over, so the next call reads the one
    // after it.
    const char* ReadLine(char* out, int capacity);
    // Every line has been read.
    bool IsEnd() const;

private:
    int m_cursor = 0; // offset into the buffer
};

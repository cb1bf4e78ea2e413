#include "config/CTextReader.h"

#include <cstring>

bool CTextReader::ReadFile(basic_path<char> path)
{
    if (!CFileUtil::ReadFile(path))
        return false;
    PrepareText();
    m_cursor = 0;
    return true;
}

bool CTextReader::ReadText(const char* data, int length)
{
    if (!ReadMemory(data, length))
        return false;
    PrepareText();
    m_cursor = 0;
    return true;
}

bool CTextReader::IsEnd() const
{
    // The appended NUL is the buffer's last byte; the text before it always ends with CR LF.
    return GetBufferData() == nullptr || m_cursor >= GetBufferLength() - 1;
}

const char* CTextReader::ReadLine(char* out, int capacity)
{
    if (IsEnd())
        return nullptr;
    const char* text = GetBufferData();
    const int end = GetBufferLength() - 1; // the final NUL
    const char* start = text + m_cursor;
    const void* cr = std::memchr(start, '\r', static_cast<std::size_t>(end - m_cursor));
    if (cr == nullptr)
    {
        // Text after the last CR (only possible after a CR CR pair): no further line.
        m_cursor = end;
        return nullptr;
    }
    const int n = static_cast<int>(static_cast<const char*>(cr) - start);
    m_cursor += n + 2 <= end ? n + 2 : end - m_cursor;
    if (out == nullptr || capacity < n + 2)
        return nullptr;
    std::memcpy(out, start, static_cast<std::size_t>(n));
    out[n] = '\n';
    out[n + 1] = '\0';
    return start;
}

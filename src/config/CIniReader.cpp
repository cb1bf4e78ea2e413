/*
 * Parses settings text into sections of typed values and looks them up by section and key.
 * ReadFile and ReadText first get the bytes into the inherited buffer, then run PrepareText and
 * Translate in that order. Translate rebuilds m_sections from the buffer, and the getters read
 * only that map. A value's type is fixed while parsing, so getInt and getString each answer for
 * their own type only.
 */
#include "config/CIniReader.h"

#include <cstring>

namespace
{

// Integers are kept to 9 digits' worth so they always fit in an int; larger ones stay text.
constexpr long long kMaxIniInt = 999999999;

// Only spaces are cut; tabs stay part of the text.
void TrimBlanks(std::string& text)
{
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
    {
        text.clear();
        return;
    }
    std::size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
}

// Digits only (an empty text too) and small enough: the integer; otherwise false.
bool ParseInt(const std::string& text, int& out)
{
    // Wider than int because one more digit is added before the limit test: 999999999 can grow to
    // 9999999999 here. Testing after each digit keeps any length of text from overflowing.
    long long value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        if (value > kMaxIniInt)
            return false;
    }
    // Written on success only, so a rejected text leaves the caller's number as it was.
    out = static_cast<int>(value);
    return true;
}

} // namespace

void SDataContent::clear()
{
    text.clear();
    text.shrink_to_fit();
    number = 0;
    type = 0;
    size = 0;
}

bool CIniReader::ReadFile(basic_path<char> path)
{
    if (!CFileUtil::ReadFile(path))
    {
        // The extension is changed on a copy, and an empty result from setFileExt means there is
        // no second name to try.
        basic_path<char> other = path;
        if (other.setFileExt("ine").empty() || !CFileUtil::ReadFile(other))
            return false;
    }
    PrepareText();
    Translate();
    return true;
}

bool CIniReader::ReadText(const char* data, int length)
{
    if (!ReadMemory(data, length))
        return false;
    PrepareText();
    Translate();
    return true;
}

void CIniReader::Translate()
{
    // Cleared before the null test, so a missing buffer leaves no settings at all.
    m_sections.clear();
    const char* text = GetBufferData();
    const int length = GetBufferLength();
    if (text == nullptr)
        return;
    Section* current = nullptr; // entries before the first header are ignored
    int pos = 0;
    while (pos < length)
    {
        // A line runs up to the next CR LF; what follows the last one (the NUL) is no line.
        int end = pos;
        while (end + 1 < length && !(text[end] == '\r' && text[end + 1] == '\n'))
            ++end;
        // No CR LF was found in the rest. For "a=1", CR, LF, NUL the length is 6: the first line
        // ends at 3, pos moves to 5, and the scan stops here.
        if (end + 1 >= length)
            break;
        std::string line(text + pos, static_cast<std::size_t>(end - pos));
        pos = end + 2;

        if (line.empty() || line[0] == '#' || line.compare(0, 2, "//") == 0)
            continue;
        TrimBlanks(line);
        if (line.empty())
            continue;
        if (line[0] == '[')
        {
            if (line.back() == ']' && line.size() >= 2)
            {
                // "[A]" has size 3 and yields the name "A". A header seen again reuses its section
                // and empties it, so only the entries after the last one remain.
                current = &m_sections[line.substr(1, line.size() - 2)];
                current->clear();
            }
            continue;
        }
        // The first equals sign splits the line, so "k=a=b" gives key "k" and value "a=b".
        std::size_t eq = line.find('=');
        if (eq == std::string::npos || current == nullptr)
            continue;
        std::string key = line.substr(0, eq);
        std::string value = line.substr(eq + 1);
        TrimBlanks(key);
        TrimBlanks(value);
        SDataContent content;
        // An empty value counts as the integer 0, so getInt returns 0 for "k=" and not its
        // default.
        if (ParseInt(value, content.number))
        {
            content.type = SDataContent::TYPE_INT;
            content.size = 4;
        }
        else
        {
            content.type = SDataContent::TYPE_TEXT;
            // Must be taken before the move below, which leaves value with unspecified contents.
            // "abc" gives 4.
            content.size = static_cast<int>(value.size()) + 1;
            content.text = std::move(value);
        }
        (*current)[key] = std::move(content);
    }
}

// The pointer leads into m_sections and is good only until the next Translate.
const SDataContent* CIniReader::Find(const std::string& section, const std::string& key) const
{
    if (section.empty() || key.empty())
        return nullptr;
    auto s = m_sections.find(section);
    if (s == m_sections.end())
        return nullptr;
    auto k = s->second.find(key);
    return k == s->second.end() ? nullptr : &k->second;
}

int CIniReader::getInt(const std::string& section, const std::string& key, int def) const
{
    const SDataContent* value = Find(section, key);
    return value != nullptr && value->type == SDataContent::TYPE_INT ? value->number : def;
}

std::string CIniReader::getString(const std::string& section, const std::string& key) const
{
    const SDataContent* value = Find(section, key);
    return value != nullptr && value->type == SDataContent::TYPE_TEXT ? value->text : std::string();
}

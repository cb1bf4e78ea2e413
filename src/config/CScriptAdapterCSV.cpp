#include "config/CScriptAdapterCSV.h"

#include "config/CTextReader.h"

#include <cstring>

namespace
{

// "\n" written in a cell stands for a line break.
void ReplaceLineBreaks(char* cell)
{
    // Rewriting in place works because two characters shrink to one, so out never overtakes in.
    char* out = cell;
    for (const char* in = cell; *in != '\0'; ++in)
    {
        if (in[0] == '\\' && in[1] == 'n')
        {
            *out++ = '\n';
            ++in;
        }
        else
        {
            *out++ = *in;
        }
    }
    *out = '\0';
}

bool IsLineEnd(char c)
{
    return c == '\0' || c == '\r' || c == '\n';
}

} // namespace

bool CScriptAdapterCSVRow::InitData(CScriptAdapterCSV* table, const char* line, char separator,
                                    bool keepEmpty)
{
    if (line == nullptr)
        return false;
    m_table = table;
    m_cells.clear();
    // A private copy is needed: Parse reuses one buffer for all lines, and the split writes NULs
    // into the text.
    const std::size_t length = std::strlen(line);
    m_text.reset(new char[length + 1]);
    std::memcpy(m_text.get(), line, length + 1);
    char* text = m_text.get();
    // The closing LF becomes a separator, so the end of the line closes the last cell.
    if (length > 0 && text[length - 1] == '\n')
        text[length - 1] = separator;

    std::vector<char*> starts;
    // True while p is inside a cell whose start is already recorded.
    bool open = false;
    char* p = text;
    for (; !IsLineEnd(*p) && static_cast<int>(starts.size()) < kMaxCells; ++p)
    {
        if (*p == separator)
        {
            *p = '\0';
            // p now points at the NUL just written, which makes an empty cell. With LF turned into
            // a comma, "a,b," plus LF gives "a", "b" and "", three cells.
            if (!open && keepEmpty)
                starts.push_back(p);
            open = false;
        }
        else if (!open)
        {
            starts.push_back(p);
            open = true;
        }
    }
    // A lone LF inside the line, or the cell limit, ends the walk: close the open cell there.
    if (open)
    {
        while (*p != '\0' && *p != separator && !IsLineEnd(*p))
            ++p;
        *p = '\0';
    }

    m_cells.resize(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i)
    {
        // Has to wait until the split is done, since it runs up to the NUL that closes the cell.
        ReplaceLineBreaks(starts[i]);
        m_cells[i].type = _VARIANT::TYPE_TEXT;
        m_cells[i].value.pText = starts[i];
    }
    return true;
}

CVariant CScriptAdapterCSVRow::GetData(int index)
{
    if (index < 0 || index >= Size())
        return CVariant(CVariant::Empty());
    return CVariant(m_cells[static_cast<std::size_t>(index)]);
}

int CScriptAdapterCSVRow::FindCell(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (std::size_t i = 0; i < m_cells.size(); ++i)
    {
        const _VARIANT& cell = m_cells[i];
        // Tables are read by column name for every cell of every row; most names differ at
        // their first letter, which is cheaper to compare than to call strcmp for.
        if (cell.type == _VARIANT::TYPE_TEXT && cell.value.pText[0] == name[0] &&
            std::strcmp(cell.value.pText, name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

CVariant CScriptAdapterCSVRow::GetData(const char* name)
{
    if (m_table == nullptr)
        return CVariant(CVariant::Empty());
    // An unknown name gives column -1, which the overload by number answers with an empty variant.
    return GetData(m_table->GetHeading().FindCell(name));
}

bool CScriptAdapterCSV::Parse(CTextReader& reader)
{
    std::unique_ptr<char[]> buffer(new char[kLineBuffer]);
    char* line = buffer.get();

    bool found = false;
    while (!found && !reader.IsEnd())
    {
        if (reader.ReadLine(line, kLineBuffer) == nullptr)
            return false; // a heading too long to read
        // Lines starting with '#' may stand before the heading; the first other line is taken as
        // the heading.
        found = line[0] != '#';
    }
    if (!found)
        return false; // only comments

    // A comma anywhere in the heading picks comma mode, where empty cells count.
    std::size_t headingLength = std::strcspn(line, "\r\n");
    bool comma = std::memchr(line, ',', headingLength) != nullptr;
    m_separator = comma ? ',' : ' ';
    if (!m_heading.InitData(this, line, m_separator, comma))
        return false;

    while (!reader.IsEnd())
    {
        if (reader.ReadLine(line, kLineBuffer) == nullptr)
            continue; // too long: skipped
        if (line[0] == '#')
            continue;
        auto row = std::make_unique<CScriptAdapterCSVRow>();
        if (!row->InitData(this, line, m_separator, comma))
            return false;
        // With no cells there is no first cell to name the row by.
        if (row->Size() == 0)
            continue;
        const char* name = row->GetData(0);
        m_rowNames.emplace_back(name);
        // emplace leaves an existing name alone, so the first row of a name is the one found. The
        // index is taken before the row is appended: the third row gets 2.
        m_rowIndex.emplace(m_rowNames.back(), static_cast<int>(m_rows.size()));
        _VARIANT cell;
        cell.type = _VARIANT::TYPE_OBJECT;
        // A borrowed pointer. It stays valid when m_rows grows, because only the unique_ptr moves
        // and not the row it owns.
        cell.value.pObject = row.get();
        m_rowCells.push_back(cell);
        m_rows.push_back(std::move(row));
    }
    return true;
}

CVariant CScriptAdapterCSV::GetData(int index)
{
    if (index < 0 || index >= Size())
        return CVariant(CVariant::Empty());
    return CVariant(m_rowCells[static_cast<std::size_t>(index)]);
}

CVariant CScriptAdapterCSV::GetData(const char* name)
{
    // The lookup builds a std::string from name, which must not be null.
    if (name == nullptr)
        return CVariant(CVariant::Empty());
    auto it = m_rowIndex.find(name);
    return it == m_rowIndex.end() ? CVariant(CVariant::Empty()) : GetData(it->second);
}

/*
 * Reads one table file of the content folder, reports the format mistakes in it and keeps its
 * records for look-up by column name or key. Read() must come first: it checks the raw bytes,
 * splits the lines into rows, picks out heading, type row and records, and then passes the records
 * to CheckRecord(). The look-ups work on what the last Read() left behind. Findings go into the
 * caller's CLintReport, so a bad cell or row does not stop the reading, while a missing,
 * unreadable or headless table makes Read() return false.
 */
#include "lint/LintTable.h"

#include "config/CFileUtil.h"
#include "config/CScriptAdapterCSV.h"
#include "config/CTableRecords.h"
#include "config/CTextReader.h"
#include "engine/io/FileSystem.h"
#include "lint/LintReport.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

namespace
{

std::string Lower(std::string text)
{
    // The cast to unsigned char is needed because tolower() is undefined for negative values,
    // which the bytes of non-ASCII text can have.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text)
{
    // Just blanks are cut, not tabs. For "  int " first is 2 and the last non-blank is at 4, so 3
    // characters remain. Text of blanks alone must return early, since substr() throws at npos.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

enum class eCellType
{
    Text,
    Int,
    Real,
};

// Case and outer blanks do not matter, so " INT " is an integer type. For an unknown name `out`
// keeps its value, and CheckRecord() relies on that by presetting it.
bool TypeOf(const std::string& name, eCellType& out)
{
    const std::string n = Lower(Trim(name));
    if (n == "int" || n == "inte")
        out = eCellType::Int;
    else if (n == "float" || n == "real" || n == "double")
        out = eCellType::Real;
    else if (n == "string" || n == "text")
        out = eCellType::Text;
    else
        return false;
    return true;
}

// Accepts one optional sign and then at least one digit: "-12" passes, while "-", "3.0" and an
// empty cell fail.
bool IsInteger(const std::string& cell)
{
    const std::string t = Trim(cell);
    std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    if (i >= t.size())
        return false;
    for (; i < t.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(t[i])))
            return false;
    return true;
}

bool IsReal(const std::string& cell)
{
    const std::string t = Trim(cell);
    if (t.empty())
        return false;
    char* end = nullptr;
    // strtod() sets errno on a range error but never clears it, so an old value would spoil the
    // test below. "1e999" fails through errno, and "1.5x" because `end` stops at the x.
    errno = 0;
    std::strtod(t.c_str(), &end);
    return end && *end == '\0' && errno == 0;
}

// "\n" written in a cell stands for a line break, as the game's reader takes it.
std::string Unescape(const std::string& cell)
{
    std::string out;
    for (std::size_t i = 0; i < cell.size(); ++i)
    {
        // The bounds test keeps a backslash at the very end of a cell as it is. The extra step
        // over the n keeps it out of the result.
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n')
        {
            out += '\n';
            ++i;
        }
        else
        {
            out += cell[i];
        }
    }
    return out;
}

// The cells of one line as the game splits them; `truncated` when cells beyond the limit
// were dropped.
std::vector<std::string> Split(const char* line, bool comma, bool& truncated)
{
    std::vector<std::string> cells;
    truncated = false;
    const char* end = line;
    // The cells end at the first CR, LF or NUL, so text that follows a lone LF in the same buffer
    // does not reach them.
    while (*end != '\0' && *end != '\r' && *end != '\n')
        ++end;
    const std::string text(line, end);
    if (comma)
    {
        // Each comma separates two cells and empty ones are kept, because cells are matched to the
        // heading by position. "7,,x" gives three cells, and an empty line gives one empty cell.
        std::size_t start = 0;
        for (;;)
        {
            const std::size_t next = text.find(',', start);
            cells.push_back(
                Unescape(text.substr(start, next == std::string::npos ? std::string::npos : next - start)));
            if (next == std::string::npos)
                break;
            start = next + 1;
        }
    }
    else
    {
        // Here a run of blanks is a single separator, so "7  x" gives two cells and an empty line
        // gives none.
        std::size_t start = text.find_first_not_of(' ');
        while (start != std::string::npos)
        {
            const std::size_t next = text.find(' ', start);
            cells.push_back(
                Unescape(text.substr(start, next == std::string::npos ? std::string::npos : next - start)));
            start = next == std::string::npos ? next : text.find_first_not_of(' ', next);
        }
    }
    if (static_cast<int>(cells.size()) > CScriptAdapterCSVRow::kMaxCells)
    {
        cells.resize(CScriptAdapterCSVRow::kMaxCells);
        truncated = true;
    }
    return cells;
}

// Shows the author what a malformed cell turns into. Real numbers are narrowed to float before
// printing; "1.5x" gives 1.5, because strtod() stops at the x.
std::string ReadsAs(const std::string& cell, eCellType type)
{
    if (type == eCellType::Int)
        return std::to_string(CTableRecords::ToInt(cell.c_str()));
    char text[32];
    std::snprintf(text, sizeof text, "%g",
                  static_cast<double>(static_cast<float>(std::strtod(cell.c_str(), nullptr))));
    return text;
}

// "GoodConfig.csv" becomes "GoodConfig.cse". A dot that belongs to a folder name does not count as
// an extension, and a name without one gives an empty string, meaning there is no fallback.
std::string FallbackName(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return name.substr(0, dot) + ".cse";
}

// The path under the content root, for messages ("scp/GoodConfig.csv").
std::string Shown(const std::string& fullPath)
{
    const std::string& root = eng::FileSystem::Get().GetContentRoot();
    // The closing slash makes the prefix match whole folder names: with the root "content", a path
    // under "content2" is returned in full.
    std::string prefix = root;
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    if (!prefix.empty() && fullPath.compare(0, prefix.size(), prefix) == 0)
        return fullPath.substr(prefix.size());
    return fullPath;
}

} // namespace

std::string CLintTable::Where(const sLintRow& row, const std::string& column)
{
    std::string where = "line " + std::to_string(row.line);
    if (!column.empty())
        where += ", column " + column;
    return where;
}

// The match is exact, case included. The first of two equal names wins, in line with the
// duplicate-column message in Read().
int CLintTable::Column(const std::string& name) const
{
    auto it = std::find(m_heading.begin(), m_heading.end(), name);
    return it == m_heading.end() ? -1 : static_cast<int>(it - m_heading.begin());
}

// A missing column and a row that is too short both give an empty text. Short rows do occur, since
// CheckRecord() reports them but they stay in the records.
std::string CLintTable::Text(const sLintRow& row, const std::string& column) const
{
    const int index = Column(column);
    if (index < 0 || index >= static_cast<int>(row.cells.size()))
        return std::string();
    return row.cells[static_cast<std::size_t>(index)];
}

int CLintTable::Int(const sLintRow& row, const std::string& column) const
{
    return CTableRecords::ToInt(Text(row, column).c_str());
}

// Returns null for an unknown key, and also after a Read() without `keyed`, which leaves the index
// empty. The pointer leads into m_records and holds until the next Read().
const sLintRow* CLintTable::Find(int key) const
{
    auto it = m_byKey.find(key);
    return it == m_byKey.end() ? nullptr : it->second;
}

void CLintTable::CheckBytes(const std::string& bytes, CLintReport& report) const
{
    // One pass counts the lone LF, lone CR and NUL bytes and remembers the first line of each. A
    // file saved with LF throughout therefore gives one line-ending error with a count, not one
    // per line.
    int line = 1;
    int loneLf = 0, loneCr = 0, nul = 0;
    int firstLf = 0, firstCr = 0, firstNul = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        const char c = bytes[i];
        if (c == '\n')
        {
            if (i == 0 || bytes[i - 1] != '\r')
            {
                firstLf = loneLf++ == 0 ? line : firstLf;
            }
            ++line;
        }
        else if (c == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))
        {
            // A CR as the last byte also counts as lone. It does not advance `line`, which follows
            // the LF bytes.
            firstCr = loneCr++ == 0 ? line : firstCr;
        }
        else if (c == '\0')
        {
            firstNul = nul++ == 0 ? line : firstNul;
        }
    }
    if (loneLf > 0)
        report.Error("line-ending", m_file, "line " + std::to_string(firstLf),
                     std::to_string(loneLf) +
                         " line(s) end with a lone LF; the game ends lines only at CR LF, so "
                         "those lines run into the next one",
                     "save the file with CR LF line endings");
    if (loneCr > 0)
        report.Error("line-ending", m_file, "line " + std::to_string(firstCr),
                     "a lone CR ends the line there and the game drops the character after it",
                     "remove the stray CR or save the file with CR LF line endings");
    if (nul > 0)
        report.Error("nul-byte", m_file, "line " + std::to_string(firstNul),
                     "a NUL byte ends the line's cells there; the rest of the line is lost",
                     "remove the NUL byte");
    // The size test must come first, because size() - 2 would wrap around for a shorter text and
    // compare() would throw.
    if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0)
        report.Error("no-final-line-break", m_file, "line " + std::to_string(line),
                     "the file does not end with CR LF, so its last line is never read as a record",
                     "end the file with CR LF");
}

bool CLintTable::Read(const std::string& fileName, bool keyed, const std::vector<std::string>& columns,
                      CLintReport& report)
{
    // The old table is dropped before anything can fail, so a failed read leaves no rows or keys
    // of the previous file behind.
    m_heading.clear();
    m_types.clear();
    m_records.clear();
    m_byKey.clear();
    eng::FileSystem& files = eng::FileSystem::Get();
    std::string name = fileName;
    std::string full = files.FullPath(name);
    // The second name is tried when the first is not found. `name` changes along with the path
    // because ReadFile() below takes the name.
    if (full.empty() && !FallbackName(name).empty())
    {
        name = FallbackName(name);
        full = files.FullPath(name);
    }
    m_file = full.empty() ? "scp/" + fileName : Shown(full);
    if (full.empty())
    {
        report.Error("missing-table", m_file, "",
                     "the table is missing (also as .cse); the game loads nothing from it",
                     "add " + fileName + " to content/scp");
        return false;
    }
    CFileUtil raw;
    if (!raw.ReadFile(name) || raw.GetBufferLength() <= 0)
    {
        report.Error("unreadable-table", m_file, "",
                     "the table cannot be read (empty, or a cipher marker without data)",
                     "write the table again as plain CR LF text");
        return false;
    }
    std::string bytes(raw.GetBufferData(), static_cast<std::size_t>(raw.GetBufferLength()));
    // A UTF-8 byte order mark would otherwise become part of the first column's name, and Column()
    // would not find it.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    CheckBytes(bytes, report);

    CTextReader reader;
    if (!reader.ReadText(bytes.data(), static_cast<int>(bytes.size())))
        return false;
    const char* base = reader.GetBufferData();
    std::unique_ptr<char[]> buffer(new char[CScriptAdapterCSV::kLineBuffer]);
    int lastLine = 0;
    bool haveHeading = false;
    bool comma = true;
    std::vector<sLintRow> rows;
    while (!reader.IsEnd())
    {
        const char* start = reader.ReadLine(buffer.get(), CScriptAdapterCSV::kLineBuffer);
        if (!start)
        {
            // ReadLine() returns null at the end of the text and also for a line that does not fit
            // the buffer; IsEnd() tells the two apart. A skipped line has no start position, so
            // its number is one more than the last.
            if (reader.IsEnd())
                break;
            ++lastLine;
            report.Error("line-too-long", m_file, "line " + std::to_string(lastLine),
                         "the line is longer than " + std::to_string(CScriptAdapterCSV::kLineBuffer - 2) +
                             " characters; the game skips it (a heading this long fails the table)",
                         "shorten the line");
            continue;
        }
        // The number comes from the LF bytes before the line's start, not from a count of
        // ReadLine() calls. It thus agrees with CheckBytes() even where lone LFs join several
        // lines into one.
        const int line = 1 + static_cast<int>(std::count(base, start, '\n'));
        lastLine = line;
        // Comment lines are dropped before they can become the heading or take the place of the
        // caption or type row.
        if (buffer[0] == '#')
            continue;
        bool truncated = false;
        if (!haveHeading)
        {
            const char* text = buffer.get();
            // The heading alone, up to its first CR or LF, decides how all later rows are split.
            comma = std::memchr(text, ',', std::strcspn(text, "\r\n")) != nullptr;
            m_heading = Split(text, comma, truncated);
            haveHeading = true;
            if (!comma)
                report.Error(
                    "heading-without-comma", m_file, "line " + std::to_string(line),
                    "the heading holds no comma, so the game splits the table at blanks and its last "
                    "record is lost",
                    "give the heading at least two comma-separated columns (e.g. \"id,note\")");
            continue;
        }
        sLintRow row;
        row.line = line;
        row.cells = Split(buffer.get(), comma, truncated);
        if (truncated)
            report.Error("too-many-cells", m_file, "line " + std::to_string(line),
                         "more than " + std::to_string(CScriptAdapterCSVRow::kMaxCells) +
                             " cells; the game drops the rest",
                         "split the row");
        // In a table split at blanks an empty line is no row at all. In a comma table it has one
        // empty cell, stays in `rows` and counts as a row below.
        if (!comma && row.cells.empty())
            continue;
        // A row of nothing but commas is blank too, since all its cells are empty.
        row.blank =
            std::all_of(row.cells.begin(), row.cells.end(), [](const std::string& c) { return c.empty(); });
        rows.push_back(std::move(row));
    }
    if (!haveHeading)
    {
        report.Error("no-heading", m_file, "", "the table holds no heading (only comments, or nothing)",
                     "put the column names on the first line");
        return false;
    }

    std::set<std::string> seen;
    // Unnamed columns are passed over, so several empty headings are not reported as duplicates of
    // each other.
    for (const std::string& column : m_heading)
        if (!column.empty() && !seen.insert(column).second)
            report.Error("duplicate-column", m_file, "line 1, column " + column,
                         "the column name appears twice; the game reads only the first",
                         "rename one of them");
    for (const std::string& column : columns)
        if (Column(column) < 0)
            report.Error("missing-column", m_file, "heading",
                         "the column \"" + column + "\" is missing; every row reads 0 or an empty text there",
                         "add the column (names are case-sensitive)");

    if (rows.size() >= 2)
    {
        // The second row counts as the type row if it has one cell per column and each cell names
        // a known type. Otherwise m_types stays empty and CheckRecord() makes no number checks.
        bool types = rows[1].cells.size() == m_heading.size();
        eCellType ignored;
        for (const std::string& cell : rows[1].cells)
            types = types && TypeOf(cell, ignored);
        if (types)
            m_types = rows[1].cells;
        else
            report.Warning("types-row", m_file, Where(rows[1]),
                           "the second line after the heading should name each column's type (int, float or "
                           "string); the game never reads it, so a record there is lost",
                           "keep a caption line and a type line between the heading and the records");
    }
    // The caption row, the type row and the last row are not records: of 5 rows, those at index 2
    // and 3 are kept. This is why CheckBytes() insists on a final CR LF. Writing i + 1 avoids the
    // wrap of size() - 1 when there are no rows.
    for (std::size_t i = 2; i + 1 < rows.size(); ++i)
    {
        const sLintRow& row = rows[i];
        if (row.blank)
        {
            report.Warning("blank-line", m_file, Where(row), "a blank line between records",
                           "remove the blank line");
            continue;
        }
        m_records.push_back(row);
    }
    for (const sLintRow& row : m_records)
        CheckRecord(row, report);
    if (keyed)
        for (const sLintRow& row : m_records)
        {
            const int key = CTableRecords::ToInt(row.cells.empty() ? "" : row.cells[0].c_str());
            auto it = m_byKey.find(key);
            if (it != m_byKey.end())
                report.Warning("duplicate-key", m_file, Where(row, m_heading.empty() ? "" : m_heading[0]),
                               "key " + std::to_string(key) + " appears again (first on line " +
                                   std::to_string(it->second->line) + "); this row replaces the earlier one",
                               "give each row its own key");
            // The index points into m_records, so it is built after the last push_back(), which
            // could move the rows. A later row takes over the key, and Find() returns that one.
            m_byKey[key] = &row;
        }
    return true;
}

void CLintTable::CheckRecord(const sLintRow& row, CLintReport& report) const
{
    if (row.cells.size() != m_heading.size())
        report.Error("cell-count", m_file, Where(row),
                     "the row has " + std::to_string(row.cells.size()) + " cells but the heading has " +
                         std::to_string(m_heading.size()) +
                         " (a comma inside a cell, or a missing one); cells are read by position",
                     "give the row exactly one cell per column; no commas inside cells (use \"，\")");
    // m_types is either empty or as long as the heading, so `c` is also a valid index into
    // m_heading. The second bound covers rows with too few cells.
    for (std::size_t c = 0; c < m_types.size() && c < row.cells.size(); ++c)
    {
        eCellType type = eCellType::Text;
        TypeOf(m_types[c], type);
        const std::string& cell = row.cells[c];
        // An empty cell is accepted in a number column as well.
        if (cell.empty() || type == eCellType::Text)
            continue;
        const bool ok = type == eCellType::Int ? IsInteger(cell) : IsReal(cell);
        if (!ok)
            report.Error("not-a-number", m_file, Where(row, m_heading[c]),
                         "\"" + cell + "\" is not " + (type == eCellType::Int ? "an integer" : "a number") +
                             "; the game reads it as " + ReadsAs(cell, type),
                         "write a plain number");
    }
}

#pragma once

#include <map>
#include <string>
#include <vector>

class CLintReport;

// One data row as the game's table reader splits it, with the line of the file it came from.
struct sLintRow
{
    int line = 0;                   // 1-based line of the file
    std::vector<std::string> cells; // comma mode: empty cells kept
    bool blank = false;             // every cell empty
};

// A table of content/scp read the way the game reads it (cipher, byte order mark, ".cse"
// fallback, lines ending only at CR LF, comment lines, comma mode, rows 0 and 1 descriptive,
// the last row unread), keeping line numbers for messages. Reading also reports what would
// make the game read something else than the author wrote: line endings, a lost last
// record, a heading without a comma, rows whose cells do not match the heading, cells that
// do not read as their column's type, blank lines, and repeated keys.
class CLintTable
{
public:
    CLintTable() = default;
    CLintTable(const CLintTable&) = delete; // the key index points into the records
    CLintTable& operator=(const CLintTable&) = delete;

    // `keyed`: a later row with the same first cell replaces the earlier one. `columns`: the
    // columns the game reads by name. False (reported) when the file cannot be read at all.
    bool Read(const std::string& fileName, bool keyed, const std::vector<std::string>& columns,
              CLintReport& report);

    const std::string& File() const { return m_file; } // "scp/Name.csv", as found
    const std::vector<std::string>& Heading() const { return m_heading; }
    // The records (rows 2 .. Size() - 2 that are not blank), in file order.
    const std::vector<sLintRow>& Records() const { return m_records; }
    // Index of the column in the heading, or -1.
    int Column(const std::string& name) const;

    // A cell as the game reads it: missing cells are an empty text or 0.
    std::string Text(const sLintRow& row, const std::string& column) const;
    int Int(const sLintRow& row, const std::string& column) const;
    // "line 7, column rewardid"
    static std::string Where(const sLintRow& row, const std::string& column = std::string());

    // The record of the key as the game keeps it (the last row of that key), or null.
    const sLintRow* Find(int key) const;
    bool Has(int key) const { return Find(key) != nullptr; }

private:
    void CheckBytes(const std::string& bytes, CLintReport& report) const;
    void CheckRecord(const sLintRow& row, CLintReport& report) const;

    std::string m_file;
    std::vector<std::string> m_heading;
    std::vector<std::string> m_types; // data row 1, when it names types
    std::vector<sLintRow> m_records;
    std::map<int, const sLintRow*> m_byKey;
};

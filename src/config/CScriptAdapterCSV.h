#pragma once

#include "config/ICSVIterator.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CScriptAdapterCSV;
class CTextReader;

// One row of a table. Its cells point into the row's own copy of the line.
class CScriptAdapterCSVRow : public ICSVIterator
{
public:
    static constexpr int kMaxCells = 1024; // cells beyond are dropped

    CScriptAdapterCSVRow() = default;
    ~CScriptAdapterCSVRow() override = default;
    CScriptAdapterCSVRow(const CScriptAdapterCSVRow&) = delete;
    CScriptAdapterCSVRow& operator=(const CScriptAdapterCSVRow&) = delete;

    // Splits a line as read by CTextReader::ReadLine (ending with LF). With keepEmpty two
    // separators in a row give an empty cell; without, runs of separators count as one.
    bool InitData(CScriptAdapterCSV* table, const char* line, char separator, bool keepEmpty);

    void Release() override {}
    int Size() const override { return static_cast<int>(m_cells.size()); }
    CVariant GetData(int index) override;
    CVariant operator[](int index) override { return GetData(index); }
    CVariant GetData(const char* name) override;
    CVariant operator[](const char* name) override { return GetData(name); }

    // The column whose cell is `name` (first match), or -1. Used on the heading row.
    int FindCell(const char* name) const;

private:
    std::vector<_VARIANT> m_cells;
    std::unique_ptr<char[]> m_text;       // the line, split in place
    CScriptAdapterCSV* m_table = nullptr; // not owned
};

// A parsed table: the heading row with the column names, then the data rows in file order.
class CScriptAdapterCSV : public ICSVIterator
{
public:
    static constexpr int kLineBuffer = 8192; // a line holds at most kLineBuffer - 2 characters

    CScriptAdapterCSV() = default;
    CScriptAdapterCSV(const CScriptAdapterCSV&) = delete;
    CScriptAdapterCSV& operator=(const CScriptAdapterCSV&) = delete;

    // Parses the text of a table file; false when no heading row can be read.
    bool Parse(CTextReader& reader);

    void Release() override { delete this; }
    int Size() const override { return static_cast<int>(m_rowCells.size()); }
    CVariant GetData(int index) override;
    CVariant operator[](int index) override { return GetData(index); }
    CVariant GetData(const char* name) override;
    CVariant operator[](const char* name) override { return GetData(name); }

    ICSVIterator* GetScriptIterator() { return this; }
    const CScriptAdapterCSVRow& GetHeading() const { return m_heading; }
    CScriptAdapterCSVRow& GetHeading() { return m_heading; }
    char GetSeparator() const { return m_separator; }

protected:
    ~CScriptAdapterCSV() override = default;

private:
    std::vector<std::unique_ptr<CScriptAdapterCSVRow>> m_rows;
    std::vector<_VARIANT> m_rowCells;                // TYPE_OBJECT, one per row
    std::vector<std::string> m_rowNames;             // each row's first cell as read
    std::unordered_map<std::string, int> m_rowIndex; // first row of each name
    CScriptAdapterCSVRow m_heading;
    char m_separator = ',';
};

/*
 * Looks for English words in texts meant for players and reports each text that has one.
 * LintPlayerTexts is the entry: it sends chosen columns of three loaded tables through
 * LintTableTexts and each layout file through LintWidgetTexts. Both judge a text with
 * EnglishWordIn and report through one helper, so table and layout findings read alike.
 */
#include "lint/LintChecks.h"
#include "lint/LintReport.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace
{

// The developers' panel may stay English.
const char* const kDevelopersPanel = "UI_GM.json";

void Report(CLintReport& report, const std::string& file, const std::string& where, const std::string& text,
            const std::string& word)
{
    report.Error("english-text", file, where,
                 "the player reads \"" + text + "\" (\"" + word + "\" is English)", "write it in Chinese");
}

// Walks the widget tree depth first, building a path such as "root/panel/title" that tells the
// reader which widget holds the text.
void LintWidgetTexts(const nlohmann::json& widget, const std::string& file, const std::string& path,
                     CLintReport& report)
{
    // Must come first: reading a name from a JSON value that is not an object throws. It also ends
    // the walk at once for a layout that did not parse.
    if (!widget.is_object())
        return;
    const std::string name = widget.value("name", std::string());
    const std::string here = path.empty() ? name : path + "/" + name;
    for (const char* key : {"text", "placeholder"})
        if (auto it = widget.find(key); it != widget.end() && it->is_string())
        {
            const std::string text = it->get<std::string>();
            if (const std::string word = EnglishWordIn(text); !word.empty())
                Report(report, file, "widget " + here, text, word);
        }
    if (auto children = widget.find("children"); children != widget.end() && children->is_array())
        for (const nlohmann::json& child : *children)
            LintWidgetTexts(child, file, here, report);
}

void LintTableTexts(const CLintTable& table, const std::vector<std::string>& columns, CLintReport& report)
{
    for (const sLintRow& row : table.Records())
        for (const std::string& column : columns)
        {
            const std::string text = table.Text(row, column);
            if (const std::string word = EnglishWordIn(text); !word.empty())
                Report(report, table.File(), CLintTable::Where(row, column), text, word);
        }
}

} // namespace

// Takes whole runs of Latin letters. In "VIP5 Go", "VIP" is allowed, "5" and the space are stepped
// over, and "Go" is returned. Single letters pass, and "pk" does not, as case counts.
std::string EnglishWordIn(const std::string& text)
{
    static const std::set<std::string> allowed = {"PK", "VIP"};
    for (std::size_t i = 0; i < text.size();)
    {
        std::size_t end = i;
        while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
            ++end;
        if (end - i >= 2 && !allowed.count(text.substr(i, end - i)))
            return text.substr(i, end - i);
        // Steps one byte when no letter stands here, or the loop would never end.
        i = end > i ? end : i + 1;
    }
    return std::string();
}

void LintPlayerTexts(const std::string& contentDir, const sLintTables& tables, CLintReport& report)
{
    LintTableTexts(tables.goods, {"name", "desc"}, report);
    LintTableTexts(tables.achieve, {"Name", "Desc"}, report);
    LintTableTexts(tables.tips, {"Tips"}, report);

    namespace fs = std::filesystem;
    // With the error code a missing UI folder gives an empty loop instead of an exception.
    std::error_code ec;
    // Directory order is unspecified; the set sorts the paths, so findings keep the same order
    // between runs.
    std::set<fs::path> layouts;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(contentDir) / "UI", ec))
        if (entry.path().extension() == ".json" && entry.path().filename() != kDevelopersPanel)
            layouts.insert(entry.path());
    for (const fs::path& path : layouts)
    {
        std::ifstream in(path, std::ios::binary);
        // A layout that does not parse is the layout reader's finding, not this one's.
        const nlohmann::json layout = nlohmann::json::parse(in, nullptr, false);
        LintWidgetTexts(layout, "UI/" + path.filename().string(), std::string(), report);
    }
}

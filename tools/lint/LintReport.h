#pragma once

#include <cstdio>
#include <string>
#include <vector>

enum class eLintLevel
{
    Error,   // would break or stall a fight, or silently lose content
    Warning, // works, but is probably not what the author meant
};

// One finding: where it is, what is wrong and how to fix it.
struct sLintIssue
{
    eLintLevel level = eLintLevel::Error;
    std::string kind;  // short stable name, e.g. "unreachable-cell"
    std::string file;  // relative to the content folder, e.g. "scp/FightConfig.csv"
    std::string where; // "line 7, column star1reward", "cell (3, 4)", or empty for the whole file
    std::string what;
    std::string fix;
};

// The findings of one run, in the order they were made.
class CLintReport
{
public:
    void Error(std::string kind, std::string file, std::string where, std::string what, std::string fix);
    void Warning(std::string kind, std::string file, std::string where, std::string what, std::string fix);

    const std::vector<sLintIssue>& Issues() const { return m_issues; }
    int ErrorCount() const;
    int WarningCount() const;
    // Findings of that kind (every file when `file` is empty).
    int Count(const std::string& kind, const std::string& file = std::string()) const;

    // One line per finding, "file: where: error [kind]: what; fix: how", then a summary line.
    void Print(std::FILE* out) const;
    static std::string Format(const sLintIssue& issue);

private:
    std::vector<sLintIssue> m_issues;
};

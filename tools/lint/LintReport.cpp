/*
 * Collects the findings of a lint run in one list and turns them into text. The two adding methods
 * append to the list, and the counts are worked out from it on each call, so there is no separate
 * counter to keep in step. Printing formats the findings in list order and closes with the totals.
 */
#include "lint/LintReport.h"

#include <algorithm>

void CLintReport::Error(std::string kind, std::string file, std::string where, std::string what,
                        std::string fix)
{
    m_issues.push_back({eLintLevel::Error, std::move(kind), std::move(file), std::move(where),
                        std::move(what), std::move(fix)});
}

void CLintReport::Warning(std::string kind, std::string file, std::string where, std::string what,
                          std::string fix)
{
    m_issues.push_back({eLintLevel::Warning, std::move(kind), std::move(file), std::move(where),
                        std::move(what), std::move(fix)});
}

int CLintReport::ErrorCount() const
{
    return static_cast<int>(std::count_if(m_issues.begin(), m_issues.end(),
                                          [](const sLintIssue& i) { return i.level == eLintLevel::Error; }));
}

int CLintReport::WarningCount() const
{
    // Whatever is not an error counts as a warning, which holds while eLintLevel has two values.
    return static_cast<int>(m_issues.size()) - ErrorCount();
}

int CLintReport::Count(const std::string& kind, const std::string& file) const
{
    return static_cast<int>(std::count_if(m_issues.begin(), m_issues.end(),
                                          [&](const sLintIssue& i)
                                          { return i.kind == kind && (file.empty() || i.file == file); }));
}

// Empty parts are left out together with their separators, and an empty file name becomes
// "content". A warning with just a kind k and a text w gives "content: warning [k]: w".
std::string CLintReport::Format(const sLintIssue& issue)
{
    std::string line = issue.file.empty() ? std::string("content") : issue.file;
    if (!issue.where.empty())
        line += ": " + issue.where;
    line += issue.level == eLintLevel::Error ? ": error [" : ": warning [";
    line += issue.kind + "]: " + issue.what;
    if (!issue.fix.empty())
        line += "; fix: " + issue.fix;
    return line;
}

void CLintReport::Print(std::FILE* out) const
{
    for (const sLintIssue& issue : m_issues)
        std::fprintf(out, "%s\n", Format(issue).c_str());
    std::fprintf(out, "sweetnine-lint: %d error%s, %d warning%s\n", ErrorCount(),
                 ErrorCount() == 1 ? "" : "s", WarningCount(), WarningCount() == 1 ? "" : "s");
}

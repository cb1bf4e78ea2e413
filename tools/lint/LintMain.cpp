// sweetnine-lint: checks the content folder; exit 1 when it finds errors.
#include "lint/ContentLint.h"
#include "engine/io/ErrorReport.h"
#include "lint/LintReport.h"

#include <cstdio>
#include <cstring>
#include <string>

// Reads the options, runs the content checks once and prints the findings; an argument it does not
// know ends the program before anything is checked.
int main(int argc, char** argv)
{
    std::string content = SN_DEFAULT_CONTENT_DIR;
    bool quiet = false;
    for (int i = 1; i < argc; ++i)
    {
        // A "--content" with no folder after it fails this test and ends in the usage text below.
        if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc)
            content = argv[++i];
        else if (std::strcmp(argv[i], "--errors-only") == 0)
            quiet = true;
        else
        {
            std::fprintf(argc > 1 && (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
                             ? stdout
                             : stderr,
                         "usage: sweetnine-lint [--content DIR] [--errors-only]\n"
                         "checks every table and level file of the content folder; exit 1 on errors\n");
            // Asking for help is a success; a bad argument gives 2, which keeps it apart from the
            // 1 for content errors.
            return std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0 ? 0 : 2;
        }
    }
    // The linter says what is wrong itself; the game's own reports would only repeat it.
    eng::ErrorReport::SetEcho(false);
    CLintReport report;
    CContentLint::Run(content, report);
    if (quiet)
    {
        // Print works on a whole report, so the errors are copied into a second one and the
        // warnings left behind.
        CLintReport errors;
        for (const sLintIssue& issue : report.Issues())
            if (issue.level == eLintLevel::Error)
                errors.Error(issue.kind, issue.file, issue.where, issue.what, issue.fix);
        errors.Print(stdout);
    }
    else
    {
        report.Print(stdout);
    }
    // Warnings alone still give 0.
    return report.ErrorCount() > 0 ? 1 : 0;
}

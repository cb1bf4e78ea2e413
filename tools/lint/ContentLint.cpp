/*
 * Runs all content checks over one folder in a fixed order. The tables are read first because the
 * link, text, asset and fight checks work on them. Findings go into the report, and the return
 * value tells only whether the folder exists.
 */
#include "lint/ContentLint.h"

#include "board/CElementMgr.h"
#include "client/CAppLaunch.h"
#include "engine/io/FileSystem.h"
#include "lint/LintChecks.h"
#include "lint/LintReport.h"

#include <filesystem>

namespace
{

// The engine's search paths as the game sets them, restored when the run ends.
class CContentScope
{
public:
    // The old root and paths are saved in the initializer list, before the body replaces them.
    explicit CContentScope(const std::string& dir)
        : m_root(eng::FileSystem::Get().GetContentRoot()), m_paths(eng::FileSystem::Get().GetSearchPaths())
    {
        eng::FileSystem& files = eng::FileSystem::Get();
        files.SetContentRoot(dir);
        std::vector<std::string> paths;
        for (const char* path : CAppLaunch::kSearchPaths)
            paths.emplace_back(path);
        files.SetSearchPaths(paths);
    }
    ~CContentScope()
    {
        eng::FileSystem& files = eng::FileSystem::Get();
        files.SetContentRoot(m_root);
        files.SetSearchPaths(m_paths);
    }
    // A copy would restore the paths a second time, at the wrong moment.
    CContentScope(const CContentScope&) = delete;
    CContentScope& operator=(const CContentScope&) = delete;

private:
    std::string m_root;
    std::vector<std::string> m_paths;
};

} // namespace

bool CContentLint::Run(const std::string& contentDir, CLintReport& report)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir, ec))
    {
        report.Error("no-content", contentDir, "", "the content folder does not exist",
                     "pass the folder that holds scp/ and Levelmap/");
        return false;
    }
    // Lives until Run returns, so each check below reads from this folder.
    CContentScope scope(contentDir);
    sLintTables tables;
    LintReadTables(tables, report);
    LintTableLinks(tables, report);
    LintPlayerTexts(contentDir, tables, report);
    LintAssets(contentDir, tables, report);
    CLintFightLoader fights;
    if (fights.Read())
        LintFights(tables, fights, report);
    fights.Close();
    CElementMgr::ClearAllMgr();
    return true;
}

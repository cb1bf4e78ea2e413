#pragma once

#include <string>

class CLintReport;

// Checks a content folder (the one holding scp/, Levelmap/, UI/ ...) for what would break or
// stall a fight or silently lose content: the tables as the game's reader reads them, the ids
// one table names in another, and every fight's files, board, gates, fall paths and targets.
// The engine's search paths point into the folder while it runs and are put back after.
class CContentLint
{
public:
    // Adds the findings to `report`; false when the folder does not exist (reported too).
    static bool Run(const std::string& contentDir, CLintReport& report);
};

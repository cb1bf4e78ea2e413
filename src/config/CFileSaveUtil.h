#pragma once

#include "config/CFileUtil.h"

// A file in the engine's writable directory: only the file name of a given path is used.
// Every operation fails while the engine has no writable directory.
class CFileSaveUtil : public CFileUtil
{
public:
    using CFileUtil::CFileUtil;

    [[nodiscard]] bool ReadFile(basic_path<char> path) override;
    [[nodiscard]] bool WriteFile(basic_path<char> path, bool encrypt) override;
    bool IsExsit(basic_path<char> path);

private:
    static basic_path<char> InWritableDir(const basic_path<char>& path); // empty on failure
};

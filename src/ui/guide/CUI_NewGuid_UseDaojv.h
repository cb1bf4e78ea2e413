#pragma once

#include "ui/guide/CUI_NewGuid_Base.h"

// Marks the cell a tool is used on; a touch passes: the current tool acts on that cell.
class CUI_NewGuid_UseDaojv : public CUI_NewGuid_Base
{
public:
    CUI_NewGuid_UseDaojv(std::string wndName, std::string layoutFile, const std::string& cell);

    bool HasCell() const { return !m_cell.empty(); }

protected:
    void OnGuideShow() override;
    void OnGuideTouchEnded(const eng::Touch& touch) override;

private:
    std::vector<sCoord> m_cell; // at most one
};

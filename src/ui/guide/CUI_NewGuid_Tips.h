#pragma once

#include "ui/guide/CUI_NewGuid_Base.h"

// A tip over the dark board with some cells lifted above it; any touch passes.
class CUI_NewGuid_Tips : public CUI_NewGuid_Base
{
public:
    CUI_NewGuid_Tips(std::string wndName, std::string layoutFile, const std::string& highlight = "");

protected:
    void OnGuideShow() override;
    void OnGuideTouchEnded(const eng::Touch& touch) override;

private:
    std::vector<sCoord> m_highlight;
};

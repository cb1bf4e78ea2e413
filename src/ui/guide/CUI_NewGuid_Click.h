#pragma once

#include "ui/guide/CUI_NewGuid_Base.h"

// Points at a widget of another window; a touch that ends inside that widget passes the step
// and is handed to the window through OnNewGuidCallback.
class CUI_NewGuid_Click : public CUI_NewGuid_Base
{
public:
    CUI_NewGuid_Click(std::string wndName, std::string layoutFile, std::string targetWnd,
                      std::string targetWidget);

    const std::string& GetTargetWnd() const { return m_targetWnd; }
    const std::string& GetTargetWidget() const { return m_targetWidget; }

protected:
    void OnGuideShow() override;
    void OnGuideTouchEnded(const eng::Touch& touch) override;

private:
    eng::Widget* FindTarget();

    std::string m_targetWnd;
    std::string m_targetWidget;
};

#pragma once

#include "ui/framework/CLayoutBase.h"
#include "ui/framework/CLayoutWindows.h"

// The main screen ("MainLayout", mutex, scene z 0): the map and its pop-ups. Preloads the
// background, the seven scene armatures, the music and its windows one per frame.
class CMainLayout : public CLayoutBase
{
public:
    CMainLayout();

    bool OnCreate() override;
    bool OnRelease() override;
    void OnPreLoad(void* args, int length) override;
    void OnPreLoading(int done, int total) override;
    void OnPreLoadEnd() override;
    // "UI_Main" with the layout's arguments, "UI_Main_Tital", the music, a save point.
    void OnShow(void* args, int length) override;
    void OnHide() override;

    static constexpr const char* kName = "MainLayout";
    static const char* const kSceneAnimations[7];

protected:
    ~CMainLayout() override = default;

private:
    CLayoutWindowSet m_windows;
};

#pragma once

#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

class CSpriteBlur;

// "UI_Main_Setting": the music and effect volumes (props 19 and 20) on two sliders, the blur of
// pop-up backdrops (prop 44) on the check box "CB_Xuhua", the about window and more games.
// Created with the main layout, it hands the saved volumes to the audio engine at once.
class CUI_Main_Setting : public CUIBase
{
public:
    CUI_Main_Setting();

    bool OnCreate() override;
    bool OnLoadWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;

    // A percent from the slider: kept in the prop (with notification) and given to the audio.
    void OnMusicPercent(int percent);
    void OnEffectPercent(int percent);
    void OnBlurSelected(bool selected);

    static constexpr const char* kName = "UI_Main_Setting";

protected:
    ~CUI_Main_Setting() override;

private:
    eng::Ptr<CSpriteBlur> m_pBackdrop;
};

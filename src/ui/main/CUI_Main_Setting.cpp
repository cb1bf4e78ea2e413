/*
 * Links the settings widgets to player props and the audio engine. OnCreate pushes the saved
 * volumes to the audio, OnShowPre copies the props into the widgets, and the callbacks set in
 * OnLoadWiget write changes back. The props are the only stored state, so the sliders are filled
 * anew at each showing.
 */
#include "ui/main/CUI_Main_Setting.h"

#include "core/IAudioEngine.h"
#include "core/IClientGlobal.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/Slider.h"
#include "platform/HostCalls.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/fight/ScreenKit.h"
#include "ui/main/MainPopup.h"

namespace
{

// Gives null when the client or its engine is absent; callers test it before use.
IAudioEngine* Audio()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetAudioEngine() : nullptr;
}

// Does nothing without a player, so a slider moved then still changes the sound but is not
// remembered.
void SetProp(int propId, int value)
{
    if (ISL_Player* player = ScreenKit::Player())
        player->SetNumProp(propId, value, true);
}

} // namespace

CUI_Main_Setting::CUI_Main_Setting() : CUIBase(kName, "UI_Main_Setting.json") {}

CUI_Main_Setting::~CUI_Main_Setting()
{
    // Covers a window destroyed without passing through OnHideEnd.
    ScreenKit::RemoveBackdrop(m_pBackdrop);
}

bool CUI_Main_Setting::OnCreate()
{
    // Without a player the audio keeps its own volumes rather than falling silent.
    if (!ScreenKit::Player())
        return true;
    if (IAudioEngine* audio = Audio())
    {
        audio->SetVolume(ScreenKit::GetProp(PROP_MUSIC_VOLUME));
        audio->SetEffectVolume(ScreenKit::GetProp(PROP_EFFECT_VOLUME));
    }
    return true;
}

bool CUI_Main_Setting::OnLoadWiget()
{
    // The cast gives null both for a missing node and for a widget of another class, so a changed
    // layout loses the control but does not crash. The callbacks hold a plain this, so the window
    // must outlive its widgets' callbacks.
    if (auto* music = dynamic_cast<eng::Slider*>(GetNode("Slider_Music")))
        music->SetPercentCallback([this](eng::Slider*, int percent) { OnMusicPercent(percent); });
    if (auto* effect = dynamic_cast<eng::Slider*>(GetNode("Slider_Effect")))
        effect->SetPercentCallback([this](eng::Slider*, int percent) { OnEffectPercent(percent); });
    if (auto* blur = dynamic_cast<eng::CheckBox*>(GetNode("CB_Xuhua")))
        blur->SetSelectCallback([this](eng::CheckBox*, bool selected) { OnBlurSelected(selected); });
    if (eng::Widget* about = GetNode("Bt_Guanyu"))
        about->SetClickCallback([](eng::Widget*) { ScreenKit::ShowWindow("UI_Main_Guanyu"); });
    if (eng::Widget* more = GetNode("Bt_MoreGame"))
        more->SetClickCallback([](eng::Widget*) { Helper_MoreGame(); });
    if (eng::Widget* back = GetNode("Bt_Back"))
        back->SetClickCallback(
            [this](eng::Widget*)
            {
                ScreenKit::PlayEffect("button");
                Hide();
            });
    return true;
}

bool CUI_Main_Setting::OnShowPre(void*, int)
{
    if (auto* music = dynamic_cast<eng::Slider*>(GetNode("Slider_Music")))
        music->SetPercent(ScreenKit::GetProp(PROP_MUSIC_VOLUME));
    if (auto* effect = dynamic_cast<eng::Slider*>(GetNode("Slider_Effect")))
        effect->SetPercent(ScreenKit::GetProp(PROP_EFFECT_VOLUME));
    // Only the value 1 ticks the box; an unset prop of 0 or any other number leaves it clear,
    // matching the 1 and 0 that OnBlurSelected writes.
    if (auto* blur = dynamic_cast<eng::CheckBox*>(GetNode("CB_Xuhua")))
        blur->SetSelected(ScreenKit::GetProp(PROP_BLUR_ON) == 1);
    MainPopup::Enter(this, m_pBackdrop);
    return true;
}

bool CUI_Main_Setting::OnHideEnd()
{
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

void CUI_Main_Setting::OnMusicPercent(int percent)
{
    // The prop is written first and does not depend on the audio engine being there.
    SetProp(PROP_MUSIC_VOLUME, percent);
    if (IAudioEngine* audio = Audio())
        audio->SetVolume(percent);
}

void CUI_Main_Setting::OnEffectPercent(int percent)
{
    SetProp(PROP_EFFECT_VOLUME, percent);
    if (IAudioEngine* audio = Audio())
        audio->SetEffectVolume(percent);
}

void CUI_Main_Setting::OnBlurSelected(bool selected)
{
    SetProp(PROP_BLUR_ON, selected ? 1 : 0);
}

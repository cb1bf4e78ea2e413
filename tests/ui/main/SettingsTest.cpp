/*
 * Works the settings window through its sliders, check box and buttons and compares the widgets
 * with the player's properties, the audio engine and the save file. The window is created on the
 * layer of the main layout, and creating it and showing it are tested apart because each hands on
 * different values. Popups bring a backdrop that lies beside their root, which a helper looks up
 * to see that it comes, what it is made of and that it goes.
 */
#include "ui/fight/ScreenFixture.h"

#include "core/IAudioEngine.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/Slider.h"
#include "engine/widget/Text.h"
#include "player/CPlayerDBFile.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/main/CUI_Main_Guanyu.h"
#include "ui/main/CUI_Main_Setting.h"
#include "ui/main/MainPopup.h"

namespace
{

// Searches the siblings of the given root, as the backdrop shares its parent. Null means there is
// no root, no parent or no backdrop.
CSpriteBlur* BackdropOf(eng::Widget* root)
{
    eng::Node* parent = root ? root->GetParent() : nullptr;
    if (!parent)
        return nullptr;
    for (const auto& child : parent->GetChildren())
        if (auto* blur = dynamic_cast<CSpriteBlur*>(child.Get()))
            return blur;
    return nullptr;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the bytes as stored, so two reads can be compared exactly. A file that
    // cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SettingsTest : public ScreenTest
{
protected:
    CUI_Main_Setting* MakeSettings()
    {
        // The layout is shown before its layer is used as the parent of the window.
        mainLayout->Show(nullptr, 0);
        return Make<CUI_Main_Setting>(mainLayout->GetLayer(), 20);
    }
    IAudioEngine* Audio() { return client->GetAudioEngine(); }
    template <class T> T* Widget(CUIBase* window, const char* name)
    {
        // Null when the window has no such widget or it is of another type.
        return dynamic_cast<T*>(window->GetNode(name));
    }
    // A tap on the window's own widget of that name (both windows have a "Bt_Back").
    void ClickIn(CUIBase* window, const char* name)
    {
        const eng::Rect box = window->GetNode(name)->GetWorldBoundingBox();
        // The tap goes through normal touch handling at the centre of the box, so the widget must
        // really be reachable there.
        driver.Tap({box.MidX(), box.MidY()});
    }
    // A touch on the slider at `fraction` of its width.
    void TapSlider(eng::Slider* slider, float fraction)
    {
        const eng::Size size = slider->GetContentSize();
        // The point is taken inside the slider and then turned into a world point, so it holds
        // wherever the window stands.
        driver.Tap(slider->ConvertToWorldSpace({size.width * fraction, size.height * 0.5f}));
    }
};

TEST_F(SettingsTest, TheSavedVolumesReachTheAudioWhenTheWindowIsCreated)
{
    // Both properties are set before the window exists. Show is not called here, so creation alone
    // has to pass them on.
    SetProp(PROP_MUSIC_VOLUME, 30);
    SetProp(PROP_EFFECT_VOLUME, 70);
    MakeSettings();
    EXPECT_EQ(Audio()->GetVolume(), 30);
    EXPECT_EQ(Audio()->GetEffectVolume(), 70);
}

TEST_F(SettingsTest, ShowingReadsThePropsAndEntersOverABackdropThatBackRemoves)
{
    struct Case
    {
        int music, effect, blur;
        bool checked;
    };
    CUI_Main_Setting* settings = MakeSettings();
    // The box is checked only for the value 1; 0 and 2 both leave it empty. The volumes include
    // both ends of the range.
    for (const Case& c : {Case{40, 60, 1, true}, Case{0, 100, 0, false}, Case{100, 0, 2, false}})
    {
        SCOPED_TRACE(c.blur);
        SetProp(PROP_MUSIC_VOLUME, c.music);
        SetProp(PROP_EFFECT_VOLUME, c.effect);
        SetProp(PROP_BLUR_ON, c.blur);
        // Forgets the sounds of the previous pass, so that the checks below hear only this one.
        audio->ClearCalls();
        ASSERT_EQ(settings->Show(nullptr, 0), 1);
        EXPECT_EQ(Widget<eng::Slider>(settings, "Slider_Music")->GetPercent(), c.music);
        EXPECT_EQ(Widget<eng::Slider>(settings, "Slider_Effect")->GetPercent(), c.effect);
        EXPECT_EQ(Widget<eng::CheckBox>(settings, "CB_Xuhua")->IsSelected(), c.checked);

        eng::Widget* root = settings->GetRootNode();
        CSpriteBlur* backdrop = BackdropOf(root);
        ASSERT_NE(backdrop, nullptr);
        // One order below the root: the backdrop covers what is behind the window but not the
        // window itself.
        EXPECT_EQ(backdrop->GetLocalZOrder(), root->GetLocalZOrder() - 1);
        EXPECT_TRUE(Played("dialog"));
        const eng::Size visible = eng::Director::Get().GetVisibleSize();
        // The entrance starts half the window's own height below the centre. With a visible height
        // of 1136 and a window 400 high it begins at 568 - 200 = 368 and ends at 568.
        EXPECT_FLOAT_EQ(root->GetPositionY(), visible.height / 2 - root->GetContentSize().height / 2);
        // The extra 0.05 seconds make sure that the entrance has ended before the final position
        // is read.
        driver.StepSeconds(MainPopup::kEntranceSeconds + 0.05);
        EXPECT_FLOAT_EQ(root->GetPositionX(), visible.width / 2);
        EXPECT_FLOAT_EQ(root->GetPositionY(), visible.height / 2);

        ASSERT_TRUE(driver.ClickWidget("Bt_Back"));
        EXPECT_FALSE(settings->IsVisable());
        EXPECT_TRUE(Played("button"));
        EXPECT_EQ(BackdropOf(root), nullptr);
    }
}

TEST_F(SettingsTest, SlidersSetPropAndAudioButOnlyTheNextSaveStoresThem)
{
    CUI_Main_Setting* settings = MakeSettings();
    ASSERT_EQ(settings->Show(nullptr, 0), 1);
    driver.StepSeconds(MainPopup::kEntranceSeconds + 0.05);
    // Saved first, so the file already holds everything else and could differ later only through
    // the sliders.
    ASSERT_TRUE(Player()->Save());
    const std::string file = eng::FileSystem::Get().GetWritableDir() + "/" + CPlayerDBFile::kFileName;
    const std::string before = ReadFile(file);
    ASSERT_FALSE(before.empty());

    // A touch at a quarter of the width stands for 25 percent, one at three quarters for 75.
    TapSlider(Widget<eng::Slider>(settings, "Slider_Music"), 0.25f);
    TapSlider(Widget<eng::Slider>(settings, "Slider_Effect"), 0.75f);
    EXPECT_EQ(Player()->GetNumProp(PROP_MUSIC_VOLUME), 25);
    EXPECT_EQ(Player()->GetNumProp(PROP_EFFECT_VOLUME), 75);
    EXPECT_EQ(Audio()->GetVolume(), 25);
    EXPECT_EQ(Audio()->GetEffectVolume(), 75);
    // Compared inside EXPECT_TRUE so that a failure does not print two whole save files.
    EXPECT_TRUE(ReadFile(file) == before) << "moving a slider does not save";

    ASSERT_TRUE(Player()->Save());
    EXPECT_FALSE(ReadFile(file) == before);
}

TEST_F(SettingsTest, UncheckingBlurMakesTheNextBackdropTheDimmedPanel)
{
    SetProp(PROP_BLUR_ON, 1);
    CUI_Main_Setting* settings = MakeSettings();
    ASSERT_EQ(settings->Show(nullptr, 0), 1);
    driver.StepSeconds(MainPopup::kEntranceSeconds + 0.05);

    ASSERT_TRUE(driver.ClickWidget("CB_Xuhua"));
    EXPECT_EQ(Player()->GetNumProp(PROP_BLUR_ON), 0);
    // The setting acts on backdrops made later, so the window is closed and shown again before its
    // backdrop is examined.
    ASSERT_TRUE(driver.ClickWidget("Bt_Back"));
    ASSERT_EQ(settings->Show(nullptr, 0), 1);
    CSpriteBlur* backdrop = BackdropOf(settings->GetRootNode());
    ASSERT_NE(backdrop, nullptr);
    // The dimmed form is known by this panel inside the backdrop and by the absence of a picture.
    EXPECT_NE(eng::FindWidget(backdrop, "UI_Common_Block"), nullptr);
    EXPECT_EQ(backdrop->GetPicture(), nullptr);

    driver.StepSeconds(MainPopup::kEntranceSeconds + 0.05);
    // A second click on the same box has to bring the property back to 1.
    ASSERT_TRUE(driver.ClickWidget("CB_Xuhua"));
    EXPECT_EQ(Player()->GetNumProp(PROP_BLUR_ON), 1);
}

TEST_F(SettingsTest, AboutOpensOverTheSettingsWithoutEntranceAndMoreGamesAsksTheHost)
{
    CUI_Main_Setting* settings = MakeSettings();
    // One order above the settings at 20, so the about window opens on top of them.
    CUI_Main_Guanyu* about = Make<CUI_Main_Guanyu>(mainLayout->GetLayer(), 21);
    ASSERT_EQ(settings->Show(nullptr, 0), 1);
    driver.StepSeconds(MainPopup::kEntranceSeconds + 0.05);

    ASSERT_TRUE(driver.ClickWidget("Bt_MoreGame"));
    EXPECT_EQ(host.GetCalls("moreGame").size(), 1u);

    ASSERT_TRUE(driver.ClickWidget("Bt_Guanyu"));
    ASSERT_TRUE(about->IsVisable());
    // No running action on the root means that the window stands in place at once, unlike the
    // settings with their entrance.
    EXPECT_EQ(about->GetRootNode()->GetRunningActionCount(), 0);
    // Without "config.ini" the version stays empty rather than showing the layout's sample.
    EXPECT_EQ(Widget<eng::Text>(about, "Label_Public")->GetString(), "");
    // The settings behind have a button of the same name, so the tap must be aimed through the
    // about window. Only that window may close.
    ClickIn(about, "Bt_Back");
    EXPECT_FALSE(about->IsVisable());
    EXPECT_TRUE(settings->IsVisable());
}

} // namespace

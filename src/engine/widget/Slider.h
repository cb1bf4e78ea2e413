#pragma once

#include "engine/widget/Widget.h"

namespace eng
{

// A horizontal bar with a ball; pressing or dragging puts the ball under the finger. The
// percent is a whole number 0-100. Changes made by touch call the percent callback; changes
// from code tell nobody. Scroll containers never take a slider's drag over.
class Slider : public Widget
{
public:
    using PercentCallback = std::function<void(Slider* sender, int percent)>;

    static Ptr<Slider> Create() { return Ptr<Slider>(new Slider()); }
    const char* GetKind() const override { return "Slider"; }

    void SetPercent(int percent) { m_percent = percent < 0 ? 0 : (percent > 100 ? 100 : percent); }
    int GetPercent() const { return m_percent; }
    void SetPercentCallback(PercentCallback callback) { m_onPercent = std::move(callback); }

    void LoadBarTexture(const std::string& name) { m_bar = name; }
    void LoadProgressBarTexture(const std::string& name) { m_progress = name; }
    void LoadBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    const std::string& GetBarTexture() const { return m_bar; }
    const std::string& GetProgressBarTexture() const { return m_progress; }
    const std::string& GetBallNormalTexture() const { return m_ballNormal; }
    const std::string& GetBallPressedTexture() const { return m_ballPressed; }
    const std::string& GetBallDisabledTexture() const { return m_ballDisabled; }

protected:
    Slider() { SetTouchEnabled(true); }
    Ptr<Widget> CreateBlank() const override { return Create(); }
    void CopyPropertiesFrom(const Widget& other) override;
    void OnPressBegan(const Touch& touch) override { FollowTouch(touch); }
    void OnPressMoved(const Touch& touch) override { FollowTouch(touch); }
    bool LetsScrollParentsDrag() const override { return false; }

private:
    void FollowTouch(const Touch& touch);

    int m_percent = 0;
    PercentCallback m_onPercent;
    std::string m_bar, m_progress, m_ballNormal, m_ballPressed, m_ballDisabled;
};

} // namespace eng

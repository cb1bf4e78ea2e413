/*
 * Shows the screen of a lost level and offers two ways on: leave it or play it again. A show
 * reports the loss to the IOssEngine, writes the level name and puts up a backdrop and a sad
 * mascot. Hiding drops the backdrop, while the mascot stays until the next show or until the
 * widgets are freed.
 */
#include "ui/fight/CUI_Fight_Fail.h"

#include "engine/anim/Armature.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "platform/IOssEngine.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/fight/ScreenKit.h"

CUI_Fight_Fail::CUI_Fight_Fail() : CUIBase(kName, std::string(kName) + ".json") {}

bool CUI_Fight_Fail::OnLoadWiget()
{
    if (eng::Widget* sure = GetNode("Bt_Sure"))
        sure->SetClickCallback([](eng::Widget*) { ScreenKit::ShowMainLayout(0); });
    if (eng::Widget* again = GetNode("Bt_Repeat"))
        again->SetClickCallback([](eng::Widget*) { ScreenKit::ShowMainLayout(1); });
    return true;
}

bool CUI_Fight_Fail::OnFreeWiget()
{
    RemoveMascot();
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

bool CUI_Fight_Fail::OnShowPre(void*, int)
{
    int point = ScreenKit::RunningWayPoint();
    if (IOssEngine* oss = ScreenKit::Oss())
    {
        oss->OssLevel(point, 2);
        oss->OssEvent("Level", "LevelFail", ScreenKit::Format("level%d", point));
    }
    std::string level = ScreenKit::LevelName(point);
    // The layout may hold the label as plain text or as a bitmap font; a missing label fails both
    // casts and is skipped.
    eng::Widget* label = GetNode("lb_level");
    if (auto* text = dynamic_cast<eng::Text*>(label))
        text->SetString(level);
    else if (auto* font = dynamic_cast<eng::TextBMFont*>(label))
        font->SetString(level);
    ScreenKit::AttachBackdrop(this, m_pBackdrop);
    // A repeated show would otherwise stack a second mascot on the panel.
    RemoveMascot();
    eng::Widget* panel = GetNode("Panel_Xiaowanzi");
    eng::Size size = panel ? panel->GetContentSize() : eng::Size{};
    m_pMascot = ScreenKit::AddArmature(panel, "xiaowanzi_stand", {size.width * 0.5f, size.height * 0.5f}, 0);
    if (m_pMascot)
    {
        m_pMascot->SetScale(1.2f);
        m_pMascot->Play("sad");
    }
    ScreenKit::PlayMusicOnce("FightFail");
    return true;
}

bool CUI_Fight_Fail::OnHideEnd()
{
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

void CUI_Fight_Fail::RemoveMascot()
{
    // The local reference keeps the armature alive after the member is reset, so it can still be
    // detached.
    if (eng::Ptr<eng::Armature> mascot = m_pMascot)
    {
        m_pMascot.Reset();
        mascot->RemoveFromParent(true);
    }
}

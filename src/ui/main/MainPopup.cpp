/*
 * Gives a pop-up window its entrance, with sound, backdrop and rise, and sets texts and pictures
 * on widgets whose concrete type the caller need not know.
 */
#include "ui/main/MainPopup.h"

#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/scene/Director.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CUIBase.h"

namespace MainPopup
{

void Enter(CUIBase* window, eng::Ptr<CSpriteBlur>& held)
{
    eng::Widget* root = window ? window->GetRootNode() : nullptr;
    if (!root)
        return;
    const eng::Size visible = eng::Director::Get().GetVisibleSize();
    const eng::Vec2 origin = eng::Director::Get().GetVisibleOrigin();
    const eng::Vec2 centre{origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f};
    // The target below is a centre point, so the root must be anchored at its own middle to land
    // there.
    root->SetAnchorPoint({0.5f, 0.5f});

    ScreenKit::PlayEffect("dialog");
    ScreenKit::AttachBackdrop(window, held);

    // Running actions end before the start position is set, as a move left from an earlier show
    // would pull the root away from it.
    root->StopAllActions();
    // A root 400 high at scale 0.5 rises by 100: with the centre at y 320 it starts at 220.
    const float rise = root->GetContentSize().height * root->GetScaleY() * 0.5f;
    root->SetPosition(centre.x, centre.y - rise);
    root->RunAction(eng::EaseBackOut::Create(eng::MoveTo::Create(kEntranceSeconds, centre)));
}

void SetText(eng::Widget* widget, const std::string& text)
{
    if (auto* font = dynamic_cast<eng::TextBMFont*>(widget))
        font->SetString(text);
    else if (auto* label = dynamic_cast<eng::Text*>(widget))
        label->SetString(text);
}

void SetPicture(eng::Widget* widget, const std::string& picture)
{
    if (auto* image = dynamic_cast<eng::ImageView*>(widget))
        image->LoadTexture(picture);
    else if (auto* button = dynamic_cast<eng::Button*>(widget))
        button->LoadTextureNormal(picture);
}

} // namespace MainPopup

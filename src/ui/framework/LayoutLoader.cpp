/*
 * Loads layout files into widget trees and sets up the login screen, where the start button is
 * hidden and a missing widget is skipped.
 */
#include "ui/framework/LayoutLoader.h"

#include "engine/action/Ease.h"
#include "engine/action/Flow.h"
#include "engine/action/LookActions.h"
#include "engine/widget/LayoutReader.h"
#include "engine/widget/Widget.h"

eng::Ptr<eng::Widget> LoadLayoutWidget(const std::string& fileName) { return eng::LoadLayout(fileName); }

void DecorateLogin(eng::Widget* root)
{
    if (!root)
        return;
    if (eng::Widget* start = eng::FindWidget(root, "Bt_Start"))
        start->SetVisible(false);
    if (eng::Widget* logo = eng::FindWidget(root, "Im_Logo"))
    {
        // One cycle takes 1.2 seconds: 0.5 growing, 0.5 shrinking and 0.2 at rest. The scales are
        // absolute, so repeating the cycle does not make the size drift.
        auto pulse = eng::Sequence::Create(eng::EaseInOut::Create(eng::ScaleTo::Create(0.5f, 1.05f), 1.5f),
                                           eng::EaseInOut::Create(eng::ScaleTo::Create(0.5f, 1.0f), 1.5f),
                                           eng::Delay::Create(0.2f));
        logo->RunAction(eng::RepeatForever::Create(pulse));
    }
    if (eng::Widget* spinner = eng::FindWidget(root, "Img_Loading"))
        spinner->RunAction(eng::RepeatForever::Create(eng::RotateBy::Create(1.0f, 360.0f)));
}

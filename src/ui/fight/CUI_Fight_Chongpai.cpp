/*
 * Shows a short timed notice and reports its end through a callback. Open stores the callback and
 * shows the registered window; OnShowEnd runs a sequence that ends in Hide, and OnHideEnd then
 * calls the callback. OnHidePre stops the sequence, so an early hide takes the same way out.
 */
#include "ui/fight/CUI_Fight_Chongpai.h"

#include "core/IAudioEngine.h"
#include "core/IClientGlobal.h"
#include "engine/action/Flow.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/widget/Widget.h"
#include "ui/framework/CUIMgr.h"

CUI_Fight_Chongpai::CUI_Fight_Chongpai() : CUIBase(kWndName, kLayoutFile) {}

void CUI_Fight_Chongpai::SetCallBack(std::function<void(int)> callback)
{
    m_callback = std::move(callback);
}

bool CUI_Fight_Chongpai::Open(std::function<void(int)> callback)
{
    auto* wnd = dynamic_cast<CUI_Fight_Chongpai*>(CUIMgr::getInstance()->GetWnd(kWndName));
    if (!wnd)
        return false;
    // Stored before Show, so that it is in place however soon the window hides. In a window
    // already visible it replaces the waiting callback, which is then not called.
    wnd->SetCallBack(std::move(callback));
    if (wnd->IsVisable())
        return true; // already on its way out; it passes 1 when it hides
    if (wnd->Show(nullptr, 0))
        return true;
    // A failed show must not leave the callback behind for a later hide to call.
    wnd->SetCallBack(nullptr);
    return false;
}

bool CUI_Fight_Chongpai::OnShowEnd(void*, int)
{
    IClientGlobal* client = GetClientGlobal();
    if (IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr)
        audio->PlayEffect("ReArrange", false);

    eng::Ptr<eng::Action> hide = eng::Call::Create([this] { Hide(); });
    eng::Ptr<eng::Action> run;
    eng::Widget* picture = GetNode("img_Bg");
    if (picture)
    {
        picture->SetOpacity(0);
        run =
            eng::Sequence::Create(eng::FadeIn::Create(kFadeSeconds), eng::Delay::Create(kHoldSeconds), hide);
        m_pAnimated = picture;
    }
    else
    {
        // Without its picture the window still keeps its time and closes.
        run = eng::Sequence::Create(eng::Delay::Create(kFadeSeconds + kHoldSeconds), hide);
        m_pAnimated = GetRootNode();
    }
    m_pRunning = run;
    m_pAnimated->RunAction(run);
    return true;
}

bool CUI_Fight_Chongpai::OnHidePre()
{
    // Hidden after 0.3 s, the sequence would still call Hide 0.7 s later and could close a newer
    // showing.
    if (m_pAnimated && m_pRunning)
        m_pAnimated->StopAction(m_pRunning);
    m_pAnimated.Reset();
    m_pRunning.Reset();
    return true;
}

bool CUI_Fight_Chongpai::OnHideEnd()
{
    // Taken out first: the callback may show the window again.
    std::function<void(int)> callback;
    callback.swap(m_callback);
    if (callback)
        callback(1);
    return true;
}

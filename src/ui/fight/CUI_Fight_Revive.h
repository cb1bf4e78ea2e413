#pragma once

#include "core/IEventEngine.h"
#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

#include <functional>

class CSpriteBlur;

// Five more steps for diamonds when a level runs out of steps ("UI_Fight_Revive"). Shown with
// an sWndCallback: called once with 1 after a purchase, 0 after cancel.
class CUI_Fight_Revive : public CUIBase, public IEventExecuteSink
{
public:
    CUI_Fight_Revive();

    bool OnLoadWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;
    bool OnFreeWiget() override;
    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;

    // The diamonds one revive costs (config.ini, 20 without it).
    static int GetPrice();

    static constexpr const char* kName = "UI_Fight_Revive";
    static constexpr int kStepsAdded = 5;

protected:
    ~CUI_Fight_Revive() override;

private:
    void OnClickSure();
    void Finish(int result);
    void Refresh();
    void ListenToPack(bool on);

    std::function<void(int)> m_callback;
    int m_nPrice = 0;
    eng::Ptr<CSpriteBlur> m_pBackdrop;
    eng::Vec2 m_home; // where the root rests once risen
    bool m_bListening = false;
};

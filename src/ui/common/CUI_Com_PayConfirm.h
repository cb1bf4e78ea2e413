#pragma once

#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

#include <functional>
#include <string>

class CSpriteBlur;

// "UI_Com_PayConfirm": the desktop build's stand-in for the store's purchase sheet. Shows what
// is bought and its price; "Bt_PayYes" answers 1 (bought), "Bt_PayCancel" answers 0. The answer is
// given once; a window closed any other way answers 0.
class CUI_Com_PayConfirm : public CUIBase
{
public:
    CUI_Com_PayConfirm();

    // Shows the window for one purchase. False (and `answer` is never called) when the window
    // does not exist or cannot be shown; a purchase still waiting is answered 0 first.
    static bool Ask(const std::string& product, const std::string& price, std::function<void(int)> answer);

    bool OnLoadWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;

    static constexpr const char* kName = "UI_Com_PayConfirm";

protected:
    ~CUI_Com_PayConfirm() override;

private:
    void Answer(int result);
    void RemoveBackdrop();

    std::function<void(int)> m_answer;
    std::string m_product;
    std::string m_price;
    eng::Ptr<CSpriteBlur> m_pBackdrop;
};

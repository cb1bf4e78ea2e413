/*
 * Asks for one purchase at a time and hands the choice to a callback. Ask stores the product,
 * price and callback before Show, because OnShowPre fills the labels from them. Both buttons and
 * OnHideEnd end in Answer, which empties m_answer before using it, so whichever comes first
 * decides and later calls have no callback to run.
 */
#include "ui/common/CUI_Com_PayConfirm.h"

#include "core/IAudioEngine.h"
#include "core/IClientGlobal.h"
#include "engine/scene/Director.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/framework/CUIMgr.h"

CUI_Com_PayConfirm::CUI_Com_PayConfirm() : CUIBase(kName, "UI_Com_PayConfirm.json") {}

CUI_Com_PayConfirm::~CUI_Com_PayConfirm() { RemoveBackdrop(); }

bool CUI_Com_PayConfirm::Ask(const std::string& product, const std::string& price, std::function<void(int)> answer)
{
    auto* window = dynamic_cast<CUI_Com_PayConfirm*>(CUIMgr::getInstance()->GetWnd(kName));
    if (!window)
        return false;
    // The waiting purchase must be answered before its callback is overwritten below.
    if (window->IsVisable())
        window->Answer(0);
    window->m_product = product;
    window->m_price = price;
    window->m_answer = std::move(answer);
    if (!window->Show(nullptr, 0))
    {
        // Dropped so that a later Answer cannot call it after Ask has returned false.
        window->m_answer = nullptr;
        return false;
    }
    return true;
}

bool CUI_Com_PayConfirm::OnLoadWiget()
{
    if (eng::Widget* yes = GetNode("Bt_PayYes"))
        yes->SetClickCallback([this](eng::Widget*) { Answer(1); });
    if (eng::Widget* cancel = GetNode("Bt_PayCancel"))
        cancel->SetClickCallback([this](eng::Widget*) { Answer(0); });
    return true;
}

bool CUI_Com_PayConfirm::OnShowPre(void*, int)
{
    eng::Widget* root = GetRootNode();
    if (!root)
        return true;
    const eng::Size visible = eng::Director::Get().GetVisibleSize();
    const eng::Vec2 origin = eng::Director::Get().GetVisibleOrigin();
    root->SetAnchorPoint({0.5f, 0.5f});
    root->SetPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    if (auto* desc = dynamic_cast<eng::Text*>(GetNode("Lb_Desc")))
        desc->SetString(m_product.empty() ? std::string("购买") : m_product);
    if (auto* price = dynamic_cast<eng::Text*>(GetNode("Lb_Price")))
        price->SetString(m_price);
    IClientGlobal* client = GetClientGlobal();
    if (IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr)
        audio->PlayEffect("dialog", false);
    RemoveBackdrop();
    m_pBackdrop = CSpriteBlur::AddBelow(root);
    return true;
}

bool CUI_Com_PayConfirm::OnHideEnd()
{
    RemoveBackdrop();
    // Closed without a choice (the layout went away): the purchase did not happen.
    Answer(0);
    return true;
}

void CUI_Com_PayConfirm::Answer(int result)
{
    // The callback is moved out before Hide, since Hide can lead to OnHideEnd and its Answer(0):
    // after Bt_PayYes that inner call finds m_answer empty and 1 is still delivered. Calling it
    // last, from a local, lets it start a new Ask without overwriting the function being run.
    std::function<void(int)> answer;
    answer.swap(m_answer);
    if (IsVisable())
        Hide();
    if (answer)
        answer(result);
}

void CUI_Com_PayConfirm::RemoveBackdrop()
{
    if (eng::Ptr<CSpriteBlur> backdrop = m_pBackdrop)
    {
        m_pBackdrop.Reset();
        backdrop->RemoveFromParent(true);
    }
}

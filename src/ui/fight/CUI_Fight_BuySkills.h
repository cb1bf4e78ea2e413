#pragma once

#include "core/IEventEngine.h"
#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

class CSpriteBlur;

// One unit of an in-fight tool for diamonds ("UI_Fight_BuySkills"), shown with the goods id
// (4 bytes). Too few diamonds open the diamond shop and buy nothing.
class CUI_Fight_BuySkills : public CUIBase, public IEventExecuteSink
{
public:
    CUI_Fight_BuySkills();

    bool OnLoadWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;
    bool OnFreeWiget() override;
    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;

    int GetGoodsId() const { return m_nGoodsId; }

    static constexpr const char* kName = "UI_Fight_BuySkills";

protected:
    ~CUI_Fight_BuySkills() override;

private:
    void OnClickBuy();
    void RefreshDiamonds();
    void Listen(bool on);

    int m_nGoodsId = 0;
    eng::Ptr<CSpriteBlur> m_pBackdrop;
    eng::Vec2 m_home;
    bool m_bListening = false;
};

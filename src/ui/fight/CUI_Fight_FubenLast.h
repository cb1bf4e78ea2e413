#pragma once

#include "core/IEventEngine.h"
#include "core/inte.h"
#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

#include <functional>

class CSpriteBlur;

// The argument of "UI_Fight_FubenLast": the gift pieces left by reward level and the answer
// (1 bought, 0 declined), called exactly once.
struct sFubenLastHit
{
    int level1 = 0;
    int level2 = 0;
    int level3 = 0;
    std::function<void(int)> answer;
};

// The last hit ("UI_Fight_FubenLast"): the gift pieces still on the board for diamonds.
class CUI_Fight_FubenLast : public CUIBase, public IEventExecuteSink
{
public:
    static constexpr const char* kName = "UI_Fight_FubenLast";
    static constexpr int kDimondId = 1001;

    CUI_Fight_FubenLast();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;
    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;

    int GetPrice() const { return m_price.GetNum(); }

protected:
    ~CUI_Fight_FubenLast() override;

private:
    void RefreshLabels();
    void OnSure();
    void Answer(int result);
    void Subscribe(bool on);

    std::function<void(int)> m_answer;
    inte m_price;
    bool m_bSubscribed = false;
    eng::Ptr<CSpriteBlur> m_pBackdrop;
    eng::Vec2 m_home;
};

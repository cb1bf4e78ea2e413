#pragma once

#include "core/IEventEngine.h"
#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"
#include "ui/main/MainScreenQueries.h"

#include <string>
#include <vector>

class CSpriteBlur;
class CUI_Main_ActivityBase;

// "UI_Main_Activity": the activity centre, a pop-up whose tabs each show one page (gift,
// sign-in, liveness, first purchase) in its "Panel_Root". Shown with a 4-byte page code:
// 1 the gifts, 3 the liveness, 6 the first purchase, 4 and 5 no page, anything else (or no
// argument) the sign-in.
class CUI_Main_Activity : public CUIBase, public IEventExecuteSink, public IActivityTips
{
public:
    enum ePage
    {
        PAGE_GIFT = 0,
        PAGE_REGISTER = 1,
        PAGE_LIVENESS = 2,
        PAGE_FIRST_GIFT = 3,
        PAGE_COUNT = 4,
    };

    CUI_Main_Activity();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;
    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;
    std::string GetActivityTips() override { return GetTips(); }

    // Hides every page, shows `page` and darkens its tab; other values do nothing.
    void OnShowPage(int page);
    // The tab of each page carries "Img_News" while the page has something waiting.
    void OnUpdateState();
    // The first non-zero IsShowNew() of the pages, else 0.
    int IsShowAction();
    // The tip of the first page with something waiting; empty for none.
    std::string GetTips();

    static const char* PageName(int page);
    static const char* TabName(int page);

    static constexpr const char* kName = "UI_Main_Activity";

protected:
    ~CUI_Main_Activity() override;

private:
    CUI_Main_ActivityBase* Page(int page) const;
    void Subscribe(bool on);

    eng::Ptr<CSpriteBlur> m_pBlur;
    bool m_bSubscribed = false;
};

#pragma once

#include "engine/base/Ptr.h"
#include "ui/main/CUI_Main_ActivityBase.h"

#include <string>
#include <vector>

namespace eng
{
class ScrollView;
class Widget;
} // namespace eng

// One gift of the gift page: a reward of the reward table, taken once while its condition
// holds. Its widget is an "UI_Activity_LibaoItem.json" in the page's scroll view while shown.
class CUI_Activity_GiftItem
{
public:
    CUI_Activity_GiftItem() = default;
    CUI_Activity_GiftItem(const CUI_Activity_GiftItem&) = delete;
    CUI_Activity_GiftItem& operator=(const CUI_Activity_GiftItem&) = delete;

    virtual bool Create(int id, std::string title, int rewardId);
    virtual void Release();
    virtual int IsShow() { return 1; }
    virtual int IsShowNew() { return 0; }
    // Taken: dark, no touch, "已领取" shown; otherwise the button follows ShowCondition().
    virtual void UpdateState();
    // Grants the reward; only a granted reward marks the gift taken.
    virtual void OnClickButton();
    virtual int ShowCondition() { return 1; }
    // Two columns, top to bottom; the inner height grows with the count of items.
    virtual void AddNode(eng::ScrollView* view, int count, int index);
    virtual void RemoveNode(eng::ScrollView* view);
    virtual void InitNode();

    int GetId() const { return m_id; }
    eng::Widget* GetWidget() const { return m_node.Get(); }

protected:
    virtual ~CUI_Activity_GiftItem() = default;
    // The player prop that records the gift as taken (0/1).
    virtual int TakenProp() const = 0;

    int m_id = 0;
    std::string m_title;
    int m_rewardId = 0;
    eng::Ptr<eng::Widget> m_node;
};

// The first-recharge gift: offered until taken, takeable once any diamonds were bought.
class FirstChong : public CUI_Activity_GiftItem
{
public:
    int IsShow() override;
    int ShowCondition() override;
    void OnClickButton() override;

protected:
    int TakenProp() const override;
};

// The daily-recharge gift: takeable on the day of a diamond purchase, once a day.
class DayChong : public CUI_Activity_GiftItem
{
public:
    int IsShow() override;
    int ShowCondition() override;

protected:
    int TakenProp() const override;
};

// "UI_Main_ActivityGift": the recharge gifts of the activity centre.
class CUI_Main_ActivityGift : public CUI_Main_ActivityBase
{
public:
    CUI_Main_ActivityGift();

    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;

    const std::vector<CUI_Activity_GiftItem*>& GetItems() const { return m_items; }

    static constexpr const char* kName = "UI_Main_ActivityGift";

protected:
    ~CUI_Main_ActivityGift() override;

private:
    void RemoveNodes();
    void ReleaseItems();

    std::vector<CUI_Activity_GiftItem*> m_items; // owned
};

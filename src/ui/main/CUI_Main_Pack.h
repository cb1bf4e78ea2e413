#pragma once

#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

#include <functional>
#include <map>

class CSpriteBlur;
namespace eng
{
class ScrollView;
class Widget;
} // namespace eng

// One goods of the bag: its cell from "UI_Main_PackItem.json" in the bag's scroll view.
class CUI_Main_PackItem
{
public:
    // Null for a goods id of 0 or below.
    static CUI_Main_PackItem* Create(int goodsId);
    // Takes the cell out of the scroll view and deletes the item.
    void Release();

    // Loads the cell into `view` as item `index` of `count`, three to a row from the top; the
    // inner height grows to hold count / 3 + 1 rows, never below the view's own height.
    // False when the cell's layout cannot be loaded.
    bool SetNode(eng::ScrollView* view, int count, int index);
    void InitNode();
    void OnClickButton();

    // What a touch on the cell does (the bag shows the goods' description).
    void SetClickHandler(std::function<void(int goodsId)> handler) { m_onClick = std::move(handler); }
    int GetGoodsId() const { return m_nGoodsId; }
    eng::Widget* GetNode() const { return m_pNode.Get(); }

    static constexpr const char* kLayoutFile = "UI_Main_PackItem.json";
    static constexpr int kColumns = 3;

private:
    explicit CUI_Main_PackItem(int goodsId) : m_nGoodsId(goodsId) {}
    ~CUI_Main_PackItem();

    int m_nGoodsId;
    eng::Ptr<eng::Widget> m_pNode;
    int m_nCount = 0; // of this goods in the bag when the cell was made
    std::function<void(int)> m_onClick;
};

// "UI_Main_Pack": the goods of the bag that have a goods row marked "InPack", by ascending id,
// and a description panel for the one touched.
class CUI_Main_Pack : public CUIBase
{
public:
    CUI_Main_Pack();

    bool OnLoadWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;

    void ShowDesc(int goodsId);
    void HideDesc();

    const std::map<int, CUI_Main_PackItem*>& GetItems() const { return m_items; }

    static constexpr const char* kName = "UI_Main_Pack";

protected:
    ~CUI_Main_Pack() override;

private:
    void ReleaseItems();

    std::map<int, CUI_Main_PackItem*> m_items; // by position, owned
    eng::Ptr<CSpriteBlur> m_pBackdrop;
};

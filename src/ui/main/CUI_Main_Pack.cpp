/*
 * Lists the bag's goods as cells in a scroll view and describes the one touched. OnShowPre throws
 * the old cells away and builds new ones from the bag, so the numbers shown are those at opening.
 * A touch travels from a cell's button through its click handler to ShowDesc with the goods id.
 * The window owns its items in m_items; ReleaseItems deletes them before a rebuild, on hide and in
 * the destructor.
 */
#include "ui/main/CUI_Main_Pack.h"

#include "config/IGoodDataLoader.h"
#include "engine/widget/LayoutReader.h"
#include "engine/widget/ScrollView.h"
#include "player/IPackPart.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/fight/ScreenKit.h"
#include "ui/main/MainPopup.h"

#include <algorithm>
#include <set>

CUI_Main_PackItem* CUI_Main_PackItem::Create(int goodsId)
{
    return goodsId > 0 ? new CUI_Main_PackItem(goodsId) : nullptr;
}

CUI_Main_PackItem::~CUI_Main_PackItem() = default;

void CUI_Main_PackItem::Release()
{
    // The node is null when SetNode could not load the layout, and such an item is released here
    // too. The object is gone on return, so the caller must drop its pointer.
    if (m_pNode)
    {
        m_pNode->RemoveFromParent(true);
        m_pNode.Reset();
    }
    delete this;
}

bool CUI_Main_PackItem::SetNode(eng::ScrollView* view, int count, int index)
{
    if (!view || count <= 0 || index < 0)
        return false;
    m_pNode = eng::LoadLayout(kLayoutFile);
    if (!m_pNode)
        return false;
    m_nCount = ScreenKit::GoodsCount(m_nGoodsId);
    const eng::Size item = m_pNode->GetContentSize();
    const eng::Size viewSize = view->GetViewSize();
    // Heights count from the bottom, so rows are placed down from `inner`. For 7 goods, cells 100
    // high and a view of 250, there are 7 / 3 + 1 = 3 rows and `inner` is 300; index 4 lands in
    // column 1 at 300 - 2 * 100 = 100. Cells of one filling need the same count, or the rows would
    // not line up.
    const float inner = std::max(static_cast<float>(count / kColumns + 1) * item.height, viewSize.height);
    view->SetInnerContainerSize({std::max(view->GetInnerContainerSize().width, viewSize.width), inner});
    m_pNode->SetAnchorPoint({0, 0});
    m_pNode->SetPosition(static_cast<float>(index % kColumns) * item.width,
                         inner - static_cast<float>(index / kColumns + 1) * item.height);
    view->AddChild(m_pNode.Get());
    InitNode();
    return true;
}

void CUI_Main_PackItem::InitNode()
{
    if (!m_pNode)
        return;
    MainPopup::SetText(eng::FindWidget(m_pNode.Get(), "BMF_Num"), ScreenKit::Format("%d", m_nCount));
    const sGoodData* goods = ScreenKit::GoodData(m_nGoodsId);
    MainPopup::SetPicture(eng::FindWidget(m_pNode.Get(), "Img_Icon"), goods ? goods->icon : std::string());
    // The callback captures the raw item, which is why Release takes the button's cell away before
    // the delete.
    if (eng::Widget* button = eng::FindWidget(m_pNode.Get(), "Bt_Item"))
        button->SetClickCallback([this](eng::Widget*) { OnClickButton(); });
}

void CUI_Main_PackItem::OnClickButton()
{
    if (m_onClick)
        m_onClick(m_nGoodsId);
}

CUI_Main_Pack::CUI_Main_Pack() : CUIBase(kName, "UI_Main_Pack.json") {}

CUI_Main_Pack::~CUI_Main_Pack()
{
    ReleaseItems();
    ScreenKit::RemoveBackdrop(m_pBackdrop);
}

bool CUI_Main_Pack::OnLoadWiget()
{
    if (eng::Widget* sure = GetNode("Bt_Sure"))
        sure->SetClickCallback([this](eng::Widget*) { HideDesc(); });
    if (eng::Widget* close = GetNode("Bt_Close"))
        close->SetClickCallback(
            [this](eng::Widget*)
            {
                ScreenKit::PlayEffect("button");
                Hide();
            });
    return true;
}

bool CUI_Main_Pack::OnShowPre(void*, int)
{
    HideDesc();
    ReleaseItems();
    auto* view = dynamic_cast<eng::ScrollView*>(GetNode("ScrollView"));
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    std::vector<int> listed;
    if (bag)
    {
        // The set gives the goods in ascending id and without duplicates, which fixes the order of
        // the cells.
        std::set<int> ids;
        bag->GetAllGoods(ids);
        for (int goodsId : ids)
        {
            const sGoodData* goods = ScreenKit::GoodData(goodsId);
            if (goods && goods->inPack && bag->GetGoodsNum(goodsId) > 0)
                listed.push_back(goodsId);
        }
    }
    const int count = static_cast<int>(listed.size());
    for (int i = 0; i < count && view; ++i)
    {
        CUI_Main_PackItem* item = CUI_Main_PackItem::Create(listed[i]);
        if (!item)
            continue;
        item->SetClickHandler([this](int goodsId) { ShowDesc(goodsId); });
        // This item is not in m_items yet, so it has to be released here or it would leak; its
        // position stays unused.
        if (!item->SetNode(view, count, i))
        {
            item->Release();
            continue;
        }
        m_items[i] = item;
    }
    if (view)
        view->JumpToTop();
    // An empty bag says so, and where tools come from, instead of showing a bare frame.
    if (eng::Widget* empty = GetNode("Lb_Empty"))
        empty->SetVisible(count == 0);
    MainPopup::Enter(this, m_pBackdrop);
    return true;
}

bool CUI_Main_Pack::OnHideEnd()
{
    ReleaseItems();
    HideDesc();
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

void CUI_Main_Pack::ShowDesc(int goodsId)
{
    eng::Widget* panel = GetNode("Panel_TiShi");
    if (!panel)
        return;
    const sGoodData* goods = ScreenKit::GoodData(goodsId);
    panel->SetVisible(true);
    MainPopup::SetText(eng::FindWidget(panel, "Label_Name"), goods ? goods->name : std::string());
    MainPopup::SetText(eng::FindWidget(panel, "Label_Desc"), goods ? goods->desc : std::string());
    MainPopup::SetPicture(eng::FindWidget(panel, "Img_Icon"), goods ? goods->icon : std::string());
}

void CUI_Main_Pack::HideDesc()
{
    if (eng::Widget* panel = GetNode("Panel_TiShi"))
        panel->SetVisible(false);
}

void CUI_Main_Pack::ReleaseItems()
{
    std::map<int, CUI_Main_PackItem*> items;
    // The member is emptied first, so m_items never holds a deleted item.
    items.swap(m_items);
    for (auto& [position, item] : items)
        item->Release();
}

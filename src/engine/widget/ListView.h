#pragma once

#include "engine/widget/ScrollView.h"

#include <vector>

namespace eng
{

// A scroll view that arranges its items in one column (vertical, the default, first item at
// the top, items flush left) or one row (horizontal, first item at the left, items centred
// vertically), with a margin between them. Items are rearranged whenever they change;
// after changing an item's size, call RefreshView. An item removed from its parent by other
// means leaves the list at the next list operation.
class ListView : public ScrollView
{
public:
    static Ptr<ListView> Create() { return Ptr<ListView>(new ListView()); }
    const char* GetKind() const override { return "ListView"; }

    // The widget that default items copy; kept alive by the list, wherever it is attached.
    void SetItemModel(Widget* model) { m_model = model; }
    Widget* GetItemModel() const { return m_model.Get(); }
    // A copy of the model at the end (or at `index`); null without a model.
    Widget* PushBackDefaultItem();
    Widget* InsertDefaultItem(int index);
    // `item` must not have a parent.
    void PushBackCustomItem(Widget* item);
    void InsertCustomItem(Widget* item, int index); // index is clamped to 0..count
    void RemoveItem(int index);                     // out of range does nothing
    void RemoveLastItem();
    void RemoveAllItems();
    Widget* GetItem(int index); // null out of range
    const std::vector<Ptr<Widget>>& GetItems();
    int GetItemCount() { return static_cast<int>(GetItems().size()); }
    int GetIndex(const Widget* item); // -1 when not an item
    void SetItemsMargin(float margin);
    float GetItemsMargin() const { return m_margin; }
    void RefreshView();

protected:
    ListView() = default;
    void AddContent(Node* child, int localZ) override;
    void LayoutContent() override { RefreshView(); }
    Ptr<Widget> CreateBlank() const override { return Create(); }
    void CopyPropertiesFrom(const Widget& other) override;
    void CopyChildrenFrom(const Widget& other) override;

private:
    void Prune();

    std::vector<Ptr<Widget>> m_items;
    Ptr<Widget> m_model;
    float m_margin = 0;
};

} // namespace eng

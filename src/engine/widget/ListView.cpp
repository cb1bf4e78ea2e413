/*
 * Keeps widgets in list order in m_items, mirrors them as children of the scroll view's inner
 * container, and stacks them in a row or a column. Adding and removing change both places and end
 * in RefreshView, which resizes the container and positions the items. An item can also leave the
 * container without the list being told, so Prune drops such entries before the items are used.
 * Copying clones the model and the items.
 */
#include "engine/widget/ListView.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace eng
{

// An entry belongs to the list only while its parent is the inner container. The remaining items
// keep their order, but indexes after a dropped one move down.
void ListView::Prune()
{
    Node* inner = m_inner.Get();
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [inner](const Ptr<Widget>& item) { return item->GetParent() != inner; }),
                  m_items.end());
}

Widget* ListView::PushBackDefaultItem()
{
    return InsertDefaultItem(static_cast<int>(GetItems().size()));
}

// Returns null without a model. The raw pointer stays valid after the local Ptr ends because
// m_items holds the clone.
Widget* ListView::InsertDefaultItem(int index)
{
    if (!m_model)
        return nullptr;
    Ptr<Widget> item = m_model->Clone();
    InsertCustomItem(item, index);
    return item;
}

void ListView::PushBackCustomItem(Widget* item)
{
    InsertCustomItem(item, static_cast<int>(GetItems().size()));
}

void ListView::InsertCustomItem(Widget* item, int index)
{
    // Without asserts, the test below quietly ignores such an item.
    assert(item && !item->GetParent() &&
           "ListView item: pass a widget without a parent (RemoveFromParent first)");
    if (!item || item->GetParent())
        return;
    Prune();
    // Follows Prune so that the index refers to live items only. With 3 items, 7 becomes 3 and
    // appends, and -1 becomes 0.
    index = Clamp(index, 0, static_cast<int>(m_items.size()));
    m_items.insert(m_items.begin() + index, Ptr<Widget>(item));
    m_inner->AddChild(item, item->GetLocalZOrder());
    RefreshView();
}

void ListView::RemoveItem(int index)
{
    Prune();
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    // Keeps the item alive between leaving m_items and leaving the container.
    Ptr<Widget> item = m_items[static_cast<size_t>(index)];
    m_items.erase(m_items.begin() + index);
    m_inner->RemoveChild(item, true);
    RefreshView();
}

void ListView::RemoveLastItem()
{
    // On an empty list this passes -1, which RemoveItem ignores.
    RemoveItem(static_cast<int>(GetItems().size()) - 1);
}

void ListView::RemoveAllItems()
{
    std::vector<Ptr<Widget>> items;
    items.swap(m_items);
    for (auto& item : items)
        if (item->GetParent() == m_inner.Get())
            m_inner->RemoveChild(item, true);
    RefreshView();
}

Widget* ListView::GetItem(int index)
{
    const auto& items = GetItems();
    if (index < 0 || index >= static_cast<int>(items.size()))
        return nullptr;
    return items[static_cast<size_t>(index)];
}

// The reference shows the live vector, so adding or removing items while looping over it breaks
// the loop.
const std::vector<Ptr<Widget>>& ListView::GetItems()
{
    Prune();
    return m_items;
}

int ListView::GetIndex(const Widget* item)
{
    const auto& items = GetItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Get() == item)
            return static_cast<int>(i);
    return -1;
}

void ListView::SetItemsMargin(float margin)
{
    m_margin = std::isfinite(margin) ? margin : 0;
    RefreshView();
}

void ListView::RefreshView()
{
    Prune();
    const bool horizontal = GetDirection() == Direction::Horizontal;
    float total = 0;
    for (const auto& item : m_items)
    {
        Size s = item->GetContentSize();
        total +=
            horizontal ? s.width * std::fabs(item->GetScaleX()) : s.height * std::fabs(item->GetScaleY());
    }
    // Three items 40 high with margin 10 need 3 * 40 + 2 * 10 = 140. The guard keeps size() - 1
    // from wrapping on an empty list.
    if (!m_items.empty())
        total += m_margin * static_cast<float>(m_items.size() - 1);
    Size view = GetViewSize();
    SetInnerContainerSize(horizontal ? Size{total, view.height} : Size{view.width, total});
    Size inner = GetInnerContainerSize();

    // Y grows upwards, so a column starts at the top: in an inner height of 200, those items get
    // lower edges at 160, 110 and 60.
    float cursor = horizontal ? 0 : inner.height;
    for (const auto& item : m_items)
    {
        Size s = item->GetContentSize();
        float w = s.width * std::fabs(item->GetScaleX());
        float h = s.height * std::fabs(item->GetScaleY());
        Vec2 anchor = item->GetAnchorPoint();
        float minX, minY;
        if (horizontal)
        {
            minX = cursor;
            minY = (inner.height - h) / 2;
            cursor += w + m_margin;
        }
        else
        {
            minX = 0;
            minY = cursor - h;
            cursor = minY - m_margin;
        }
        // A position refers to the anchor point, so the lower left corner is shifted: width 100
        // and anchor 0.5 add 50.
        item->SetPosition(minX + anchor.x * w, minY + anchor.y * h);
    }
}

void ListView::AddContent(Node* child, int localZ)
{
    auto* item = dynamic_cast<Widget*>(child);
    if (!item)
    {
        ScrollView::AddContent(child, localZ);
        return;
    }
    // Set first, because InsertCustomItem passes on the item's own z order.
    item->SetLocalZOrder(localZ);
    PushBackCustomItem(item);
}

void ListView::CopyPropertiesFrom(const Widget& other)
{
    ScrollView::CopyPropertiesFrom(other);
    if (const auto* list = dynamic_cast<const ListView*>(&other))
    {
        m_margin = list->m_margin;
        m_model = list->m_model ? list->m_model->Clone() : nullptr;
    }
}

void ListView::CopyChildrenFrom(const Widget& other)
{
    // Widgets beside the inner container, if any, then the items in list order.
    Panel::CopyChildrenFrom(other);
    const auto* list = dynamic_cast<const ListView*>(&other);
    if (!list)
        return;
    // The source is const and cannot be pruned, so entries that have left its container are
    // skipped here.
    for (const auto& item : list->m_items)
        if (item->GetParent() == list->m_inner.Get())
            PushBackCustomItem(item->Clone());
}

} // namespace eng

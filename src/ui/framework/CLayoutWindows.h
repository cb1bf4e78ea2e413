#pragma once

#include "engine/base/Ptr.h"
#include "engine/scene/Node.h"

#include <vector>

class CUIBase;

// One window a layout creates: its registry name, the z-order at which the layout loads it and
// how to make it. `make` stays null until the window's class is written, so adding a window is
// one line in its layout's table. Windows with `loadedByLayout` false (pages of another window)
// are created with the layout but loaded by their owner.
struct sLayoutWindow
{
    const char* name;
    int zOrder;
    CUIBase* (*make)();
    bool loadedByLayout = true;
};

template <class T> CUIBase* MakeLayoutWindow()
{
    return new T();
}

// The tables of the main, fight and common layouts, in the order the layouts load them.
const std::vector<sLayoutWindow>& GetMainLayoutWindows();
const std::vector<sLayoutWindow>& GetFightLayoutWindows();
const std::vector<sLayoutWindow>& GetCommonLayoutWindows();

// The windows one layout owns: made and Create()d from a table, loaded into a node, freed and
// released together.
class CLayoutWindowSet
{
public:
    CLayoutWindowSet() = default;
    ~CLayoutWindowSet() { ReleaseAll(); }
    CLayoutWindowSet(const CLayoutWindowSet&) = delete;
    CLayoutWindowSet& operator=(const CLayoutWindowSet&) = delete;

    // Makes every window of the table that has a maker. A window whose Create fails is
    // released and left out: what needs it then finds no window and does nothing.
    void CreateAll(const std::vector<sLayoutWindow>& table);
    // Creates one window made elsewhere (the guide table's steps) and keeps it like the
    // table's; a window whose Create fails is released. False then.
    bool Adopt(CUIBase* window, int zOrder);
    // Loads one window's widgets into `node` at its z-order (and keeps `node` as the place of a
    // later lazy load). Nothing for a window the layout does not load.
    void Load(int index, eng::Node* node);
    void LoadAll(eng::Node* node);
    // Gives every window a holder of its own in `node`, at its z-order and in table order, and
    // leaves the widgets to the window's first Show: a layout file is read when its window is
    // first needed, and the windows still draw in the table's order whenever they load. The
    // widgets keep their z-order inside the holder, so what a window adds beside them (a guide
    // step's shield) is ordered as before.
    void PlaceAll(eng::Node* node);
    void FreeAll();
    void ReleaseAll();

    int Count() const { return static_cast<int>(m_windows.size()); }
    bool IsLoadedByLayout(int index) const;

private:
    struct sEntry
    {
        CUIBase* window; // owned: released by ReleaseAll
        int zOrder;
        bool loadedByLayout;
        eng::Ptr<eng::Node> holder; // set by PlaceAll
    };
    std::vector<sEntry> m_windows;
};

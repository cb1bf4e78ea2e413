#pragma once

#include "ui/guide/CUI_NewGuid_Base.h"

class COperation_GameSwap;

// Shows a drag of one piece onto its neighbour. Dragging from one of the two cells onto the
// other passes: the window hides and the swap is made through the input's swap operation as
// soon as it is ready. "Bt_Skip" hides the window and counts the step's level as done.
class CUI_NewGuid_Swap : public CUI_NewGuid_Base
{
public:
    // `swapCells` "a+b" (the first two cells are used), `highlight` the cells lifted above
    // the dark cover.
    CUI_NewGuid_Swap(std::string wndName, std::string layoutFile, const std::string& swapCells,
                     const std::string& highlight);

    bool OnLoadWiget() override;
    bool OnRelease() override;

    // A swap was asked for and the operation was not ready yet.
    bool IsSwapPending() const { return m_bPending; }
    bool HasCells() const { return m_cells.size() >= 2; }

    // The working swap operation that is not busy, or null.
    static COperation_GameSwap* ReadySwap();

protected:
    void OnGuideShow() override;
    void OnGuideTouchBegan(const eng::Touch& touch) override;
    void OnGuideTouchMoved(const eng::Touch& touch) override;
    void OnGuideTouchEnded(const eng::Touch& touch) override;

private:
    void Follow(const eng::Touch& touch);
    void Pass(sCoord from, sCoord to);
    // Makes the pending swap when the operation is ready; true when nothing waits any more.
    bool TrySwap();
    void StopWaiting();
    void Skip();

    std::vector<sCoord> m_cells;
    std::vector<sCoord> m_highlight;
    bool m_bDragFromCell = false;
    sCoord m_dragFrom{-1, -1};
    bool m_bPending = false;
    sCoord m_swapFrom{-1, -1};
    sCoord m_swapTo{-1, -1};
};

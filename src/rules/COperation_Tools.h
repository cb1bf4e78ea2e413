#pragma once

#include "engine/base/Math.h"
#include "rules/COperationBase.h"

#include <memory>

class CElement;

// The tool operations of the tools bar. The bar activates one for one use; the next touch on
// the board goes to it instead of the swap. Each takes one of its goods from the pack (the
// tool store first, then the bag), fires EVENT_FIGHT_TOOL_USED, reports the use and makes the
// swap current again. Without a pack (no tools host) the use stops after the board step and
// the tool stays current. Only the touch's beginning acts; a touch off the board or on an
// empty cell is not claimed.
//
// Spoon and exchange change the board outside a move, so after their use the input ends with
// true and the elimination clears what they left (the hit piece, the lines made).

// Hits the tapped piece once (a covered piece loses a layer). Balloons are refused.
class COperation_ToolsSpone : public COperationBase
{
public:
    static constexpr int kGoodsId = 1002;

    COperation_ToolsSpone() : COperationBase(eOperation_ToolsSpone) {}

    void Active() override;
    void Shut() override;
    bool OnTouchBegan(const eng::Touch& touch) override;
    void ExSpoonTools();

    eng::Vec2 GetSelected() const { return m_selected; }
    bool IsBusy() const { return m_bBusy; }

protected:
    ~COperation_ToolsSpone() override = default;

private:
    eng::Vec2 m_selected; // the cell, (0, 0) when none
    bool m_bBusy = false;
};

// Swaps any two tapped movable pieces, neighbours or not, whether or not they line up.
class COperation_ToolsExchange : public COperationBase
{
public:
    static constexpr int kGoodsId = 1003;
    static constexpr float kMoveSpeed = 1000.0f; // points per second

    COperation_ToolsExchange() : COperationBase(eOperation_ToolsExchange) {}

    void Release() override;
    void Active() override;
    // Both selected pieces look normal again.
    void Shut() override;
    bool OnTouchBegan(const eng::Touch& touch) override;
    // Both pieces move to each other's place, then ExchengeToolsCall.
    void ExExchengeTools();
    // The move is over: the pieces exchange cells and the tool is used.
    void ExchengeToolsCall();

    eng::Vec2 GetFirst() const { return m_first; }
    eng::Vec2 GetSecond() const { return m_second; }
    bool IsBusy() const { return m_bBusy; }

protected:
    ~COperation_ToolsExchange() override = default;

private:
    void ClearSelection();

    eng::Vec2 m_first; // cells, (0, 0) when none
    eng::Vec2 m_second;
    bool m_hasFirst = false;
    bool m_hasSecond = false;
    int m_nFirstId = 0; // the pieces, looked up again when the move ends
    int m_nSecondId = 0;
    bool m_bBusy = false;
    // The move's callback holds it weakly: a released operation is not called back.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};

// Gives the tapped plain piece the special buff the player picks in the tools bar.
class COperation_ToolsBuff : public COperationBase
{
public:
    static constexpr int kGoodsId = 1004;
    // What the bar's choice becomes on the piece.
    static constexpr int kBuffSource = 3;

    COperation_ToolsBuff() : COperationBase(eOperation_ToolsBuff) {}

    void Release() override;
    void Active() override;
    void Shut() override;
    bool OnTouchBegan(const eng::Touch& touch) override;
    // Asks the tools bar for the buff kind.
    void ExHengzongBuff();
    // The chosen kind goes onto the selected piece and the tool is used.
    void OnBuffCallBack(int kind);

    eng::Vec2 GetSelected() const { return m_selected; }

protected:
    ~COperation_ToolsBuff() override = default;

private:
    eng::Vec2 m_selected;
    bool m_hasSelected = false;
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};

// Five more steps, all within its activation (no touch, no window, no analytics).
class COperation_ToolsAddSteps : public COperationBase
{
public:
    static constexpr int kGoodsId = 1006;
    static constexpr int kSteps = 5;

    COperation_ToolsAddSteps() : COperationBase(eOperation_ToolsAddSteps) {}

    void Active() override;

protected:
    ~COperation_ToolsAddSteps() override = default;
};

// Every piece of the tapped piece's colour counts once more until the loop ends.
class COperation_ToolsAddEffect : public COperationBase
{
public:
    static constexpr int kGoodsId = 1005;

    COperation_ToolsAddEffect() : COperationBase(eOperation_ToolsAddEffect) {}

    void Active() override;
    void Shut() override;
    bool OnTouchBegan(const eng::Touch& touch) override;
    void ExAddEffect();

    eng::Vec2 GetSelected() const { return m_selected; }

protected:
    ~COperation_ToolsAddEffect() override = default;

private:
    eng::Vec2 m_selected;
    bool m_hasSelected = false;
};

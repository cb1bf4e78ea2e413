#pragma once

#include "rules/COperationBase.h"

// The tap of a Fuben stage: marks the tapped piece or gift for the elimination, sets off a
// tapped bomb at once, and ends the input's run. A tap on an empty cell is refused and the
// input stays open.
class COperation_GameClick : public COperationBase
{
public:
    COperation_GameClick() : COperationBase(eOperation_Game) {}

    // Fires EVENT_FIGHT_OPERATION_START, which clears every mark. The working flag is left
    // alone, so each opening of the input clears the marks again.
    void Active() override;
    void Shut() override {}
    bool OnTouchBegan(const eng::Touch& touch) override;
    void OnTouchMoved(const eng::Touch&) override {}
    void OnTouchEnded(const eng::Touch&) override {}

protected:
    ~COperation_GameClick() override = default;
};

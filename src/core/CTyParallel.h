#pragma once

#include "core/CTySerial.h"

// Starts all of its children and ends once every one of them has ended.
class CTyParallel : public CTyComposite
{
public:
    static CTyParallel* create() { return new CTyParallel(); }

    // Takes ownership; a null action is ignored.
    void PushBack(CTyAction* action);
    void OnExecute(void* data) override;
    void Notice(IActionCall* from, void* data) override;

protected:
    CTyParallel() = default;
    ~CTyParallel() override = default;

private:
    int m_nEndCount = 0;
};

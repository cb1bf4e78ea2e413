#pragma once

#include "core/CTyAction.h"

#include <cstddef>
#include <vector>

// Starts all of its children and ends once every one of them has ended.
class CTyParallel : public CTyAction
{
public:
    static CTyParallel* create() { return new CTyParallel(); }

    // Takes ownership; a null action is ignored.
    void PushBack(CTyAction* action);
    void OnExecute(void* data) override;
    void Notice(IActionCall* from, void* data) override;
    void Release() override;
    std::size_t GetCount() const { return m_children.size(); }

protected:
    CTyParallel() = default;
    ~CTyParallel() override = default;

private:
    std::vector<CTyAction*> m_children;
    int m_nEndCount = 0;
};

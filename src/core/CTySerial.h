#pragma once

#include "core/CTyAction.h"

#include <cstddef>
#include <vector>

// Runs its children one after another: each child starts the next, the last tells the serial.
class CTySerial : public CTyAction
{
public:
    static CTySerial* create() { return new CTySerial(); }

    // Takes ownership; a null action is ignored.
    void PushBack(CTyAction* action);
    void OnExecute(void* data) override;
    void Notice(IActionCall* from, void* data) override;
    void Release() override;
    std::size_t GetCount() const { return m_children.size(); }

protected:
    CTySerial() = default;
    ~CTySerial() override = default;

private:
    std::vector<CTyAction*> m_children;
};

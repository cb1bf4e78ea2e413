#pragma once

#include "core/CTyAction.h"

#include <cstddef>
#include <vector>

// Base of the containers: owns its children and releases them with itself.
class CTyComposite : public CTyAction
{
public:
    void Release() override;
    std::size_t GetCount() const { return m_children.size(); }

protected:
    CTyComposite() = default;
    ~CTyComposite() override = default;

    using Children = std::vector<CTyAction*, core::SmallBlockAllocator<CTyAction*>>;
    Children m_children;
};

// Runs its children one after another: each child starts the next, the last tells the serial.
class CTySerial : public CTyComposite
{
public:
    static CTySerial* create() { return new CTySerial(); }

    // Takes ownership; a null action is ignored.
    void PushBack(CTyAction* action);
    void OnExecute(void* data) override;
    void Notice(IActionCall* from, void* data) override;

protected:
    CTySerial() = default;
    ~CTySerial() override = default;
};

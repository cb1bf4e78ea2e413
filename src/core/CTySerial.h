#pragma once

#include "core/CTyAction.h"

#include <cstddef>

// Base of the containers: owns its children and releases them with itself.
class CTyComposite : public CTyAction
{
public:
    void Release() override;
    std::size_t GetCount() const { return m_count; }

protected:
    CTyComposite() = default;
    ~CTyComposite() override = default;

    void Append(CTyAction* action);
    CTyAction* First() const { return m_first; }
    CTyAction* Last() const { return m_last; }

private:
    CTyAction* m_first = nullptr; // owned, as is each one's next sibling
    CTyAction* m_last = nullptr;
    std::size_t m_count = 0;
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

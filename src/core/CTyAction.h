#pragma once

#include "core/ITyAction.h"
#include "core/SmallBlocks.h"

// Base of every action: ending starts the execute handler, or else tells the notice handler.
class CTyAction : public ITyAction
{
public:
    void Notice(IActionCall* from, void* data) override;
    void SetNoticeHandler(IActionCall* handler) override { m_pNoticeHandler = handler; }
    void SetExecuteHandler(IActionCall* handler) override { m_pExecuteHandler = handler; }
    void Release() override;

    IActionCall* GetNoticeHandler() const { return m_pNoticeHandler; }
    IActionCall* GetExecuteHandler() const { return m_pExecuteHandler; }

    // The end of this action. Whoever is told may free this action before the call returns:
    // callers must not touch the object afterwards.
    void OnExecuteEnd(void* data);

    // Actions live in small blocks: a move makes and releases hundreds of them.
    static void* operator new(std::size_t size) { return core::TakeSmallBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { core::GiveSmallBlock(block, size); }

protected:
    CTyAction() = default;
    ~CTyAction() override = default;

private:
    friend class CTyComposite;
    friend class CTyParallel;

    IActionCall* m_pNoticeHandler = nullptr;
    IActionCall* m_pExecuteHandler = nullptr;
    // The next child of the container that owns this action: a container's children are a
    // chain through them, so pushing a child allocates nothing.
    CTyAction* m_pNextSibling = nullptr;
};

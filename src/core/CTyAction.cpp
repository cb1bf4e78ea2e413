#include "core/CTyAction.h"
#include "core/CTyParallel.h"
#include "core/CTySerial.h"

void CTyAction::Notice(IActionCall* /*from*/, void* /*data*/) {}

void CTyAction::Release() { delete this; }

void CTyAction::OnExecuteEnd(void* data)
{
    // Read the handlers first: what follows may release this action.
    IActionCall* execute = m_pExecuteHandler;
    IActionCall* notice = m_pNoticeHandler;
    if (execute)
        execute->OnExecute(data);
    else if (notice)
        notice->Notice(this, data);
}

void CTyComposite::Append(CTyAction* action)
{
    action->m_pNextSibling = nullptr;
    if (m_last)
        m_last->m_pNextSibling = action;
    else
        m_first = action;
    m_last = action;
    ++m_count;
}

void CTySerial::PushBack(CTyAction* action)
{
    if (!action)
        return;
    action->SetNoticeHandler(this);
    if (CTyAction* last = Last())
    {
        last->SetNoticeHandler(nullptr);
        last->SetExecuteHandler(action);
    }
    Append(action);
}

void CTySerial::OnExecute(void* data)
{
    if (!First())
    {
        OnExecuteEnd(data);
        return;
    }
    First()->OnExecute(data);
}

void CTySerial::Notice(IActionCall* /*from*/, void* data) { OnExecuteEnd(data); }

void CTyComposite::Release()
{
    CTyAction* child = m_first;
    m_first = m_last = nullptr;
    m_count = 0;
    while (child)
    {
        CTyAction* next = child->m_pNextSibling;
        child->Release();
        child = next;
    }
    delete this;
}

void CTyParallel::PushBack(CTyAction* action)
{
    if (!action)
        return;
    action->SetNoticeHandler(this);
    Append(action);
}

void CTyParallel::OnExecute(void* data)
{
    m_nEndCount = 0;
    if (!First())
    {
        OnExecuteEnd(data);
        return;
    }
    // When every child ends inside its own start, the last one ends this parallel, whose
    // owner may free it at once: each next child is read before the start of the one before
    // it, and nothing of this object is touched after the last start. Children pushed
    // meanwhile are not started.
    CTyAction* const last = Last();
    for (CTyAction* child = First();;)
    {
        CTyAction* next = child->m_pNextSibling;
        const bool wasLast = child == last;
        child->OnExecute(data);
        if (wasLast)
            break;
        child = next;
    }
}

void CTyParallel::Notice(IActionCall* /*from*/, void* data)
{
    ++m_nEndCount;
    if (m_nEndCount == static_cast<int>(GetCount()))
        OnExecuteEnd(data);
}

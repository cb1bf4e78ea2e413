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

void CTySerial::PushBack(CTyAction* action)
{
    if (!action)
        return;
    action->SetNoticeHandler(this);
    if (!m_children.empty())
    {
        CTyAction* last = m_children.back();
        last->SetNoticeHandler(nullptr);
        last->SetExecuteHandler(action);
    }
    m_children.push_back(action);
}

void CTySerial::OnExecute(void* data)
{
    if (m_children.empty())
    {
        OnExecuteEnd(data);
        return;
    }
    m_children.front()->OnExecute(data);
}

void CTySerial::Notice(IActionCall* /*from*/, void* data) { OnExecuteEnd(data); }

void CTyComposite::Release()
{
    Children children;
    children.swap(m_children);
    for (CTyAction* child : children)
        child->Release();
    delete this;
}

void CTyParallel::PushBack(CTyAction* action)
{
    if (!action)
        return;
    action->SetNoticeHandler(this);
    m_children.push_back(action);
}

void CTyParallel::OnExecute(void* data)
{
    m_nEndCount = 0;
    if (m_children.empty())
    {
        OnExecuteEnd(data);
        return;
    }
    // When every child ends inside its own start, the last one ends this parallel, whose
    // owner may free it at once: walk a copy and touch nothing of this object afterwards.
    const Children children = m_children;
    for (CTyAction* child : children)
        child->OnExecute(data);
}

void CTyParallel::Notice(IActionCall* /*from*/, void* data)
{
    ++m_nEndCount;
    if (m_nEndCount == static_cast<int>(m_children.size()))
        OnExecuteEnd(data);
}

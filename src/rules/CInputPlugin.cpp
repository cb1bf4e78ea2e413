/*
 * Holds the operations by type, keeps one of them active and passes it the touches. Operations are
 * added first and then switched with ApplyOperation, which sets the pointer the touch methods use;
 * until then a touch has no receiver.
 */
#include "rules/CInputPlugin.h"

#include "rules/COperationBase.h"

bool CInputPlugin::AddOperation(COperationBase* operation)
{
    if (!operation || m_operations.count(operation->GetType()) != 0)
        return false;
    // Stored before Create runs, so the plugin owns the operation even when Create returns false.
    m_operations[operation->GetType()] = operation;
    return operation->Create(GetFightUnit(), this);
}

void CInputPlugin::ApplyOperation(eOperationType type)
{
    COperationBase* next = GetOperation(type);
    if (!next || next->IsWorking())
        return;
    // The old operation is shut before the new one starts, so the two never work together.
    for (auto& entry : m_operations)
        if (entry.second->IsWorking())
            entry.second->Shut();
    m_pCurOperation = next;
    next->Active();
}

COperationBase* CInputPlugin::GetCurOperation()
{
    for (auto& entry : m_operations)
        if (entry.second->IsWorking())
            return entry.second;
    return nullptr;
}

COperationBase* CInputPlugin::GetOperation(eOperationType type) const
{
    auto it = m_operations.find(type);
    return it == m_operations.end() ? nullptr : it->second;
}

bool CInputPlugin::onTouchBegan(const eng::Touch& touch)
{
    if (!m_bWork)
        return false;
    if (!IsWorking())
        return true;
    return m_pCurOperation ? m_pCurOperation->OnTouchBegan(touch) : true;
}

void CInputPlugin::onTouchMoved(const eng::Touch& touch)
{
    if (IsWorking() && m_pCurOperation)
        m_pCurOperation->OnTouchMoved(touch);
}

void CInputPlugin::onTouchEnded(const eng::Touch& touch)
{
    if (IsWorking() && m_pCurOperation)
        m_pCurOperation->OnTouchEnded(touch);
}

void CInputPlugin::Release()
{
    std::map<eOperationType, COperationBase*> operations;
    // The map and the current pointer are cleared first, so no lookup finds an operation that is
    // being released.
    operations.swap(m_operations);
    m_pCurOperation = nullptr;
    for (auto& entry : operations)
        entry.second->Release();
    CPluginBase::Release();
}

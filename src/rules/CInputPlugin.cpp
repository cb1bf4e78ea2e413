/*
 * Keeps the operations in a list sorted by type and routes touches to the one last activated.
 * ApplyOperation shuts the working operations before it makes another one current, and the touch
 * handlers forward to that pointer only while the plugin works. Release empties the list before
 * the operations themselves go.
 */
#include "rules/CInputPlugin.h"

#include "rules/COperationBase.h"

#include <algorithm>

bool CInputPlugin::AddOperation(COperationBase* operation)
{
    if (!operation || GetOperation(operation->GetType()))
        return false;
    const eOperationType type = operation->GetType();
    // Stops at the first larger type, so inserting there keeps the list ascending: 4 put into 1,
    // 3, 7 lands before 7.
    auto at = std::find_if(m_operations.begin(), m_operations.end(),
                           [type](const auto& entry) { return entry.first > type; });
    m_operations.insert(at, {type, operation});
    // The operation is in the list by now, so a false from Create leaves it held here and the
    // caller must not free it.
    return operation->Create(GetFightUnit(), this);
}

void CInputPlugin::ApplyOperation(eOperationType type)
{
    COperationBase* next = GetOperation(type);
    if (!next || next->IsWorking())
        return;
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
    for (const auto& entry : m_operations)
        if (entry.first == type)
            return entry.second;
    return nullptr;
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
    std::vector<std::pair<eOperationType, COperationBase*>> operations;
    // Emptied before the loop, so an operation that calls back during its release finds no entry
    // and no current operation.
    operations.swap(m_operations);
    m_pCurOperation = nullptr;
    for (auto& entry : operations)
        entry.second->Release();
    CPluginBase::Release();
}

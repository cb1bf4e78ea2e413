/*
 * Supplies the defaults an operation inherits: two borrowed pointers, a working flag that Active
 * and Shut flip, and touch handlers that leave the board alone.
 */
#include "rules/COperationBase.h"

bool COperationBase::Create(CFightUnit* unit, CPluginBase* plugin)
{
    m_pFightUnit = unit;
    m_pPlugin = plugin;
    return true;
}

void COperationBase::Release()
{
    // The destructor is protected, so callers destroy an operation through here and must not use
    // it afterwards.
    delete this;
}

void COperationBase::Active()
{
    m_bWorking = true;
}

void COperationBase::Shut()
{
    m_bWorking = false;
}

eOperationType COperationBase::GetType()
{
    return m_eType;
}

bool COperationBase::OnTouchBegan(const eng::Touch&)
{
    return true;
}

void COperationBase::OnTouchMoved(const eng::Touch&) {}

void COperationBase::OnTouchEnded(const eng::Touch&) {}

#include "rules/CPluginBase.h"

#include "core/EventDefine.h"
#include "rules/CFightUnit.h"
#include "rules/RulesCommon.h"

bool CPluginBase::Create(CFightUnit* unit)
{
    m_pFightUnit = unit;
    return true;
}

void CPluginBase::Release()
{
    delete this;
}

eFightUnit_Plugin CPluginBase::eGetType()
{
    return m_eType;
}

void CPluginBase::Launch(Callback callback)
{
    if (!callback)
        return;
    m_callback = std::move(callback);
    m_eEnd = eEnd_Callback;
    Start();
}

void CPluginBase::LaunchForUnit(CFightUnit* unit, bool toInput)
{
    if (!unit)
        return;
    m_pEndUnit = unit;
    m_eEnd = toInput ? eEnd_UnitInput : eEnd_UnitPlugin;
    Start();
}

void CPluginBase::Start()
{
    m_bWorking = true;
    rules::FireFightEvent(EVENT_FIGHT_PLUGIN_LAUNCH, static_cast<unsigned int>(m_eType), nullptr, 0);
    OnLaunch();
}

bool CPluginBase::IsWorking()
{
    return m_bWorking;
}

void CPluginBase::LaucnEnd(bool result)
{
    rules::FireFightEvent(EVENT_FIGHT_PLUGIN_END, static_cast<unsigned int>(m_eType), nullptr, 0);
    m_bWorking = false;
    OnLaunchEnd(result);
    // Where to go is read before going: the next launch, often of this very plugin, replaces it.
    switch (m_eEnd)
    {
    case eEnd_UnitPlugin:
        m_pEndUnit->OnPluginCallBack(result, this);
        break;
    case eEnd_UnitInput:
        m_pEndUnit->OnInputCallBack(result, this);
        break;
    case eEnd_Callback:
    {
        // A copy: the callback may launch this plugin again and replace the stored one while it runs.
        Callback callback = m_callback;
        callback(result, this);
        break;
    }
    case eEnd_None:
        break;
    }
}

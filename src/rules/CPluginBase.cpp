#include "rules/CPluginBase.h"

#include "core/EventDefine.h"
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
    m_bWorking = true;
    m_callback = std::move(callback);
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
    // A copy: the callback usually launches the next plugin, which may be this one again and
    // replace the stored callback while it runs.
    Callback callback = m_callback;
    if (callback)
        callback(result, this);
}

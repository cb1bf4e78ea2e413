#pragma once

#include "rules/FightTypes.h"

#include <functional>

class CFightUnit;

// One phase of play in a fight unit (elimination, fill, input or AI). Exactly one plugin of a
// unit works at a time: Launch starts a run, and the plugin ends it itself with LaucnEnd,
// which hands the result to the callback the unit gave at launch. Plugins never call each
// other. Two-phase life: constructed empty by the concrete class, Create, Init, Release.
class CPluginBase
{
public:
    using Callback = std::function<void(bool result, CPluginBase* plugin)>;

    // Remembers the unit (not owned); true.
    virtual bool Create(CFightUnit* unit);
    // Destroys the plugin. A run still animating is cut off: its completion never arrives.
    virtual void Release();
    virtual eFightUnit_Plugin eGetType();
    // Starts one run. An empty callback is ignored (nothing changes, nothing fires); otherwise
    // it replaces the stored one, EVENT_FIGHT_PLUGIN_LAUNCH is fired and OnLaunch runs.
    virtual void Launch(Callback callback);
    // The same start for a unit's own chain: the end goes straight to the unit's
    // OnInputCallBack (toInput) or OnPluginCallBack, with no std::function made per hop.
    void LaunchForUnit(CFightUnit* unit, bool toInput);
    virtual bool IsWorking();
    // Called once right after Create with the unit's sFightData and its size.
    virtual bool Init(void* data, int size) = 0;
    // Ends the run: EVENT_FIGHT_PLUGIN_END, working flag off, OnLaunchEnd, then the callback.
    // The callback may launch this plugin again (or another one) before this returns.
    virtual void LaucnEnd(bool result);
    virtual void OnLaunch() = 0;
    virtual void OnLaunchEnd(bool result) = 0;

    CFightUnit* GetFightUnit() const { return m_pFightUnit; }

protected:
    explicit CPluginBase(eFightUnit_Plugin type) : m_eType(type) {}
    virtual ~CPluginBase() = default;
    CPluginBase(const CPluginBase&) = delete;
    CPluginBase& operator=(const CPluginBase&) = delete;

private:
    void Start();

    enum eEnd
    {
        eEnd_None,       // never launched
        eEnd_Callback,   // m_callback
        eEnd_UnitPlugin, // m_pEndUnit->OnPluginCallBack
        eEnd_UnitInput,  // m_pEndUnit->OnInputCallBack
    };
    Callback m_callback;     // empty until the first launch with one; replaced by each, never cleared
    eEnd m_eEnd = eEnd_None; // where the end of the latest launch goes
    CFightUnit* m_pEndUnit = nullptr; // not owned
    bool m_bWorking = false;
    CFightUnit* m_pFightUnit = nullptr;
    eFightUnit_Plugin m_eType;
};

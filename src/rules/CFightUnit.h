#pragma once

#include "rules/FightTypes.h"

#include <string>
#include <vector>

class CElementMgr;
class CFightCondition;
class CFightLayout;
class CPluginBase;
struct sFightData;
namespace eng
{
class Node;
}

// One played board: owns up to four plugins (one per eFightUnit_Plugin slot) and chains
// them through their completion callbacks, one working at a time. One loop runs from a move
// (input or AI) through elimination and fill, repeated while eliminations clear something,
// to OnLoopEnd. The modes derive from it, choose the plugins in Init and decide the end of
// a loop. Two-phase: Create, Init, Launch ... Release (which deletes the unit).
class CFightUnit
{
public:
    CFightUnit() = default;
    CFightUnit(const CFightUnit&) = delete;
    CFightUnit& operator=(const CFightUnit&) = delete;

    // Keeps the node (not owned) and the fight data (owned by the fight data loader), resets
    // the player's steps used, step limit and score, builds the conditions. False only for a
    // null node or fight data.
    virtual bool Create(eng::Node* node, sFightData* fightData);
    // Reads the level map (once), then the background layout, the board transform from its
    // "CroodPlan" and the background layers. False when the layout, "Panel_2" or "CroodPlan"
    // is missing (nothing retried).
    virtual bool Init();
    // Releases the plugins and conditions, clears every manager and pool, deletes the unit.
    virtual void Release();
    // Awaits the first move: launches the input plugin.
    virtual void Launch();
    // The registry's manager (made when missing).
    virtual CElementMgr* GetElementMgr(std::string name);
    virtual sFightData* GetFightData();
    // Appends every condition, in order.
    virtual void GetFightCondition(std::vector<CFightCondition*>& out);
    // Nothing here; the level mode builds its conditions.
    virtual void FillCondition();
    // Nothing here; the modes add layers and loading steps.
    virtual void OnPreLoad(CFightLayout* layout);
    // The loop: input or AI -> elimination (OnInputCallBack); elimination that cleared ->
    // fill, one that cleared nothing -> OnLoopEnd; fill -> elimination.
    virtual void OnPluginCallBack(bool result, CPluginBase* plugin);
    // Stores the plugin in its slot, then Create and Init; false (nothing stored) for null, a
    // type above 3 or a taken slot. A false Create or Init gives false, the plugin stays.
    virtual bool AddPlugin(CPluginBase* plugin);
    // Null for an empty slot or a type above 3.
    virtual CPluginBase* GetPlugin(eFightUnit_Plugin type);
    // The elimination right after a move always leads to a fill, whatever it cleared.
    virtual void OnInputCallBack(bool result, CPluginBase* plugin);
    // Launches the input, then fires EVENT_FIGHT_LOOP_END.
    virtual void OnLoopEnd();
    // Layers of "BGEMgr", "GridEMgr", "EffectMgr", "commonTips" and "TransferMgr", then the
    // background cells of the board layer with their looks.
    virtual bool InitBackGroundElement();

    eng::Node* GetRootNode() { return m_pRootNode; }

    // Cascades of the current loop; the fight HUD reads it and sets it back to 0.
    int GetChainCount() const { return m_nChainCount; }
    void SetChainCount(int count) { m_nChainCount = count; }
    // Set when the fight is won or lost for good; the drop fill then never reshuffles.
    bool IsFightOver() const { return m_bFightOver; }
    void SetFightOver(bool over) { m_bFightOver = over; }

protected:
    virtual ~CFightUnit() = default;

    enum eNext
    {
        eNext_Plugin, // the plugin ends into OnPluginCallBack
        eNext_Input,  // ... into OnInputCallBack
    };
    // Launches the plugin of that slot, if any, with a callback into this unit.
    void LaunchPlugin(eFightUnit_Plugin slot, eNext next);

    CPluginBase* m_plugins[kFightPluginSlots] = {nullptr, nullptr, nullptr, nullptr}; // owned
    eng::Node* m_pRootNode = nullptr;                                                 // not owned
    sFightData* m_pFightData = nullptr;                                               // not owned
    std::vector<CFightCondition*> m_conditions;                                       // owned
    int m_nChainCount = 0;
    bool m_bFightOver = false;
};

#pragma once

#include "rules/CPluginBase.h"
#include "rules/core/BoardState.h"
#include "rules/core/Elimination.h"
#include "rules/core/RulesEvents.h"

#include <memory>
#include <vector>

class CElement;
class CElementMgr;
class CEliminateElement;
class IFightHost;
class CTyAction;

// Base of the elimination plugins (slot ePlugin_Eliminate).
class CEliminatePlugin : public CPluginBase
{
protected:
    CEliminatePlugin() : CPluginBase(ePlugin_Eliminate) {}
    ~CEliminatePlugin() override = default;
};

// The elimination of the level mode. One launch decides on the fight's board state (the rules
// core's Eliminate) and the managers follow: every lined-up group of "ElementMgr" takes its hits
// and earns its special, the specials of dead pieces fire, every death is announced
// (EVENT_FIGHT_ELEMENT_ELIMINATED, which covers, boxes, ice and conditions hear), then the
// disappearing animations play; when they are over the dead pieces leave and the run ends with
// true. With nothing to clear it ends at once with false.
class CEliminatePlugin_Three : public CEliminatePlugin
{
public:
    CEliminatePlugin_Three();

    bool Init(void* data, int size) override; // nothing; true
    void OnLaunch() override;
    // Frees the new special pieces that never reached the board.
    void OnLaunchEnd(bool result) override;
    void Release() override;

    // The animations are over: dead pieces leave, the new specials take their cells.
    virtual void OnDeadOver(void* data);
    // Clears the changed flag of every piece: the pieces of the cells the launch marked.
    virtual void ClearElementState();

    // Specials made in this launch, not yet in the manager.
    const std::vector<CEliminateElement*>& GetNewSpecials() const { return m_newSpecials; }

protected:
    ~CEliminatePlugin_Three() override;

    virtual bool IsPk() const { return false; }
    // Applies the decided events from m_applied up to the first of those that wait for the
    // animations (a death, a camp, a new special's place, the scores), as the rules add them.
    void ApplyLaunch();
    // The special piece the rules made for a group (SpecialMade), not yet in the manager.
    void MakeSpecial(const rules::core::sRulesEvent& made);
    // The piece on the event's cell, or null.
    CElement* PieceOf(const rules::core::sRulesEvent& e) const;
    // A special went off (BuffFired): its look, or only whether one would be made.
    void ShowFired(const rules::core::sRulesEvent& e);
    // A cleared piece announced (Eliminated); the first also decides the launch's looks.
    void Announce(const rules::core::sRulesEvent& e);
    // The piece's disappearing look, or only whether one would be made.
    void Vanish(CElement* e, const char* movement);
    // Inserts the new specials into "ElementMgr"; one whose cell is still taken (its place
    // piece survived under a lock) is freed.
    void InsertNewSpecials();
    void ReleaseNewSpecials();

    std::vector<CEliminateElement*> m_newSpecials; // owned until inserted
    rules::core::CRulesEvents m_events;            // what the rules decided in this launch
    int m_applied = 0;                             // events applied so far
    rules::core::sBoardState* m_pState = nullptr;  // the fight's state they were decided on
    rules::core::sCellSet m_marked;                // the cells the launch marked (changed pieces among them)
    CElementMgr* m_mgr = nullptr;                  // the pieces' manager of the launch
    IFightHost* m_host = nullptr;                  // the fight's host of the launch
    bool m_announcing = false;                     // the deaths are being announced
    bool m_waiting = false;                        // the rest waits for the animations
    bool m_rowOrColumn = false;                    // a row or column piece was hit
    bool m_settled = false;                        // looks settle in no time: none are made
    bool m_looked = false;                         // and one would have been
    std::vector<CTyAction*> m_effects;             // the specials' animations of this launch
    std::vector<CTyAction*> m_disappear;           // the disappearing animations

private:
    std::shared_ptr<bool> m_pAlive; // the animation's callback checks it: a released plugin is not called
};

// The elimination of the PK mode: cleared pieces paint their background cell with the camp
// to move, and both scores are counted again from the board.
class CEliminatePlugin_PK : public CEliminatePlugin_Three
{
protected:
    ~CEliminatePlugin_PK() override = default;
    bool IsPk() const override { return true; }
};

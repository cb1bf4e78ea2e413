#pragma once

#include "rules/CPluginBase.h"

#include <memory>
#include <vector>

class CElement;
class CEliminateElement;
class CTyAction;

// Base of the elimination plugins (slot ePlugin_Eliminate).
class CEliminatePlugin : public CPluginBase
{
protected:
    CEliminatePlugin() : CPluginBase(ePlugin_Eliminate) {}
    ~CEliminatePlugin() override = default;
};

// The elimination of the level mode. One launch clears every lined-up group of "ElementMgr"
// at once on the board, makes the special pieces large groups earn, sets off the specials of
// dead pieces, announces every death (EVENT_FIGHT_ELEMENT_ELIMINATED, which covers, boxes, ice
// and conditions hear), then plays the disappearing animations; when they are over the dead
// pieces leave and the run ends with true. With nothing to clear it ends at once with false.
class CEliminatePlugin_Three : public CEliminatePlugin
{
public:
    CEliminatePlugin_Three();

    bool Init(void* data, int size) override; // nothing; true
    void OnLaunch() override;
    // Frees the new special pieces that never reached the board.
    void OnLaunchEnd(bool result) override;
    void Release() override;

    // Groups of 4 and more earn specials; every live piece of every group takes one hit.
    virtual void OnExTreeElininate();
    // Effects, events, animations (see the class comment).
    virtual void OnEffectLogic();
    // The animations are over: dead pieces leave, the new specials take their cells.
    virtual void OnDeadOver(void* data);
    // Makes the special piece a group earns, if any: where (the piece of the last move, else a
    // random unlocked piece) and which kind (by size, shape and the player's level progress).
    virtual void AddSpecilElem(std::vector<CElement*> group);
    // Clears every piece's changed flag.
    virtual void ClearElementState();

    // Specials made in this launch, not yet in the manager.
    const std::vector<CEliminateElement*>& GetNewSpecials() const { return m_newSpecials; }

protected:
    ~CEliminatePlugin_Three() override;

    // Inserts the new specials into "ElementMgr"; one whose cell is still taken (its place
    // piece survived under a lock) is freed.
    void InsertNewSpecials();
    void ReleaseNewSpecials();

    std::vector<CEliminateElement*> m_newSpecials; // owned until inserted

private:
    std::shared_ptr<bool> m_pAlive; // the animation's callback checks it: a released plugin is not called
};

// The elimination of the PK mode: cleared pieces paint their background cell with the camp
// to move, and both scores are counted again from the board.
class CEliminatePlugin_PK : public CEliminatePlugin_Three
{
public:
    void OnDeadOver(void* data) override;
    void AddSpecilElem(std::vector<CElement*> group) override;

protected:
    ~CEliminatePlugin_PK() override = default;
};

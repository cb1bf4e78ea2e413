#pragma once

#include "board/ElementTypes.h"
#include "engine/anim/Armature.h"
#include "engine/base/Ptr.h"
#include "engine/base/Settle.h"
#include "rules/CPluginBase.h"
#include "rules/core/FillRules.h"
#include "rules/core/RulesEvents.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CCoordTransform;
class CElement;
class CElementMgr;
class CPathCulElement;
class CRecycle;
class CTyParallel;
struct sFightData;
namespace eng
{
class Node;
class Widget;
} // namespace eng

// Base of the fill plugins (slot ePlugin_Fill): make the board full again after an elimination.
class CFillPlugin : public CPluginBase
{
public:
    // Pending animation and window callbacks of a released plugin are dropped.
    void Release() override;

protected:
    CFillPlugin();
    ~CFillPlugin() override = default;

    // Ends the current run. Work done while the unit adds the plugin (Init) belongs to no run
    // and ends nothing, so no end event fires before the first launch.
    void EndRun(bool result);
    // A clipping panel of that size in the unit's root node at z; null without a root node.
    eng::Widget* MakePiecesLayer(float width, float height, int zOrder);
    // "ShelterLayer" sized to the board; its layer is a hidden dark cover, the window's width
    // and 840 points high, inside the pieces' layer at z-order 10 (none without that layer).
    void MakeShelterLayer(eng::Node* piecesLayer, sCoord boardSize);
    // Checked by every deferred callback: false once the plugin is released.
    std::weak_ptr<bool> AliveToken() const { return m_pAlive; }

private:
    std::shared_ptr<bool> m_pAlive;
};

// The fill of the level mode. Init builds the first board (level pieces, random pieces without
// ready lines, covers, gates, path cells, the props taken in, a reshuffle when no move exists).
// Each launch decides every fall and birth on the rules core's state, makes the managers follow
// at once, then plays one animation per moved piece; when the board settles without a move it
// reshuffles and plants one.
class CFillPluginDrop : public CFillPlugin
{
public:
    CFillPluginDrop();

    // The first board; false only without fight data or unit.
    bool Init(void* data, int size) override;
    // One refill; the run ends when the fall animation has completed (or through a reshuffle).
    void OnLaunch() override;
    void OnLaunchEnd(bool result) override;
    // Applies the props taken into the level (pack container 2), one of each.
    virtual void ExTakeTool();

    // True when nothing would clear now, no two specials can be swapped together and no swap
    // makes a line.
    bool CheckReset();
    // Takes every movable piece off the board, plants a move and fills the rest without lines.
    // With animate 1 the reshuffle window is shown first (without one the pieces simply move),
    // with 0 the pieces are put in place at once. Ends the run: true, or false (board unchanged)
    // when no move can be planted.
    void ExResetElem(int animate);
    // Moves every piece to its cell (mode 1 over 0.5 s, else at once), then ends the run.
    void OnExFillAction(int mode);

    int GetBalloonMade() const { return m_birthProgress.balloonsMade; }
    // Scripted colours still to be born in column x.
    int ScriptedLeft(int x) const;
    // What the births follow and how far they have got, as the core takes them.
    const rules::core::sBirthRules& GetBirthRules() const { return m_births; }
    const rules::core::sBirthProgress& GetBirthProgress() const { return m_birthProgress; }

protected:
    // Settled falls still queued end with the plugin: they would call back into it.
    ~CFillPluginDrop() override;

    // Random pieces on every empty board cell, none completing a line of three.
    void OnFirstFill();
    // The managers follow the fill's events: births (from the pool first) and every step.
    void ApplyFill(const rules::core::sBoardState& state);
    // A new piece of the core's birth on its cell, in its manager, taken from the pool when it
    // holds one of that value; null when refused.
    CElement* MakeBorn(const rules::core::sRulesEvent& born, sCoord cell, CElementMgr* mgr, CRecycle* pool);
    // The fall animation has completed.
    void OnActionEnd(void* data);

    // The managers follow the reshuffle's events: the pieces dealt (recoloured where the core
    // says) take their new cells and ids, the ones left over leave.
    void ApplyReshuffle(const rules::core::sBoardState& state);

    const sFightData* m_pData = nullptr;
    rules::core::CFillRules m_fillRules;
    rules::core::sBirthRules m_births;
    rules::core::sBirthProgress m_birthProgress;
    rules::core::CRulesEvents m_events; // of the current launch's fill, then of its reshuffle
    std::vector<CElement*> m_fallen;    // the pieces the launch's fill moved or made, by id
    bool m_bWaitingWnd = false;         // an animated reshuffle waits for its window

private:
    // Builds one move per cell of every moved piece's run path, then runs it.
    void RunFallAnimation();
    // The moves of RunFallAnimation for the pieces of m_fallen, without its other ways.
    void RunFallTree();
    // The same with settled looks and no action tree; false where the tree must run instead.
    bool RunSettledFalls();

    // Settled with instant looks in a running scene nobody sees the way down: the pieces are
    // put where they land at once, and the fill ends at the settle time the settled falls
    // would have ended at.
    bool FallsEndAtOnce() const;
    // ApplyFill without run paths: each moved or born piece's fall time is summed as it goes.
    void ApplyFillAtOnce(const rules::core::sBoardState& state);
    void EndFallsAtOnce();

    struct sFall
    {
        CElement* piece = nullptr;
        eng::Node* node = nullptr; // null: nothing to show, no time taken
        eng::Vec2 at;              // where the display is after the steps so far
        double due = 0;            // settle time the steps so far end at
        int cell = -1;             // of the core's state, where the steps so far end
        int id = 0;                // the core's id of the piece in its last event
        bool moved = false;        // took a step or was born (a run path of its own)
        bool fallen = false;       // on the cell its last event left it, as the core says
    };
    // A new fall record of the piece on that cell (of the core's state); -1 when the room is
    // full.
    int NewFall(CElement* piece, int cell, double start);
    void FallStep(sFall& fall, sCoord cell, const CCoordTransform& transform);

    struct sSettledFall
    {
        eng::Ptr<eng::Node> node;
        eng::Vec2 target;
        eng::Ptr<eng::Armature> armature; // null for a piece without one
        eng::Settle::Ticket ticket;
    };
    void EndSettledFall(std::size_t fall);

    std::vector<sSettledFall> m_settledFalls;
    int m_nSettledFalls = 0; // settled falls not yet ended

    std::array<sFall, rules::core::kMaxCells> m_falls; // of the fill ended at once
    int m_nFalls = 0;
    std::array<int16_t, rules::core::kMaxCells> m_fallOn{}; // a cell's fall record; -1: none
    eng::Settle::Ticket m_fallsEnd;
};

// The fill of the PK mode: the player's props are never taken into a PK fight.
class CFillPluginDropPk : public CFillPluginDrop
{
public:
    void ExTakeTool() override;

protected:
    ~CFillPluginDropPk() override = default;
};

// The fill of the Fuben mode: nothing falls; every empty board cell gets a new Fuben piece
// where it is, and a board without a group of three is repaired after each fill.
class CFillPluginLocal : public CFillPlugin
{
public:
    CFillPluginLocal();

    // The layers, then the first board.
    bool Init(void* data, int size) override;
    void OnLaunch() override;
    // Repairs a stalemate.
    void OnLaunchEnd(bool result) override;

    // New pieces on every empty board cell with their birth animation; the run ends when it
    // has played (at once without an empty cell).
    void LocalFill();
    // Without a group of three, recolours two pieces beside a random piece to its colour.
    void Stalemate();

protected:
    ~CFillPluginLocal() override = default;

private:
    rules::core::CRulesEvents m_events; // of the latest fill or repair
};

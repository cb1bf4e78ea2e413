#pragma once

#include "board/ElementTypes.h"
#include "rules/COperationBase.h"

#include <memory>

class CEffect;
class CElement;

// The normal move of the level and PK modes (operation 1). A first touch selects a piece; a
// second touch on an orthogonal neighbour, or dragging onto it, swaps the two. A swap that
// lines up three, or that brings two specials (or a colour bomb and anything) together, is
// legal: the pieces exchange cells, one step is used and the owning plugin ends with true.
// Any other swap moves over and back and uses nothing. Pieces are looked up again by id. What a
// swap does is decided on the fight's board state (rules/core/SwapRules.h); the managers and
// the looks follow its events.
class COperation_GameSwap : public COperationBase
{
public:
    static constexpr float kSwapSpeed = 800.0f; // points per second

    COperation_GameSwap() : COperationBase(eOperation_Game) {}

    void Release() override;
    // Fires EVENT_FIGHT_OPERATION_START (pieces forget their operation flag), clears the
    // selection, the busy flag and the effect.
    void Active() override;
    // The selected piece looks normal again; selection, busy flag and effect are cleared.
    void Shut() override;
    // Refused while busy. Selects, swaps or moves the selection; an empty cell changes nothing.
    bool OnTouchBegan(const eng::Touch& touch) override;
    // Entering a neighbour of the selected piece swaps with it (no distance threshold).
    void OnTouchMoved(const eng::Touch& touch) override;

    // The piece at the cell may swap with the selected one: both on the board and movable,
    // neither iced nor locked, not a colour bomb against a balloon or a box, and neighbours.
    bool IsExchange(sCoord cell);
    // The pair combines instead of swapping: two specials, or a colour bomb with anything.
    bool IsSpecilElemCrash(sCoord cell);
    // A legal swap with the piece at the cell: both move over (800 pt/s), then OnMoveCall.
    // Ignored while busy.
    void MoveTological(sCoord cell);
    // A swap that clears nothing: over and back, "FalseMove", the selection goes. Ignored while busy.
    void MoveToInlogical(sCoord cell);
    // The legal swap's movement is over: the combination, or the exchange and the move's end.
    void OnMoveCall();
    // One more step used, the selection goes, and the owning plugin ends with true.
    void OnOperationLegalEnd();

    // Runs the combination the rules core decides (rules/core/SwapRules.h): both specials
    // spent, EVENT_FIGHT_COMBO_ACTIVE and EVENT_FIGHT_INPUT_CLOSE, every target hit once (dead
    // reason kind 3), then the colour bomb's look with the pair exchanged; the move ends after
    // it. False while another one runs or when the pair makes nothing (spent and exchanged, no
    // step).
    bool ExSpecilElemCrash(sCoord cell);

    // Drives a swap without touches (new-player guide, computer opponent): selects the piece
    // at `from` and makes the legal swap with `to`. False when busy or a cell holds no piece.
    bool ExSwapElement(sCoord from, sCoord to);

    // The selected piece, or null.
    CElement* GetSelected() const;
    bool IsBusy() const { return m_bBusy; }
    CEffect* GetEffect() const { return m_pEffect; }
    int GetCombineKind() const { return m_nCombineKind; }

protected:
    ~COperation_GameSwap() override;

private:
    // Selects the piece and shows its selected look.
    void Select(CElement* piece);
    // The swap of step 2 of a touch, as the rules core decides it: combination, legal or false move.
    void TrySwap(sCoord cell);
    void ReleaseEffect();
    void EndCombination();

    int m_nSelectedId = 0;        // 0: none
    bool m_bBusy = false;         // a swap animation or a combination runs
    bool m_bCrash = false;        // the swap under way combines
    CEffect* m_pEffect = nullptr; // owned
    sCoord m_target{-1, -1};
    int m_nCombineKind = 0;
    // Animation callbacks hold it weakly: a released operation is not called back.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};

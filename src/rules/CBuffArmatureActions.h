#pragma once

#include "board/ElementTypes.h"
#include "core/CTyAction.h"
#include "engine/anim/Armature.h"

#include <string>

class CEliminateElement;

// Plays a movement on a piece's armature and gives the piece a buff as it starts; ends when
// the movement completes, or at once when it never would (no armature, a looping or missing
// movement), so no tree waits forever. The piece must still be on the board when the action
// starts (true within one loop: actions are run in the loop that made them).
class CArmatureActionPlayBuff : public CTyAction
{
public:
    // A piece that cannot move plays "normal" instead; the buff comes with source 1.
    static CArmatureActionPlayBuff* create(CEliminateElement* piece, const std::string& movement,
                                           eElementBuffType kind);

    void OnExecute(void* data) override;
    void Release() override;

protected:
    CArmatureActionPlayBuff(CEliminateElement* piece, std::string movement, int kind)
        : m_pPiece(piece), m_movement(std::move(movement)), m_nKind(kind)
    {
    }
    ~CArmatureActionPlayBuff() override = default;

    // Plays on the piece's armature; false when there is nothing to wait for.
    bool PlayAndWait(const std::string& movement, void* data);
    void OnMovement(eng::Armature* armature, eng::MovementEvent type);
    // What the start does to the piece besides playing.
    virtual void ApplyToPiece();

    CEliminateElement* m_pPiece; // not owned
    std::string m_movement;
    int m_nKind;
    eng::Ptr<eng::Armature> m_pArmature;
    bool m_bWaiting = false;
    void* m_pData = nullptr;
};

// The step reward of a won level: plays the movement, gives the piece a row or a column buff
// (drawn with equal chance) with source 2, adds 1500 points (3000 with double score) to the
// fight score and one step to the steps used.
class CArmatureActionAndBuff : public CArmatureActionPlayBuff
{
public:
    static CArmatureActionAndBuff* create(CEliminateElement* piece, const std::string& movement);

    void OnExecute(void* data) override;

protected:
    CArmatureActionAndBuff(CEliminateElement* piece, std::string movement)
        : CArmatureActionPlayBuff(piece, std::move(movement), 0)
    {
    }
    ~CArmatureActionAndBuff() override = default;

    void ApplyToPiece() override;
};

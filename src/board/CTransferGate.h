#pragma once

#include "board/CElement.h"

#include "engine/anim/Armature.h"

// One end of a transfer gate pair in "TransferMgr". An entry gate (direction (0, -1)) takes
// falling pieces in; they continue at the target cell, its exit gate (direction (0, 1)).
class CTransferGate : public CElement
{
public:
    CTransferGate();

    void Release() override;
    // The armature at the cell's lower edge (entry) or upper edge (exit); the root node stays
    // at the layer origin.
    bool OnLoadFacade() override;

    void SetTransferCoord(sCoord target)
    {
        m_target = target;
        board::NoteChange();
    }
    sCoord GetTransferCoord() const { return m_target; }
    eng::Armature* GetAmatureNode() const { return m_pArmature.Get(); }

protected:
    ~CTransferGate() override = default;

private:
    eng::Ptr<eng::Armature> m_pArmature;
    sCoord m_target;
};

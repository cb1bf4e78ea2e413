#pragma once

#include "board/CElement.h"

#include "engine/anim/Armature.h"

// A background cell of "BGEMgr": where the board exists, drawn as a checkerboard tile with
// edge decorations. Flags from the board layer: birth point (2), add-effect cell (3),
// balloon exit (4).
class CMapElement : public CElement
{
public:
    CMapElement() = default;

    void Release() override;
    bool OnLoadFacade() override;
    // Decorates each corner by the three "BGEMgr" cells that touch it.
    virtual void DrawEdges();
    virtual void DrawBalloonReach();
    virtual void DrawAddEffect();

    bool isBronPoint() const { return m_bBornPoint; }
    void SetBronPoint(bool on)
    {
        m_bBornPoint = on;
        board::NoteChange();
    }
    bool isAddEeffect() const { return m_bAddEffect; }
    void SetAddEeffect(bool on)
    {
        m_bAddEffect = on;
        board::NoteChange();
    }
    bool isBolloonReach() const { return m_bBalloonReach; }
    void SetBollonnReach(bool on)
    {
        m_bBalloonReach = on;
        board::NoteChange();
    }
    eng::Armature* GetAddEffectArmture() const { return m_pAddEffect.Get(); }
    eng::Node* GetTileSprite() const { return m_pTile.Get(); }

    // The corner picture DrawEdges chooses from which neighbours exist (side, diagonal,
    // vertical), or null for none.
    static const char* CornerPicture(bool side, bool diagonal, bool vertical);

protected:
    ~CMapElement() override = default;

    // Adds the tile picture, anchored at its centre.
    void AddTile(const char* frameName);

    eng::Ptr<eng::Node> m_pTile;
    eng::Ptr<eng::Armature> m_pAddEffect;
    bool m_bBornPoint = false;
    bool m_bAddEffect = false;
    bool m_bBalloonReach = false;
};

// Camps of the PK board.
enum eCampType
{
    eCampType_None = 0,
    eCampType_Player = 1,
    eCampType_Enemy = 2
};

// The background cell of the PK board: its tile shows the camp that holds the cell.
class CColorMapElement : public CMapElement
{
public:
    CColorMapElement() = default;

    bool OnLoadFacade() override;
    // Stores the camp and draws the tile again.
    void SetCamp(int camp);
    int GetCamp() const { return m_nCamp; }

protected:
    ~CColorMapElement() override = default;

private:
    int m_nCamp = eCampType_None;
};

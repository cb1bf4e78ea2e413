#pragma once

#include "board/ElementTypes.h"
#include "engine/base/Math.h"
#include "engine/input/InputTypes.h"
#include "ui/framework/CUIBase.h"

#include <string>
#include <vector>

class CFightUnit;
class CGedangLayer;
namespace eng
{
class Armature;
class Node;
} // namespace eng

// A guide step window. Shown with the guide id (4 bytes); while it shows, a CGedangLayer just
// below it (z-order 253) swallows every touch and hands it to the step's touch hooks, so only
// the step's own buttons and the step itself react.
class CUI_NewGuid_Base : public CUIBase
{
public:
    static constexpr int kShieldZOrder = 253;

    CUI_NewGuid_Base(std::string wndName, std::string layoutFile);

    bool OnShowPre(void* args, int length) override;
    bool OnShowEnd(void* args, int length) override;
    bool OnHideEnd() override;
    bool OnFreeWiget() override;

    int GetGuideId() const { return m_nGuideId; }
    CGedangLayer* GetShield() const { return m_pShield.Get(); }

    // "3=1+4=1" gives (3,1) and (4,1); a token without exactly two integers is skipped.
    static std::vector<sCoord> ParseCells(const std::string& text);

protected:
    ~CUI_NewGuid_Base() override;

    // The step's own parts of showing and hiding (after the shield is up, after it is gone).
    virtual void OnGuideShow() {}
    virtual void OnGuideHide() {}
    virtual void OnGuideTouchBegan(const eng::Touch& /*touch*/) {}
    virtual void OnGuideTouchMoved(const eng::Touch& /*touch*/) {}
    virtual void OnGuideTouchEnded(const eng::Touch& /*touch*/) {}

    // The running fight unit, or null.
    static CFightUnit* RunningFight();
    // The cell's centre in world points, through the pieces' layer; false without a fight.
    static bool CellToWorld(sCoord cell, eng::Vec2& out);
    // The board cell under a world point; false without a fight or off the board.
    static bool WorldToCell(eng::Vec2 point, sCoord& out);
    // Shows the board's dark cover and lifts the pieces of the cells above it.
    void DarkenBoard(const std::vector<sCoord>& cells);
    // Undoes DarkenBoard (also when the pieces moved or went meanwhile).
    void RestoreBoard();
    // The finger armature on the root at a world point, playing "newguid_dianji"; replaces
    // the previous one. Null when the root or the armature is missing.
    eng::Armature* PlaceFinger(eng::Vec2 worldPoint);
    eng::Armature* GetFinger() const { return m_pFinger.Get(); }
    void RemoveFinger();

    static void FireEvent(unsigned short eventId, unsigned char srcType, void* data, int length);
    // EVENT_FIGHT_GUIDE_DONE with this step's guide id.
    void FireGuideDone();

private:
    struct sLifted
    {
        int elementId;
        int zOrder;
    };

    int m_nGuideId = 0;
    eng::Ptr<CGedangLayer> m_pShield;
    eng::Ptr<eng::Armature> m_pFinger;
    std::vector<sLifted> m_lifted;
    bool m_bDarkened = false;
};

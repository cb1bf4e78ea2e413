/*
 * Guides the use of a tool on one marked cell. Showing darkens the board and puts the finger on
 * the cell; the end of a touch hides the step, feeds a made-up touch to the input's current
 * operation and reports the guide done.
 */
#include "ui/guide/CUI_NewGuid_UseDaojv.h"

#include "board/CCoordTransform.h"
#include "engine/anim/Armature.h"
#include "rules/CFightUnit.h"
#include "rules/CInputPlugin.h"
#include "rules/COperationBase.h"

CUI_NewGuid_UseDaojv::CUI_NewGuid_UseDaojv(std::string wndName, std::string layoutFile,
                                           const std::string& cell)
    : CUI_NewGuid_Base(std::move(wndName), std::move(layoutFile)), m_cell(ParseCells(cell))
{
    if (m_cell.size() > 1)
        m_cell.resize(1);
}

void CUI_NewGuid_UseDaojv::OnGuideShow()
{
    DarkenBoard(m_cell);
    eng::Vec2 point;
    if (HasCell() && CellToWorld(m_cell[0], point))
        PlaceFinger(point);
}

void CUI_NewGuid_UseDaojv::OnGuideTouchEnded(const eng::Touch&)
{
    Hide();
    CFightUnit* unit = RunningFight();
    auto* input = unit ? dynamic_cast<CInputPlugin*>(unit->GetPlugin(ePlugin_Input)) : nullptr;
    COperationBase* tool = input ? input->GetCurOperation() : nullptr;
    // The tool acts as if its cell were touched, whatever point the touch had; operations
    // read touches in the board's own mapping.
    if (tool && HasCell())
    {
        eng::Touch touch;
        touch.location = CCoordTransform::getInstance()->CoordToScreen(m_cell[0]);
        // All three points are equal, so the operation sees a touch that didn't move.
        touch.previousLocation = touch.startLocation = touch.location;
        // The end is sent only if the operation claimed the start.
        if (tool->OnTouchBegan(touch))
            tool->OnTouchEnded(touch);
    }
    FireGuideDone();
}

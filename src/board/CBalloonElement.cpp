/*
 * Balloon behaviour laid over CEliminateElement: its own death reason, no buffs, and one sideways
 * try per drop, counted in m_nSlide until ClearRunPath opens the next drop.
 */
#include "board/CBalloonElement.h"

#include "board/CElementMgr.h"
#include "board/CPathCulElement.h"

CBalloonElement::CBalloonElement()
{
    m_eValue = eElementValue_Balloon;
}

void CBalloonElement::Destroy()
{
    sElementDeadReasion reason;
    reason.kind = eElementDead_Match;
    reason.pointX = static_cast<float>(m_coord.x);
    reason.pointY = static_cast<float>(m_coord.y);
    m_deadReason = reason;
    CEliminateElement::Destroy();
}

CBuff* CBalloonElement::AddBuff(int /*type*/, int /*source*/)
{
    return nullptr;
}

bool CBalloonElement::ExVerticalDrop()
{
    // Taken when the path ahead ends or has not arrived, not when a piece blocks it. The try is
    // spent even if the slide fails; later calls fall straight.
    if (m_nSlide == 0)
    {
        CPathCulElement* path = CPathCulElement::At(m_coord);
        CPathCulElement* front = path ? path->GetFront() : nullptr;
        if (path && !(front && front->IsArrived()))
        {
            m_nSlide = 1;
            return ExSlantDrop();
        }
    }
    return CEliminateElement::ExVerticalDrop();
}

void CBalloonElement::ClearRunPath()
{
    m_nSlide = 0;
    CEliminateElement::ClearRunPath();
}

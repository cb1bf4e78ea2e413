#pragma once

#include "board/CEliminateElement.h"

// The balloon (value 7): takes no buffs and no damage and never matches, so it only leaves
// the board through a balloon exit. Slides diagonally at most once per drop.
class CBalloonElement : public CEliminateElement
{
public:
    CBalloonElement();

    void Destroy() override;
    CBuff* AddBuff(int type, int source) override;
    bool ExVerticalDrop() override;
    void ClearRunPath() override;

    int GetSlideCount() const { return m_nSlide; }

protected:
    ~CBalloonElement() override = default;

private:
    int m_nSlide = 0;
};

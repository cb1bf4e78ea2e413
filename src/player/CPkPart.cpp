/*
 * Runs the turn order of a two-sided battle: SetCombo notes an extra move, and ExNextStep decides
 * who moves next and whether the battle goes on. Nothing here is saved; the record methods still
 * return true, because false would make CPlayer stop loading or saving.
 */
#include "player/CPkPart.h"

#include "player/PlayerTypes.h"

bool CPkPart::Create(ISL_Object* owner, void*, int)
{
    m_pOwner = owner;
    m_curCamp = 1;
    return true;
}

void CPkPart::Release()
{
    delete this;
}

bool CPkPart::Active(const char*, int)
{
    return true;
}

bool CPkPart::OnSetDBContext(const char*, int)
{
    return true;
}

bool CPkPart::ExportDBContext(char*, int)
{
    return true;
}

void CPkPart::OnFirstLogin() {}

int CPkPart::GetType()
{
    return PLAYER_PART_PK;
}

void CPkPart::InitPk()
{
    m_curCamp = 1;
    m_roundCount = 0;
    m_extraMove = false;
    m_lastCombo = false;
    m_playerScore.SetNum(0);
    m_enemyScore.SetNum(0);
    m_targetScore.SetNum(0);
}

void CPkPart::SetCombo()
{
    m_extraMove = true;
}

bool CPkPart::ExNextStep()
{
    // An extra move is used up here without changing the side or the rounds.
    if (m_extraMove)
    {
        m_extraMove = false;
        m_lastCombo = true;
        return true;
    }
    if (m_curCamp == 2)
    {
        // With 2 rounds set, the steps give camp 2, camp 1 with 1 round left, camp 2, then false
        // with 0 left.
        const int before = m_roundCount;
        --m_roundCount;
        if (before == 1)
            return false; // no rounds left; the opponent's side stays current
        m_curCamp = 1;
    }
    else
    {
        m_curCamp = 2;
    }
    m_lastCombo = false;
    return true;
}

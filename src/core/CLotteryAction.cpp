/*
 * Lights one slot and ends at once, even without a light.
 */
#include "core/CLotteryAction.h"

void CLotteryAction::OnExecute(void* data)
{
    if (m_pLight)
        m_pLight->SetIndexBright(m_nPosition);
    OnExecuteEnd(data);
}

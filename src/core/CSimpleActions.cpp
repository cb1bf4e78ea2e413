/*
 * Two actions that report their end within OnExecute(), even without a node or audio engine, so a
 * missing target doesn't hold up what follows.
 */
#include "core/CSimpleActions.h"

#include "core/IAudioEngine.h"
#include "core/IClientGlobal.h"

void CVisableAction::OnExecute(void* data)
{
    if (m_pNode)
        m_pNode->SetVisible(m_bVisible);
    OnExecuteEnd(data);
}

void CAudioEffectAction::OnExecute(void* /*data*/)
{
    IClientGlobal* client = GetClientGlobal();
    if (IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr)
        audio->PlayEffect(m_sound, false);
    OnExecuteEnd(nullptr);
}

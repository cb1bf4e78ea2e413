/*
 * Acts as a pass-through: OnShow() sets the title property, then shows the fight layout with the
 * first fight id. Both are mutex layouts, so that call hides this one from inside its own
 * OnShow(), and the sound effect is started after it.
 */
#include "ui/framework/CFirstLayout.h"

#include "core/IAudioEngine.h"
#include "core/IClientGlobal.h"
#include "player/CEntitySystem.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/ILayoutBase.h"

CFirstLayout::CFirstLayout() : CLayoutBase(kName, true) {}

void CFirstLayout::OnShow(void*, int)
{
    IClientGlobal* client = GetClientGlobal();
    CEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    if (ISL_Player* player = entities ? entities->GetMainPlayer() : nullptr)
        player->SetNumProp(PROP_TITLE_PASSED, 1, true);
    if (ILayoutBase* fight = CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName))
    {
        int fightId = kFirstFightId;
        fight->Show(&fightId, static_cast<int>(sizeof(fightId)));
    }
    if (IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr)
        audio->PlayEffect("pkmusic", false);
}

/*
 * Runs the main screen through its life. OnCreate makes the windows, OnPreLoad queues the
 * resources and the window loads, OnShow opens two windows and starts the music, and OnHide frees
 * the widgets and armature files. The window objects last until OnRelease, but their widgets need
 * a new preload after each hide.
 */
#include "ui/framework/CMainLayout.h"

#include "core/IAudioEngine.h"
#include "core/IClientGlobal.h"
#include "engine/anim/ArmatureRegistry.h"
#include "engine/scene/Scene.h"
#include "player/CEntitySystem.h"
#include "player/ISL_Object.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"
#include "ui/framework/CUI_Loading.h"

const char* const CMainLayout::kSceneAnimations[7] = {
    "sence_bingqilin.ExportJson", "sence_qiaokeli.ExportJson",  "sence_shuiguo2.ExportJson",
    "sence_tangguo.ExportJson",   "sence_xiaowucha.ExportJson", "sence_xuegao.ExportJson",
    "sence_yun.ExportJson",
};

CMainLayout::CMainLayout() : CLayoutBase(kName, true) {}

bool CMainLayout::OnCreate()
{
    m_windows.CreateAll(GetMainLayoutWindows());
    return true;
}

bool CMainLayout::OnRelease()
{
    m_windows.ReleaseAll();
    return true;
}

void CMainLayout::OnPreLoad(void*, int)
{
    PreLoadImage("UI_com_beijing.jpg");
    for (const char* animation : kSceneAnimations)
        PreLoadAnimate(animation);
    PreLoadLogic(
        []
        {
            // The client is looked up when the step runs, not when it is queued, and without a
            // client or audio engine the step does nothing.
            IClientGlobal* client = GetClientGlobal();
            if (IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr)
                audio->PreLoad("mainmusic.mp3");
        });
    // The step captures the index by value and uses it later, so the window set must not be
    // rebuilt while steps are still waiting.
    for (int i = 0; i < m_windows.Count(); ++i)
        if (m_windows.IsLoadedByLayout(i))
            PreLoadLogic([this, i] { m_windows.Load(i, GetLayer()); });
    CUI_Loading::ShowAtStart();
}

void CMainLayout::OnPreLoading(int done, int total)
{
    CUI_Loading::ShowProgress(done, total);
}

void CMainLayout::OnPreLoadEnd()
{
    CUI_Loading::HideAtEnd();
}

void CMainLayout::OnShow(void* args, int length)
{
    CUIMgr* windows = CUIMgr::getInstance();
    if (CUIBase* main = windows->GetWnd("UI_Main"))
        main->Show(args, length);
    if (CUIBase* title = windows->GetWnd("UI_Main_Tital"))
        title->Show(nullptr, 0);
    IClientGlobal* client = GetClientGlobal();
    if (!client)
        return;
    if (IAudioEngine* audio = client->GetAudioEngine())
        audio->PlayMusic("mainmusic", true);
    if (CEntitySystem* entities = client->GetEntitySystem())
        if (ISL_Player* player = entities->GetMainPlayer())
            player->Save();
}

void CMainLayout::OnHide()
{
    // Drops the armature files that OnPreLoad queued; the next preload queues them again.
    for (const char* animation : kSceneAnimations)
        eng::ArmatureRegistry::Get().RemoveFile(animation);
    m_windows.FreeAll();
}

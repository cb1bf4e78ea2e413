/*
 * Prepares the engine for the game and starts its first scene. The client maker is installed and
 * the search paths are set before the login scene is created, so that scene can already load its
 * content and later have the client built.
 */
#include "client/CAppLaunch.h"

#include "client/CClientGlobal.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Director.h"
#include "ui/common/CUI_GM.h"
#include "ui/framework/CLoginScene.h"

const char* const CAppLaunch::kSearchPaths[10] = {"scp",       "fonts", "res",      "UI",   "UIImage",
                                                  "Animation", "Music", "Levelmap", "Icon", "senceAnimation"};

bool CAppLaunch::Launch(eng::Size frame, const std::string& contentRoot)
{
    InstallClientMaker();
#ifdef SN_DEVELOPER_PANEL
    CUI_GM::SetLifecycleCalls(&OnApplicationEnterBackground, &OnApplicationEnterForeground);
#endif
    eng::FileSystem& files = eng::FileSystem::Get();
    files.SetContentRoot(contentRoot);
    // Added in array order, which is the order of lookup.
    for (const char* path : kSearchPaths)
        files.AddSearchPath(path);

    eng::Director& director = eng::Director::Get();
    director.SetAnimationInterval(1.0 / 60.0);
    director.SetFrameSize(frame);
    director.SetDesignResolution({kDesignWidth, kDesignHeight}, eng::Director::PolicyForFrame(frame));

    eng::Ptr<CLoginScene> login = CLoginScene::Create();
    // Nothing has been handed to the director yet, so a failure leaves it without a scene.
    if (!login)
        return false;
    director.RunWithScene(login);
    return true;
}

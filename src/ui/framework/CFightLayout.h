#pragma once

#include "ui/framework/CLayoutBase.h"
#include "ui/framework/CLayoutWindows.h"

#include <functional>

class CFightUnit;
namespace eng
{
class Node;
}

// The fight screen ("FightLayout", mutex, scene z 2). Shown with a 4-byte fight id, it builds
// the fight unit of that fight's class, lets the unit queue its preload, then inits and
// launches it; hiding releases the unit.
class CFightLayout : public CLayoutBase
{
public:
    // Makes an empty unit of one fight class; the layout Create()s it.
    using FightUnitMaker = std::function<CFightUnit*()>;

    CFightLayout();

    // The units of the fight classes live above this layout: whoever builds them registers
    // one maker per class (an empty maker removes it). A fight whose class has no maker gets
    // no unit.
    static void RegisterFightUnitMaker(int fightClass, FightUnitMaker maker);
    static bool HasFightUnitMaker(int fightClass);

    // Makes the fight windows; the units load them.
    bool OnCreate() override;
    bool OnRelease() override;
    void OnPreLoad(void* args, int length) override;
    void OnPreLoading(int done, int total) override;
    void OnPreLoadEnd() override;
    void OnShow(void* args, int length) override;
    void OnHide() override;

    // Null while no fight is built. Valid until the layout hides.
    CFightUnit* GetFightUnit() { return m_pFightUnit; }
    // The fight id of the unit; 0 while none is built.
    int GetFightId() const { return m_nFightId; }

    static constexpr const char* kName = "FightLayout";
    // What the player is told when a fight cannot open.
    static constexpr const char* kCannotOpenNotice = "战斗数据已损坏，无法开始：请重新安装游戏";

protected:
    ~CFightLayout() override = default;

private:
    void ReleaseFightUnit();
    // Tells the player and goes back to the map instead of showing a fight that cannot be
    // played (a black screen, an empty board, pieces nobody can see).
    void GiveUpOpening();

    CFightUnit* m_pFightUnit = nullptr; // owned: released on hide
    CLayoutWindowSet m_windows;
    eng::Ptr<eng::Node> m_pUnitNode;    // the unit draws here, on the layer
    int m_nFightId = 0;
    unsigned long m_nFailuresAtOpen = 0; // content failures reported before this fight was built
};

#pragma once

#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

#include <map>
#include <string>
#include <vector>

namespace eng
{
class Armature;
}

// What the reward pop-up shows: Show(&tips, sizeof(tips)).
struct sCommonTips
{
    std::map<int, int> goods; // goods id -> amount, used when rewardId is 0
    int rewardId = 0;         // non-zero: the items of that reward instead of goods
    int style = 0;            // 0 plain, 1 gift box
};

// "UI_CommonRewardTips": the pop-up that ends every grant. While it exists it is the pop-up
// behind the analytics engine's reward hook (the rewarded advertisement's diamonds).
class CUI_CommonRewardTips : public CUIBase
{
public:
    static constexpr int kMaxItems = 6;
    // The plain style's sound.
    static constexpr const char* kPlainEffect = "SkillUp";

    CUI_CommonRewardTips();

    // Shows the pop-up by name; false when it does not exist.
    static bool Present(const sCommonTips& tips);

    bool OnCreate() override;
    bool OnRelease() override;
    bool OnLoadWiget() override;
    bool OnFreeWiget() override;
    bool OnShowPre(void* args, int length) override;

    // The items of the last show in the order they were laid out (ascending goods id).
    const std::vector<std::pair<int, int>>& GetShownItems() const { return m_items; }
    eng::Armature* GetArmature() const { return m_pArmature.Get(); }

    static constexpr const char* kName = "UI_CommonRewardTips";

protected:
    ~CUI_CommonRewardTips() override;

private:
    void Fill();
    void PlayStyle(int style);

    std::vector<std::pair<int, int>> m_items;
    eng::Ptr<eng::Armature> m_pArmature;
};

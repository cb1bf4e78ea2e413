/*
 * Runs a fight's preload with three queued logic steps that each sample the loading window, then
 * compares the samples with the expected bar positions. The tip text is read after the preload has
 * ended.
 */
#include "ui/framework/GameSceneFixture.h"

#include "engine/widget/Text.h"
#include "ui/framework/CUI_Loading.h"

#include <cmath>

namespace
{

struct Seen
{
    bool visible;
    float percent;
    // The tolerance is needed because a third of 100 has no exact float value.
    bool operator==(const Seen& other) const
    {
        return visible == other.visible && std::fabs(percent - other.percent) < 0.01f;
    }
};

std::ostream& operator<<(std::ostream& out, const Seen& seen)
{
    return out << (seen.visible ? "shown " : "hidden ") << seen.percent;
}

TEST_F(GameSceneTest, TheLoadingBarFollowsTheFightPreloadAndTheWindowShowsATip)
{
    std::vector<Seen> seen;
    auto look = [this, &seen]
    {
        auto* loading = dynamic_cast<CUI_Loading*>(Window(CUI_Loading::kName));
        seen.push_back({loading->IsVisable(), loading->GetPercent()});
    };
    RegisterLevelUnits(
        [&](CRecordingFightUnit& unit)
        {
            unit.queue = [&](CFightLayout& layout)
            {
                // Each call samples before its own step is counted, so the three see 0, 33.3 and
                // 66.7.
                for (int i = 0; i < 3; ++i)
                    layout.PreLoadLogic(look);
            };
        });
    Start();
    // Fourth sample, taken once Start has returned: the bar is full and the window hidden.
    look();
    EXPECT_EQ(seen, (std::vector<Seen>{{true, 0}, {true, 100.0f / 3}, {true, 200.0f / 3}, {false, 100}}));

    auto* tips = dynamic_cast<eng::Text*>(Window(CUI_Loading::kName)->GetNode("Lb_Tips"));
    ASSERT_NE(tips, nullptr);
    const std::string text = tips->GetString();
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind(CUI_Loading::kTipsPrefix, 0), 0u) << text;
    EXPECT_GT(text.size(), std::string(CUI_Loading::kTipsPrefix).size())
        << "a tip of the shipped table follows";
}

} // namespace

// The table cells that carry small languages of their own: fight conditions ("2=0+6"), guide
// cells ("4=5+4=6"), liveness goods ("1002+3") and reward goods ("1002=3", read through the
// reward table). The first byte picks the reader, the rest is the cell.
#include "config/CCommonRewardConfig.h"
#include "config/CScriptLoader.h"
#include "config/ICSVIterator.h"
#include "engine/io/ErrorReport.h"
#include "rules/CConditionKinds.h"
#include "rules/CFightCondition.h"
#include "ui/guide/CUI_NewGuid_Base.h"
#include "ui/main/CUI_Main_Liveness.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

void Condition(const std::string& cell)
{
    CFightCondition* condition = CreateFightCondition(cell);
    if (!condition)
        return;
    // A malformed parameter leaves both numbers at 0: complete, never negative progress.
    if (condition->GetCurNum() != 0 || (condition->GetTargetNum() == 0 && !condition->IsComplete()))
        std::abort();
    condition->Release();
}

void RewardGoods(const std::string& cell)
{
    const std::string text = "rewardid,jinbi,zuanshi,good1,good2,good3,good4,good5\r\ncaption\r\ntype\r\n"
                             "1,0,0," + cell + ",,,,\r\n";
    static CScriptLoader* scripts = []
    {
        auto* loader = new CScriptLoader();
        (void)loader->Create();
        return loader;
    }();
    ICSVIterator* table = scripts->LoadCSVFile("CommonRewards.csv", text.data(), static_cast<int>(text.size()));
    if (!table)
        return;
    CCommonRewardConfig rewards;
    (void)rewards.OnFileLoad("CommonRewards.csv", table, nullptr);
    std::vector<sRewardNodeInfo> items;
    rewards.GetRewardInfo(1, items);
    table->Release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    eng::ErrorReport::SetEcho(false);
    const std::string cell(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4)
    {
    case 0:
        Condition(cell);
        break;
    case 1:
        (void)CUI_NewGuid_Base::ParseCells(cell);
        break;
    case 2:
    {
        sLivenessGoods goods;
        (void)sLivenessGoods::Parse(cell, goods);
        break;
    }
    default:
        RewardGoods(cell);
        break;
    }
    eng::ErrorReport::Reset();
    return 0;
}

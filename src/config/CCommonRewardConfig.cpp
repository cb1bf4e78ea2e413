/*
 * Turns rows of the reward table into lists of goods and hands them to the main player's bag.
 * OnTable builds one node list per reward id, GetRewardInfo copies a list into plain id and amount
 * pairs, and ExReward grants such a copy item by item through GrantGoodsToMainPlayer. The config
 * owns the nodes and frees them through Free on a reload, on Clear or when a later row repeats an
 * id.
 */
#include "config/CCommonRewardConfig.h"

#include "config/CStringUtil.h"
#include "config/CTableRecords.h"
#include "core/IClientGlobal.h"
#include "player/CEntitySystem.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"

#include <cctype>
#include <string>

namespace
{
// Goods ids given to the amounts in the "jinbi" and "zuanshi" columns, which hold a bare number
// instead of an "id=amount" cell.
constexpr int kGoodsGold = 1000;
constexpr int kGoodsDiamond = 1001;
constexpr int kGoodsCells = 5; // "good1" to "good5"

// "goodsid=amount": exactly two numbers between the "=" signs (empty pieces dropped). A piece
// that is not a number (no digits after an optional sign) makes the cell malformed.
bool ReadGoodsCell(const char* cell, int& goodsId, int& amount)
{
    std::vector<std::string> pieces;
    // "1002=3" gives two pieces and passes; "1002" gives one, "1002=3=4" three, and both fail. The
    // outputs are written only after both pieces pass, so a failed cell leaves them untouched.
    if (!cell || CStringUtil::ToStrKenize(cell, "=", pieces) != 2)
        return false;
    for (const std::string& piece : pieces)
    {
        size_t i = piece.find_first_not_of(' ');
        if (i != std::string::npos && (piece[i] == '+' || piece[i] == '-'))
            ++i;
        // A piece of only spaces stops at npos, and a lone "-" moves i to the end of the piece;
        // both fail before piece[i] is read.
        if (i == std::string::npos || i >= piece.size() ||
            !std::isdigit(static_cast<unsigned char>(piece[i])))
            return false;
    }
    goodsId = CTableRecords::ToInt(pieces[0].c_str());
    amount = CTableRecords::ToInt(pieces[1].c_str());
    return true;
}
} // namespace

bool GrantGoodsToMainPlayer(int goodsId, int amount)
{
    // Through the player's interfaces only: the player's target sits above this one.
    IClientGlobal* client = GetClientGlobal();
    IEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    ISL_Player* player = entities ? entities->GetMainPlayer() : nullptr;
    auto* pack = player ? dynamic_cast<IPackPart*>(player->GetPart(PLAYER_PART_PACK)) : nullptr;
    IContainer* bag = pack ? pack->GetContainer(CONTAINER_BAG) : nullptr;
    return bag && bag->AddGoods(goodsId, amount);
}

bool CRewardNode::ExReward()
{
    return GrantGoodsToMainPlayer(m_nGoodsId, m_nAmount);
}

bool CCommonRewardConfig::Create()
{
    Clear();
    return true;
}

// Replaces whatever out held. 0 means either an unknown id or a reward whose row listed no goods.
int CCommonRewardConfig::GetRewardInfo(int rewardId, std::vector<sRewardNodeInfo>& out)
{
    out.clear();
    auto it = m_rewards.find(rewardId);
    if (it == m_rewards.end())
        return 0;
    for (const CRewardNode* node : it->second)
        out.push_back({node->GetID(), node->GetValue()});
    return static_cast<int>(out.size());
}

bool CCommonRewardConfig::ExReward(int rewardId)
{
    auto it = m_rewards.find(rewardId);
    if (it == m_rewards.end())
        return false;
    // A copy: granting fires events whose sinks may reach this table again.
    std::vector<sRewardNodeInfo> items;
    GetRewardInfo(rewardId, items);
    for (const sRewardNodeInfo& item : items)
        GrantGoodsToMainPlayer(item.goodsId, item.amount);
    // True says that the reward id exists, not that the goods arrived: the results of the single
    // grants are dropped, and one refusal does not stop the rest.
    return true;
}

void CCommonRewardConfig::Free(NodeList& nodes)
{
    // Nodes go through Release because their destructor is protected. The list is emptied
    // afterwards so that no released pointer stays behind.
    for (CRewardNode* node : nodes)
        node->Release();
    nodes.clear();
}

void CCommonRewardConfig::Clear()
{
    for (auto& entry : m_rewards)
        Free(entry.second);
    m_rewards.clear();
}

bool CCommonRewardConfig::OnTable(ICSVIterator& table)
{
    using R = CTableRecords;
    Clear();
    R::ForEach(table,
               [this](ICSVIterator& row)
               {
                   NodeList nodes;
                   nodes.reserve(2 + kGoodsCells);
                   // An amount of 0 makes no node. With jinbi 100, zuanshi 0 and good1 "1005=2",
                   // the list is (1000, 100), (1005, 2).
                   if (int gold = R::Int(row, "jinbi"))
                       nodes.push_back(new CRewardNode(kGoodsGold, gold));
                   if (int diamonds = R::Int(row, "zuanshi"))
                       nodes.push_back(new CRewardNode(kGoodsDiamond, diamonds));
                   // Named once: the table has hundreds of rows.
                   static const char* const kGoodsColumns[kGoodsCells] = {"good1", "good2", "good3", "good4",
                                                                          "good5"};
                   for (const char* column : kGoodsColumns)
                   {
                       int goodsId = 0;
                       int amount = 0;
                       if (ReadGoodsCell(row.GetData(column), goodsId, amount))
                           nodes.push_back(new CRewardNode(goodsId, amount));
                   }
                   NodeList& slot = m_rewards[R::Int(row, "rewardid")];
                   // A repeated reward id replaces the earlier list whole, without merging. The
                   // old nodes must be released first, since the move assignment would drop their
                   // pointers and leak them.
                   Free(slot);
                   slot = std::move(nodes);
               });
    return true;
}

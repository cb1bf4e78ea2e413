/*
 * Pays one gift out of three and shows what each of them held. OnShowPre takes over the row id and
 * the caller's callback, and a touched gift goes through OnClickGift to OnPickGift, which draws
 * the rewards, adds goods to the bag, marks the row and fills the three panels. The caller hears
 * of it later, from Finish, which both the confirm and OnHideEnd call; m_bPaid lets it through
 * once per pick. The glow and the backdrop are taken down on hide, on free and in the destructor.
 */
#include "ui/main/CUI_Main_HuoYueReward.h"

#include "config/IGoodDataLoader.h"
#include "config/ILivenessLoader.h"
#include "engine/anim/Armature.h"
#include "engine/base/Rand48.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/widget/Widget.h"
#include "player/IActivityPart.h"
#include "player/IPackPart.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/fight/ScreenKit.h"
#include "ui/main/CUI_Main_ActivityBase.h"
#include "ui/main/MainPopup.h"

#include <vector>

namespace
{
constexpr int kPanels = 3;
constexpr int kPickedZOrder = 100;

// Uniform in [0, 1) from the one generator; float rounding can land on 1.
float Uniform()
{
    // A draw close to 2^31 rounds up to 2^31 in a float and gives exactly 1; the step down below
    // keeps Uniform() * 100 at 99 and an index below the pool's size.
    float u = static_cast<float>(eng::GlobalRandom().NextLong()) * (1.0f / 2147483648.0f);
    if (static_cast<int>(u) == 1)
        u -= 0.000001f;
    return u;
}

// An element of `pool` drawn uniformly, taken out of it.
int TakeRandom(std::vector<int>& pool)
{
    // The pool must not be empty: a size of 0 would still read index 0. With three elements a draw
    // of 0.5 gives 1.5, so index 1.
    const size_t index = pool.size() <= 1 ? 0 : static_cast<size_t>(Uniform() * static_cast<float>(pool.size()));
    const int picked = pool[index];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    return picked;
}

// Keeps empty parts: "a==b" gives three parts and an empty text gives one empty part, so the size
// is the number of separators plus one.
std::vector<std::string> Split(const std::string& text, char at)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        const size_t end = text.find(at, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

const sLivenessConfig* Row(int id)
{
    ILivenessLoader* table = CUI_Main_ActivityBase::LivenessTable();
    return table ? table->GetLivenessData(id) : nullptr;
}
} // namespace

CUI_Main_HuoYueReward::CUI_Main_HuoYueReward() : CUIBase(kName, "UI_Main_Hueyuedu_Gift.json") {}

CUI_Main_HuoYueReward::~CUI_Main_HuoYueReward()
{
    RemoveGlow();
    ScreenKit::RemoveBackdrop(m_pBlur);
}

const char* CUI_Main_HuoYueReward::PanelName(int k)
{
    static const char* const names[kPanels] = {"Panel_Reward1", "Panel_Reward2", "Panel_Reward3"};
    return k >= 1 && k <= kPanels ? names[k - 1] : nullptr;
}

bool CUI_Main_HuoYueReward::OnLoadWiget()
{
    for (int k = 1; k <= kPanels; ++k)
        if (eng::Widget* gift = GetNode(ScreenKit::Format("Bt_Gift%d", k)))
            gift->SetClickCallback([this, k](eng::Widget*) { OnClickGift(k); });
    if (eng::Widget* sure = GetNode("Bt_Sure"))
        sure->SetClickCallback([this](eng::Widget*) { OnClickSure(); });
    if (eng::Widget* close = GetNode("Bt_Close"))
        close->SetClickCallback(
            [this](eng::Widget*)
            {
                ScreenKit::PlayEffect("button");
                Hide();
            });
    return true;
}

bool CUI_Main_HuoYueReward::OnFreeWiget()
{
    RemoveGlow();
    ScreenKit::RemoveBackdrop(m_pBlur);
    return true;
}

bool CUI_Main_HuoYueReward::OnShowPre(void* args, int length)
{
    m_livenessId = 0;
    m_onTaken = nullptr;
    m_bPaid = false;
    m_pickedPanel.clear();
    // Arguments of another size are ignored, and the id then stays 0 with no callback. Both fields
    // are copied, because OpenBox passes a struct on its own stack.
    if (args && length == static_cast<int>(sizeof(sHuoYueRewardArgs)))
    {
        const auto* given = static_cast<const sHuoYueRewardArgs*>(args);
        m_livenessId = given->livenessId;
        m_onTaken = given->onTaken;
    }
    MainPopup::Enter(this, m_pBlur);
    SetGiftButtons(true);
    if (eng::Widget* close = GetNode("Bt_Close"))
        close->SetVisible(true);
    for (const char* name : {"Bt_Sure", "Panel_Zhedang"})
        if (eng::Widget* widget = GetNode(name))
            widget->SetVisible(false);
    return true;
}

bool CUI_Main_HuoYueReward::OnHideEnd()
{
    ScreenKit::RemoveBackdrop(m_pBlur);
    RemoveGlow();
    for (int k = 1; k <= kPanels; ++k)
        if (eng::Widget* panel = GetNode(PanelName(k)))
        {
            panel->SetLocalZOrder(0);
            panel->SetVisible(false);
        }
    SetGiftButtons(true);
    // Covers a window that closes after a pick without its confirm; after OnClickSure the flag is
    // already down and this does nothing.
    Finish();
    return true;
}

bool CUI_Main_HuoYueReward::Draw(const sLivenessConfig& row, int r, sPick& out)
{
    const std::vector<std::string> alternatives = Split(row.sReward1, '=');
    if (alternatives.size() != 3)
        return false;
    // Indices of the alternatives. Each draw takes one out, so no index is used twice, and at most
    // three draws follow, so TakeRandom never meets an empty pool.
    std::vector<int> pool = {0, 1, 2};
    // The two chances are stacked: with 70 and 20, r of 0 to 69 pays one alternative, 70 to 89
    // pays sReward2 and 90 to 99 pays sReward3. In the first case the other panels get the two
    // alternatives left; otherwise they get two of the three.
    if (r < row.Reward1Prob)
        out.chosen = alternatives[static_cast<size_t>(TakeRandom(pool))];
    else if (r < row.Reward1Prob + row.Reward2Prob)
        out.chosen = row.sReward2;
    else
        out.chosen = row.sReward3;
    for (std::string& other : out.others)
        other = alternatives[static_cast<size_t>(TakeRandom(pool))];
    return true;
}

void CUI_Main_HuoYueReward::OnClickGift(int k)
{
    ScreenKit::PlayEffect("button");
    (void)OnPickGift(k, static_cast<int>(Uniform() * 100.0f));
}

bool CUI_Main_HuoYueReward::OnPickGift(int k, int r)
{
    const sLivenessConfig* row = Row(m_livenessId);
    IActivityPart* activity = CUI_Main_ActivityBase::Activity();
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    sPick pick;
    // Everything that can refuse the pick is asked before the bag or a member changes. PanelName
    // is null for a gift outside 1 to 3, and Draw comes last because it needs the row checked
    // before it.
    if (!PanelName(k) || m_bPaid || !row || !activity || !bag || activity->IsActivityShow(m_livenessId) >= 1 ||
        !Draw(*row, r, pick))
        return false;
    // For each gift, the panels that take others[0] and others[1]: picking gift 3 puts the first
    // into panel 2 and the second into panel 1.
    static const int kOthers[kPanels][2] = {{2, 3}, {1, 3}, {2, 1}};
    m_pickedPanel = PanelName(k);
    SetGiftButtons(false);

    sLivenessGoods reward;
    sLivenessGoods special;
    if (sLivenessGoods::Parse(pick.chosen, reward))
        (void)bag->AddGoods(reward.goodsId, reward.amount);
    if (sLivenessGoods::Parse(row->sRwardSpecil, special))
        (void)bag->AddGoods(special.goodsId, special.amount);
    // Taken as soon as it is paid: a window closed before its confirm must not pay again.
    activity->SetActivityState(m_livenessId, 1);
    m_bPaid = true;

    FillPanel(k, pick.chosen, row->sRwardSpecil, true);
    eng::Widget* panel = GetNode(m_pickedPanel);
    eng::Widget* background = GetNode("Img_Bg");
    RemoveGlow();
    if (panel)
    {
        panel->SetLocalZOrder(kPickedZOrder);
        // The picked panel stays hidden until the glow's "show" frame reveals it. The paths
        // without a running glow show it at once, or the prize would remain unseen.
        panel->SetVisible(false);
        if (background)
        {
            // The glow's frames: the sheet the fights load for their gift boxes.
            (void)eng::SpriteFrameCache::Get().AddSheet("TeXiao_fuben_liheguangxiao0.plist");
            const eng::Vec2 centre = background->ConvertToNodeSpace(ScreenKit::WorldCentre(panel));
            m_pGlow = ScreenKit::AddArmature(background, "TeXiao_libao_guang", centre, 2);
        }
        if (m_pGlow)
        {
            // The rays are pale; warmed up they show on the light panel.
            m_pGlow->SetColor({255, 140, 60});
            m_pGlow->SetScale(1.4f);
            // The callback keeps its own copy of the name, since OnShowPre clears m_pickedPanel.
            std::string name = m_pickedPanel;
            m_pGlow->SetFrameEventCallback(
                [this, name](eng::Armature*, const std::string& event)
                {
                    if (event == "show")
                        if (eng::Widget* shown = GetNode(name))
                            shown->SetVisible(true);
                });
            if (!m_pGlow->Play("play"))
                panel->SetVisible(true);
        }
        else
            panel->SetVisible(true); // no glow to wait for
    }
    for (int i = 0; i < 2; ++i)
    {
        FillPanel(kOthers[k - 1][i], pick.others[i], row->sRwardSpecil, false);
        if (eng::Widget* other = GetNode(PanelName(kOthers[k - 1][i])))
            other->SetVisible(true);
    }
    for (const char* name : {"Bt_Sure", "Panel_Zhedang"})
        if (eng::Widget* widget = GetNode(name))
            widget->SetVisible(true);
    // Under the shield only the confirm leads out; a close button there would take no touch.
    if (eng::Widget* close = GetNode("Bt_Close"))
        close->SetVisible(false);
    return true;
}

void CUI_Main_HuoYueReward::FillPanel(int k, const std::string& reward, const std::string& special, bool bright)
{
    eng::Widget* panel = GetNode(PanelName(k));
    if (!panel)
        return;
    auto fill = [panel, bright](const char* image, const std::string& text)
    {
        eng::Widget* picture = ScreenKit::Find(panel, image);
        sLivenessGoods goods;
        if (!picture || !sLivenessGoods::Parse(text, goods))
            return;
        const sGoodData* data = ScreenKit::GoodData(goods.goodsId);
        MainPopup::SetPicture(picture, data ? data->icon : std::string());
        MainPopup::SetText(ScreenKit::Find(picture, "Bmf_Num"), ScreenKit::Format("x%d", goods.amount));
        picture->SetBright(bright);
        // Cascading carries the grey of the gifts not picked down to the number inside the
        // picture.
        picture->SetCascadeColorEnabled(true);
        picture->SetColor(bright ? eng::Color3{255, 255, 255} : eng::Color3{110, 110, 110});
    };
    fill("Img_Reward", reward);
    fill("Img_SpecilReward", special);
}

void CUI_Main_HuoYueReward::OnClickSure()
{
    ScreenKit::PlayEffect("button");
    Finish();
    SetGiftButtons(true);
    if (eng::Widget* sure = GetNode("Bt_Sure"))
        sure->SetVisible(false);
    Hide();
}

void CUI_Main_HuoYueReward::Finish()
{
    if (!m_bPaid)
        return;
    // The flag and the member are cleared before the callback runs, so a Finish reached from
    // inside it returns early and the caller is told once.
    m_bPaid = false;
    const sLivenessConfig* row = Row(m_livenessId);
    std::function<void(int)> taken = std::move(m_onTaken);
    m_onTaken = nullptr;
    if (taken && row)
        taken(row->nTarget);
}

void CUI_Main_HuoYueReward::SetGiftButtons(bool visible)
{
    for (int k = 1; k <= kPanels; ++k)
        if (eng::Widget* gift = GetNode(ScreenKit::Format("Bt_Gift%d", k)))
            gift->SetVisible(visible);
}

void CUI_Main_HuoYueReward::RemoveGlow()
{
    // The local pointer keeps the armature alive after the member lets go. The callback, which
    // captures this window, is cleared before the removal, so no late frame event reaches it.
    if (eng::Ptr<eng::Armature> glow = m_pGlow)
    {
        m_pGlow.Reset();
        glow->SetFrameEventCallback(nullptr);
        glow->RemoveFromParent(true);
    }
}

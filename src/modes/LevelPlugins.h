#pragma once

class CPluginBase;
class CFightCondition;
class CTyAction;
class CElement;

// Where the level mode meets the rules and windows it is built from: the plugins it installs,
// the condition kinds, the step-reward piece action and the HUD's moods.
namespace LevelPlugins
{
CPluginBase* MakeElimination();
CPluginBase* MakeFill();
CPluginBase* MakeInput();
// 1 pieces of a value, 2 grid covers; null for any other type.
CFightCondition* MakeCondition(int type);
// The "dianji" step of a step-reward piece: a row or column buff, 1500 points (3000 with
// double score) without a label, one step used; ends when the movement completes.
CTyAction* MakeRewardPieceAction(CElement* piece);
// The HUD's mascot mood (eLevelAction).
void HeadPlayAction(int action);
} // namespace LevelPlugins

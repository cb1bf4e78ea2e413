#pragma once

#include <vector>

class CUIBase;

// The step windows of the guide table, one per row whose "JsonName" names no earlier row's
// window, by the row's type; not yet Create()d. Empty without a table.
std::vector<CUIBase*> MakeNewGuidStepWindows();

// The four fixed guide windows of the common layout.
CUIBase* MakeNewGuidFuben();
CUIBase* MakeNewGuidFubenDesc();
CUIBase* MakeNewGuidPK();
CUIBase* MakeNewGuidPKDesc();

// Hides every guide window that is up: a fight's result or revive window takes the screen, and
// a step above it would cover it and take its first touch.
void HideNewGuidWindows();

// Lets the guide part see the running fight and open step windows (SetNewGuidHost); the
// common layout installs it while it exists.
void InstallNewGuidHost();
void UninstallNewGuidHost();

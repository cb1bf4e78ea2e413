#pragma once

#include "player/IEntityPart.h"

#include <string>

// How a guide step is passed; any value not listed is a tip.
enum eNewGuidType
{
    eNewGuid_Tips = 0,
    eNewGuid_Click = 1,
    eNewGuid_Swap = 3,
    eNewGuid_UseDaojv = 4,
};

// What the guide needs from the layers above the player: which fight runs and a way to open
// a step window. The windows install it (SetNewGuidHost); without one no step shows.
class INewGuidHost
{
public:
    // The fight id of the running fight unit; 0 while none runs.
    virtual int GetRunningFightId() = 0;
    // Shows the named step window with the guide id; false when there is no such window.
    virtual bool ShowNewGuidWindow(const std::string& name, int guideId) = 0;

protected:
    virtual ~INewGuidHost() = default;
};

// Not owned; uninstall (nullptr) before the host goes.
void SetNewGuidHost(INewGuidHost* host);
INewGuidHost* GetNewGuidHost();

// The new-player guide's progress (part type 7): one node per step of "NewGuidConfig.csv".
class INewGuidPart : public IEntityPart
{
public:
    // Every step of the level is done and counts as shown (a won level, a skipped swap step).
    virtual void RecordNewGuid(int levelId) = 0;
    // The step's state (1 done), 0 for an unknown step.
    virtual int GetNewGuidState(int guideId) = 0;
    // 1 when the step has shown since its level started (or is done), else 0.
    virtual int NewGuidShow(int guideId) = 0;
    // A level starts: its undone steps may show again.
    virtual void OnOpenNewaGuid(int levelId) = 0;

protected:
    ~INewGuidPart() override = default;
};

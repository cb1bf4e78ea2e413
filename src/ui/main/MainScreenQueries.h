#pragma once

#include <string>

// What the main screen asks the windows it points to. A window of that name that does not
// implement the question counts as having nothing to tell.

// "UI_Main_Activity": the tip shown in the speech bubble; empty for none.
class IActivityTips
{
public:
    virtual std::string GetActivityTips() = 0;

protected:
    virtual ~IActivityTips() = default;
};

// "UI_Main_Register": whether today's sign-in can still be taken.
class ISignInQuery
{
public:
    virtual bool IsTodaySignInAvailable() = 0;

protected:
    virtual ~ISignInQuery() = default;
};

// "UI_PK_Challenge": whether a challenge is on offer and the time left on it.
class IChallengeOffer
{
public:
    virtual bool HasChallengeOffer() = 0;
    virtual std::string GetChallengeTimeText() = 0;

protected:
    virtual ~IChallengeOffer() = default;
};

#pragma once

#include "rules/CFightCondition.h"

#include <string>

// Class 1: pieces of one value cleared (balloons leaving at an exit and broken wooden boxes
// come as pieces too). Each died-piece record of a piece of that value adds its effect count.
class CCondition_Eliminate : public CFightCondition
{
public:
    CCondition_Eliminate() : CFightCondition(1) {}

    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;
    // Listens to EVENT_FIGHT_ELEMENT_ELIMINATED; a second call changes nothing.
    void Active() override;
    void ShutDown() override;

protected:
    ~CCondition_Eliminate() override = default;

private:
    bool m_bActive = false;
};

// Class 2: grid covers broken, one each.
class CCondition_Gride : public CFightCondition
{
public:
    CCondition_Gride() : CFightCondition(2) {}

    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;
    void Active() override;
    void ShutDown() override;

protected:
    ~CCondition_Gride() override = default;

private:
    bool m_bActive = false;
};

// A condition text of the fight configuration, "class=value+target" ("1=3+20": clear 20
// brown pieces), made, created and activated. Null for a text without two parts around "="
// or a class other than 1 and 2. A malformed "value+target" still makes a condition, with
// target 0 (complete at once). The caller owns it (Release).
CFightCondition* CreateFightCondition(const std::string& text);

#pragma once

#include "board/CElement.h"

#include <string>

#include "engine/anim/Armature.h"

// The tappable piece of a Fuben stage (class 5, colours 1 to 5) in its "ElementMgr". The
// operation flag marks a tapped piece until EVENT_FIGHT_OPERATION_START.
class CFubenElement : public CElement
{
public:
    CFubenElement();

    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;
    int Create(int x, int y) override;
    void Release() override;
    // False for a value without art.
    bool OnLoadFacade() override;

    eng::Armature* GetAmatureNode() const { return m_pArmature.Get(); }
    void ReloadFace(eElementValue value);
    bool IsOperation() const { return m_bOperation; }
    void SetOperation(bool on)
    {
        m_bOperation = on;
        board::NoteChange();
    }

    static std::string ArmatureNameOf(int value);

protected:
    ~CFubenElement() override = default;

private:
    void FreeArmature();

    eng::Ptr<eng::Armature> m_pArmature;
    bool m_bOperation = false;
};

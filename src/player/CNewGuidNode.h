#pragma once

#include "core/IEventEngine.h"
#include "player/INewGuidPart.h"

struct sNewGuidCinfig;

// One guide step: listens to the row's trigger event and opens the step window when the
// event comes during the step's level.
class CNewGuidNode : public IEventExecuteSink
{
public:
    // `part` answers the "has that step shown" question of loop-end triggers (not owned).
    explicit CNewGuidNode(INewGuidPart* part = nullptr) : m_pPart(part) {}
    CNewGuidNode(const CNewGuidNode&) = delete;
    CNewGuidNode& operator=(const CNewGuidNode&) = delete;

    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override;
    // False for id 0 or a step the table does not hold.
    virtual bool Create(int id, eNewGuidType kind);
    // Closes and deletes.
    virtual void Release();
    // Subscribes to the row's trigger event from any source; true when subscribed.
    virtual bool Active();
    virtual void Close();
    virtual void SetState(int state) { m_state = state; }
    virtual int GetState() { return m_state; }
    virtual int GetID() { return m_guideId; }
    // The step's row; null when the table is gone.
    virtual const sNewGuidCinfig* GetConfig();
    virtual bool IsShow() { return m_shown; }
    virtual void SetShow(bool shown) { m_shown = shown; }

    eNewGuidType GetKind() const { return m_kind; }

protected:
    virtual ~CNewGuidNode() { Close(); }

private:
    void ShowNewGuid(const sNewGuidCinfig& row);

    int m_guideId = 0;
    eNewGuidType m_kind = eNewGuid_Tips;
    int m_state = 0;
    bool m_shown = false;
    unsigned short m_subscribedEvent = 0;
    bool m_subscribed = false;
    INewGuidPart* m_pPart;
};

#pragma once

#include "player/IEntitySystem.h"

#include <map>

class CPlayer;

class CEntitySystem : public IEntitySystem
{
public:
    CEntitySystem() = default;
    CEntitySystem(const CEntitySystem&) = delete;
    CEntitySystem& operator=(const CEntitySystem&) = delete;

    void Release() override;
    ISL_Object* GetEntity(long long uid) override;
    ISL_Player* GetMainPlayer() override;
    bool CreateMainPlayer() override;
    void ReleaseMainPlayer() override;

    // Forgets every registered object and releases each of them.
    virtual void Clear();
    // Registers obj under its GetUID(), replacing what was there. Null is ignored.
    virtual void InsertEntity(ISL_Object* obj);
    // Forgets obj if it is what is registered under its uid (and the main player if it is that).
    virtual void RemoveEntity(ISL_Object* obj);

    // A fresh identity: 1 first, then counting up.
    long long GenerateUID();

protected:
    virtual ~CEntitySystem();

private:
    std::map<long long, ISL_Object*> m_entities; // not owned until Clear()
    CPlayer* m_pMainPlayer = nullptr;
    long long m_uidCounter = 0;
};

// The one entity system, created on the first call.
CEntitySystem* CreateEntitySystem();
// Null before CreateEntitySystem() and after the system's Release().
CEntitySystem* GetEntitySystem();

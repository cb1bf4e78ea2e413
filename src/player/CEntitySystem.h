#pragma once

class CPlayer;

// The registry of entities; holds the main player once the game scene has created it.
class CEntitySystem
{
public:
    CEntitySystem() = default;

    void Release();
    CPlayer* GetMainPlayer() const { return m_pMainPlayer; }
    // Creates the main player (and loads it once saving lands); returns it.
    CPlayer* CreateMainPlayer();

protected:
    ~CEntitySystem();

private:
    CPlayer* m_pMainPlayer = nullptr;
};

// The one entity system, created on the first call.
CEntitySystem* CreateEntitySystem();
CEntitySystem* GetEntitySystem();

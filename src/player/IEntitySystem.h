#pragma once

class ISL_Object;
class ISL_Player;

// Owns the local player and finds registered objects by their 64-bit identity. Reach it
// through GetClientGlobal()->GetEntitySystem(); never keep the pointers it returns across
// frames.
class IEntitySystem
{
public:
    // Releases the main player and every registered object, then deletes the system.
    virtual void Release() = 0;
    // Null when nothing is registered under uid.
    virtual ISL_Object* GetEntity(long long uid) = 0;
    // Null before CreateMainPlayer succeeded and after ReleaseMainPlayer.
    virtual ISL_Player* GetMainPlayer() = 0;
    // Makes, loads and activates the player from the saved file (a first start when there is
    // none). False when it cannot be made; no main player is held then. True at once when a
    // main player exists already.
    virtual bool CreateMainPlayer() = 0;
    virtual void ReleaseMainPlayer() = 0;

protected:
    virtual ~IEntitySystem() = default;
};

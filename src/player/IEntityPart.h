#pragma once

class ISL_Object;

// One area of an entity's state (the player's bag, map progress, ...). Created and owned by
// its entity; reads and writes only its own areas of the saved record.
class IEntityPart
{
public:
    // Keeps the owner (not owned). False when the part cannot be made; the caller then
    // releases it.
    [[nodiscard]] virtual bool Create(ISL_Object* owner, void* data, int length) = 0;
    // Undoes every subscription and timer of the part and deletes it.
    virtual void Release() = 0;
    // Called once the whole entity is loaded; false stops the entity's activation.
    virtual bool Active(const char* data, int length) = 0;
    virtual ISL_Object* GetEntity() = 0;
    // record/length: the whole deciphered record (sPlayerDBContextV1::kSize bytes). False
    // for a shorter buffer; the part may then hold part of the record.
    virtual bool OnSetDBContext(const char* record, int length) = 0;
    // Writes the part's areas into the whole record; false for a shorter buffer.
    virtual bool ExportDBContext(char* record, int length) = 0;
    // The first start of the game: the part's starting state.
    virtual void OnFirstLogin() = 0;
    virtual int GetType() = 0; // ePlayerPartType

protected:
    virtual ~IEntityPart() = default;
};

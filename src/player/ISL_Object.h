#pragma once

class IEntityPart;

// An object of the entity system: identity, parts and numeric props. Two-phase life: built
// empty, Create() acquires what it needs, Release() tears down and deletes.
class ISL_Object
{
public:
    [[nodiscard]] virtual bool Create(void* data, int length) = 0;
    virtual void Release() = 0;
    // record/length: the whole deciphered record; false for a shorter buffer or when a part
    // refuses its areas.
    virtual bool OnSetDBContext(const char* record, int length) = 0;
    // Fills the whole record (zeroed by the caller); false for a shorter buffer.
    virtual bool ExportDBContext(char* record, int length) = 0;
    virtual int GetType() = 0;
    virtual long long GetUID() = 0;
    // The part of that type, null when there is none. Valid while the object lives.
    virtual IEntityPart* GetPart(unsigned long type) = 0;
    // False (nothing changes) for an id outside 0 to 53. Values are never negative: a
    // negative value is stored as 0. With notify, a change fires the prop-changed event
    // with the value as requested.
    virtual bool SetNumProp(int id, int value, bool notify) = 0;
    // Old + delta, saturated at 2147483647; a negative result is stored as 0. Then as SetNumProp.
    virtual bool AddNumProp(int id, int delta, bool notify) = 0;
    // 0 for an id outside 0 to 53.
    virtual int GetNumProp(int id) = 0;

protected:
    virtual ~ISL_Object() = default;
};

class ISL_Unit : public ISL_Object
{
protected:
    ~ISL_Unit() override = default;
};

class ISL_Player : public ISL_Unit
{
public:
    // Writes the saved file; false when nothing could be written (the old file is kept).
    virtual bool Save() = 0;

protected:
    ~ISL_Player() override = default;
};

/*
 * Template layers that give an entity class its numeric props, its common part and its share of
 * the saved record. TSL_Unit sits on TSL_Object, which sits on the interface passed as T; each
 * layer handles its own prop cells, record offsets and part slot and hands the rest to the layer
 * below. Prop access is written once in TSL_Object and goes through the virtual GetPropCell, so
 * the search starts at the outermost layer and works down.
 */
#pragma once

#include "core/inte.h"
#include "player/IEntityPart.h"
#include "player/PlayerRecord.h"
#include "player/PlayerTypes.h"

#include <climits>

// The base of the entity objects: type, identity and props 0 and 1. The props are spread
// over the layers; each layer answers for its own cells through GetPropCell.
template <class T> class TSL_Object : public T
{
public:
    int GetType() override { return m_objectType; }
    long long GetUID() override { return m_uid; }
    IEntityPart* GetPart(unsigned long) override { return nullptr; }

    bool SetNumProp(int id, int value, bool notify) override
    {
        inte* cell = GetPropCell(id);
        if (!cell)
            return false;
        const int old = cell->GetNum();
        cell->SetNum(value);
        // Compares with the requested value, not the stored one: a prop at 0 that is set to -5
        // stays 0 but still reports (id, 0, -5).
        if (notify && old != value)
            OnNumPropChanged(id, old, value);
        return true;
    }

    bool AddNumProp(int id, int delta, bool notify) override
    {
        const inte* cell = GetPropCell(id);
        if (!cell)
            return false;
        // Summed in 64 bits so that an overflow can be seen: 2147483000 + 1000 gives 2147484000,
        // which is then requested as 2147483647.
        const long long sum = static_cast<long long>(cell->GetNum()) + delta;
        int requested = static_cast<int>(sum);
        if (sum > INT_MAX)
            requested = INT_MAX;
        else if (sum < INT_MIN)
            requested = -1;
        // Shares the clamp and the notification with SetNumProp; a prop already at the maximum
        // therefore reports no change.
        return SetNumProp(id, requested, notify);
    }

    int GetNumProp(int id) override
    {
        const inte* cell = GetPropCell(id);
        return cell ? cell->GetNum() : 0;
    }

    bool OnSetDBContext(const char* record, int length) override
    {
        if (!record || length < sPlayerDBContextV1::kSize)
            return false;
        // Loading writes the cells directly, so it announces no prop change.
        for (int k = 0; k < 2; ++k)
            m_props[k].SetNum(ReadRecordInt(record, sPlayerDBContextV1::kOffProps0 + 4 * k));
        return true;
    }

    bool ExportDBContext(char* record, int length) override
    {
        if (!record || length < sPlayerDBContextV1::kSize)
            return false;
        for (int k = 0; k < 2; ++k)
            WriteRecordInt(record, sPlayerDBContextV1::kOffProps0 + 4 * k, m_props[k].GetNum());
        return true;
    }

    // False for a null part, a type this object has no slot for, or a slot already filled.
    // The object owns an added part.
    virtual bool AddPart(IEntityPart* part)
    {
        (void)part;
        // The end of the chain: this layer has no slot, and a refused part stays with the caller.
        return false;
    }
    virtual bool Active(const char*, int) { return true; }
    virtual void OnFirstLoginInit() {}

protected:
    ~TSL_Object() override = default;

    // The cell of a prop id, null when this layer and those below have none.
    virtual inte* GetPropCell(int id) { return (id == 0 || id == 1) ? &m_props[id] : nullptr; }
    // A notified prop changed; requested is the value before the clamp to 0.
    virtual void OnNumPropChanged(int id, int old, int requested)
    {
        (void)id;
        (void)old;
        (void)requested;
    }

    int m_objectType = 0;
    long long m_uid = 0;

private:
    inte m_props[2];
};

// Adds props 2 to 5 and the common part (type 1).
template <class T> class TSL_Unit : public TSL_Object<T>
{
public:
    IEntityPart* GetPart(unsigned long type) override
    {
        return type == PLAYER_PART_COMMON ? m_pCommonPart : TSL_Object<T>::GetPart(type);
    }

    bool AddPart(IEntityPart* part) override
    {
        if (!part || part->GetType() != PLAYER_PART_COMMON)
            return TSL_Object<T>::AddPart(part);
        // Refuses instead of replacing, because overwriting the pointer would lose the earlier
        // part without a Release.
        if (m_pCommonPart)
            return false;
        m_pCommonPart = part;
        return true;
    }

    bool OnSetDBContext(const char* record, int length) override
    {
        if (!record || length < sPlayerDBContextV1::kSize)
            return false;
        for (int k = 0; k < 4; ++k)
            m_props[k].SetNum(ReadRecordInt(record, sPlayerDBContextV1::kOffProps2 + 4 * k));
        // A refusal here ends the load midway: props 2 to 5 already hold the record's values while
        // props 0 and 1 keep their old ones.
        if (m_pCommonPart && !m_pCommonPart->OnSetDBContext(record, length))
            return false;
        return TSL_Object<T>::OnSetDBContext(record, length);
    }

    bool ExportDBContext(char* record, int length) override
    {
        if (!record || length < sPlayerDBContextV1::kSize)
            return false;
        // The four cells lie in a row from offset 84, so prop 5 (k = 3) goes to offset 96.
        for (int k = 0; k < 4; ++k)
            WriteRecordInt(record, sPlayerDBContextV1::kOffProps2 + 4 * k, m_props[k].GetNum());
        if (m_pCommonPart && !m_pCommonPart->ExportDBContext(record, length))
            return false;
        return TSL_Object<T>::ExportDBContext(record, length);
    }

    bool Active(const char* data, int length) override
    {
        return !m_pCommonPart || m_pCommonPart->Active(data, length);
    }

    void OnFirstLoginInit() override
    {
        if (m_pCommonPart)
            m_pCommonPart->OnFirstLogin();
    }

protected:
    ~TSL_Unit() override = default;

    inte* GetPropCell(int id) override
    {
        // m_props is this layer's own array, separate from the private one below; id 5 maps to
        // m_props[3].
        return (id >= 2 && id <= 5) ? &m_props[id - 2] : TSL_Object<T>::GetPropCell(id);
    }

    // The destructor leaves the part alone, so the class built on top must call this before it
    // goes.
    void ReleaseCommonPart()
    {
        IEntityPart* part = m_pCommonPart;
        // Cleared before the Release so that GetPart answers null while the part tears down, and a
        // second call does nothing.
        m_pCommonPart = nullptr;
        if (part)
            part->Release();
    }

private:
    inte m_props[4];
    IEntityPart* m_pCommonPart = nullptr;
};

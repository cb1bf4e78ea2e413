#pragma once

#include "player/IPackPart.h"

class CContainer;

class CPackPart : public IPackPart
{
public:
    CPackPart() = default;
    CPackPart(const CPackPart&) = delete;
    CPackPart& operator=(const CPackPart&) = delete;

    [[nodiscard]] bool Create(ISL_Object* owner, void* data, int length) override;
    void Release() override;
    bool Active(const char* data, int length) override;
    ISL_Object* GetEntity() override { return m_pOwner; }
    // Replaces the containers' goods with the record's, without events.
    bool OnSetDBContext(const char* record, int length) override;
    // At most 200 entries: containers 0 to 3 in turn, goods ids ascending within each.
    bool ExportDBContext(char* record, int length) override;
    void OnFirstLogin() override; // a new player starts with an empty bag
    int GetType() override;

    IContainer* GetContainer(eContainerType type) override;

protected:
    ~CPackPart() override;

private:
    ISL_Object* m_pOwner = nullptr;
    CContainer* m_containers[CONTAINER_TYPE_COUNT] = {}; // owned
};

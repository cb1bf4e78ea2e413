#pragma once

#include "player/IMapPart.h"

#include <map>

class CMapPart : public IMapPart
{
public:
    CMapPart() = default;
    CMapPart(const CMapPart&) = delete;
    CMapPart& operator=(const CMapPart&) = delete;

    [[nodiscard]] bool Create(ISL_Object* owner, void* data, int length) override;
    void Release() override;
    bool Active(const char* data, int length) override;
    ISL_Object* GetEntity() override { return m_pOwner; }
    // Replaces the state with the record's: scores of non-zero ids, bought flags equal to 1,
    // and all six take-tool ids (zeros included).
    bool OnSetDBContext(const char* record, int length) override;
    // Ascending ids; at most 1000 scores, 50 bought sections and 6 take-tools.
    bool ExportDBContext(char* record, int length) override;
    void OnFirstLogin() override; // the marker starts on way point 1
    int GetType() override;

    int GetWayPointState(int pointId) override;
    int GetMapState(int mapId) override;
    void BuyWayMap(int mapId) override;
    void SetWayPointScore(int pointId, int score, std::vector<int>* rewards) override;
    int GetWayPointScore(int pointId) override;
    int GetWayPointStarNum(int pointId) override;
    int GetMapStarNum(int mapId) override;
    int GetPlayerAllStarNum() override;
    int GetRewardList(std::vector<int>& out) override;
    void ExReward() override;
    int GetPlayerStayPoint() override;
    void SetPlayerStayPoint(int pointId) override;
    int GetTakeTools(std::vector<int>& out) override;
    void UpdateTakeList(std::vector<int> tools) override;
    int GetThoughMaxPointID() override;
    int IsDoneMap(int mapId) override;

protected:
    ~CMapPart() override = default;

private:
    ISL_Object* m_pOwner = nullptr;
    std::map<int, int> m_scores;      // way point id -> best score
    std::map<int, bool> m_boughtMaps; // map id -> bought
    int m_stayPoint = 0;              // way point id of the marker
    std::vector<int> m_takeTools;     // goods ids
};

#pragma once

#include "engine/anim/ArmatureData.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng
{

enum class MovementEvent
{
    Start,        // reported by the first advance after Play
    Complete,     // a movement without loop reached its duration (once)
    LoopComplete, // a looping movement finished one cycle
};

enum class LoopMode
{
    FromData, // loop as the movement's data says
    Forced,   // loop whatever the data says
};

// A node that plays the movements of one armature. Movements advance once per frame, after
// node actions, and only while the node is in the running scene; elsewhere they wait.
// Callbacks run from that advance and may remove the armature, play another movement or
// replace themselves.
class Armature : public Node
{
public:
    using MovementCallback =
        std::function<void(Armature* armature, MovementEvent type, const std::string& movement)>;
    using FrameEventCallback = std::function<void(Armature* armature, const std::string& event)>;

    static constexpr float kDefaultMovementSeconds = 0.5f;

    // By armature name (see ArmatureRegistry). Strict content: nullptr when the name is not
    // registered. Lenient content: any name; movements the data lacks last the default time.
    static Ptr<Armature> Create(const std::string& name);

    const std::string& GetArmatureName() const { return m_data->name; }
    const ArmatureData& GetData() const { return *m_data; }

    // Starts `movement` at frame 0; the start is reported by the next advance. A movement the
    // data lacks plays for the default time without loop under lenient content; under strict
    // content it gives false and changes nothing. Replaces the current movement without
    // reporting its completion.
    bool Play(const std::string& movement, LoopMode loop = LoopMode::FromData);
    // Ends the movement without reporting anything; the armature keeps its current look.
    void Stop();
    // In the settle setting, the movement just played (without loop) ends at the next settle
    // point instead of in a frame, with its frame events and completion; off, nothing.
    void FinishInSettle();
    // True from Play until the completion of a movement without loop, Stop or clean-up.
    bool IsPlaying() const { return m_playing; }
    // The movement last played, also once it completed or was stopped; empty before Play.
    const std::string& GetMovementName() const { return m_movementName; }
    bool IsLooping() const { return m_loop; }
    // Position in the current cycle.
    float GetElapsed() const { return static_cast<float>(m_elapsed); }
    int GetCurrentFrame() const;
    // Length of the current movement.
    float GetDurationSeconds() const { return static_cast<float>(m_duration); }

    // Installs or replaces the callback; an empty function removes it.
    void SetMovementCallback(MovementCallback callback) { m_onMovement = std::move(callback); }
    void SetFrameEventCallback(FrameEventCallback callback) { m_onFrameEvent = std::move(callback); }
    bool HasMovementCallback() const { return static_cast<bool>(m_onMovement); }
    bool HasFrameEventCallback() const { return static_cast<bool>(m_onFrameEvent); }

    // The pictures to draw now (empty when the data has no display for the movement). Before
    // the first Play: the first frame of the first movement, so a placed armature shows.
    void GetPose(std::vector<PartPose>& out) const;

    // How long movements missing from the data last under lenient content.
    static void SetDefaultMovementSeconds(float seconds);
    static float GetDefaultMovementSeconds();

    // One frame of every armature in the running scene (the director's armature stage).
    static void AdvanceAll(float dt);

    const char* GetKind() const override { return "Armature"; }
    // Also ends the movement silently and drops both callbacks, so a removed armature never
    // reports again.
    void Cleanup() override;

protected:
    explicit Armature(std::shared_ptr<const ArmatureData> data);
    ~Armature() override;

private:
    void Advance(float dt);
    void Report(MovementEvent type);
    void List(); // into the frame pass's list, once
    // Nobody hears this movement end and it does not loop: an instant advance only ends it.
    bool EndsSilently() const { return !m_onMovement && !m_onFrameEvent && !m_loop; }
    void EndSilently();


    std::shared_ptr<const ArmatureData> m_data; // shared with the registry; outlives unregistering
    const MovementData* m_movement = nullptr;   // into m_data; null for a default movement
    std::string m_movementName;
    double m_duration = 0; // seconds
    double m_elapsed = 0;  // seconds into the current cycle
    size_t m_nextEvent = 0;
    bool m_loop = false;
    bool m_playing = false;
    bool m_startPending = false;
    uint64_t m_serial = 0; // grows with every Play and Stop, so an advance sees interruptions
    const uint64_t m_made;  // the order armatures were made in, the order a frame advances them
    bool m_listed = false;  // in the frame pass's list
    MovementCallback m_onMovement;
    FrameEventCallback m_onFrameEvent;
};

} // namespace eng

#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "engine/input/InputTypes.h"
#include "engine/scene/Node.h"

// A node that drifts with the tilt of the phone around its base position, never further than
// the shake size from it (the main screen's clouds, shake (60, 0): sideways only, ±30).
class CSpriteGravity : public eng::Node
{
public:
    // Constructs and runs init(); null when init fails.
    static eng::Ptr<CSpriteGravity> Create();

    // Switches the accelerometer on and listens to it while the node lives.
    virtual bool init();

    // Places the node and makes (x, y) the base the tilt moves around.
    virtual void SetPosition(float x, float y);
    // The base position (not where the tilt has moved the node to: that is Node::GetPosition).
    virtual eng::Vec2 GetPosition() const;
    virtual void SetShakeSize(eng::Size size);
    eng::Size GetShakeSize() const { return m_shakeSize; }

    // One accelerometer sample (in g): eases the node a quarter of the way towards the tilt
    // target clamped into base ± shake size. Samples that are not finite are ignored.
    virtual void didAccelerate(const eng::Acceleration& sample);

    const char* GetKind() const override { return "SpriteGravity"; }

protected:
    CSpriteGravity() = default;

private:
    eng::Vec2 m_basePosition; // points, in the parent
    eng::Size m_shakeSize;    // points each way
};

// Where a tilt of (x, y) g puts something resting at `base`: x follows the sideways tilt,
// clamped to ±0.5 g, by up to half the shake width; y is half the shake height above the base
// while the phone is upright or tipped back (y >= 0) and comes down as it tips forward.
eng::Vec2 TiltTarget(eng::Vec2 base, eng::Size shake, double x, double y);
// One easing step from `current` towards `target`: a quarter of the distance, truncated to
// whole points, along the straight line. Stays put once the distance is below 4.
eng::Vec2 TiltStep(eng::Vec2 current, eng::Vec2 target);

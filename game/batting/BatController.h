#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class Collider;
class GameObject;
} // namespace engine

// The striker's bat. Its trigger volume (tag "Bat") is switched on by the batsman's swing; when
// the ball enters it the bat picks where the ball goes from the shot direction, the shot type and
// the timing grade, and launches it with one impulse. The ball's own motion plays no part.
class BatController : public engine::Component {
public:
    enum class Shots : int32_t {
        SquareLeg = 0,
        Point = 1,
        Cover = 2,
        LongOff = 3,
        Straight = 4,
        LongOn = 5,
        MidWicket = 6,
        FineLeg = 7,
        ThirdMan = 8,
        Back = 9,
    };
    static constexpr int kMarkerCount = 9;

    // One row of the force and height table: the impulse magnitude and the aim height (world y)
    // are drawn uniformly between these bounds, both included.
    struct ForceRange {
        float forceMin, forceMax;
        float heightMin, heightMax;
    };

    struct Settings {
        // Bat scale left after a hit, by timing grade: early, perfect, anything else. The next
        // delivery meets a trigger of that size.
        engine::Vec3 earlyScale{0.2f, 0.2f, 0.4f};
        engine::Vec3 perfectScale{0.3f, 0.3f, 0.4f};
        engine::Vec3 lateScale{0.1f, 0.1f, 0.4f};
        // [shot type 0, 1, other][timing 0, 1, other]. Type 2 is the lofted shot (heights from 10).
        std::array<std::array<ForceRange, 3>, 3> table{{
            {{{5, 15, 2, 10}, {10, 22.5f, 2, 4}, {4, 12.5f, 5, 10}}},
            {{{10, 15, 2, 10}, {25, 37.2f, 3, 8}, {15, 20, 2, 10}}},
            {{{15, 20, 10, 15}, {25, 40, 10, 25}, {15, 25, 15, 30}}},
        }};
        // The stroke's force is turned into the ball's speed by the ball's mass as the bat meets
        // it (metres a second = force / strokeBallMass), independent of the delivery's own ball
        // mass, so the shot table reads the same for any ball the delivery tunes. At 1.2 a
        // perfect drive leaves the bat at 21 to 31 m/s: most ground strokes stop in the ring or
        // short of the deep fielders and are run as singles, and the best-struck lofted hits
        // (33 m/s) carry the straight rope, nearly 80 m away, as often as the square one. The
        // share of sixes is steep in this value: 1.25 gave half the real share, 1.1 nearly three
        // times it.
        bool forceIsSpeed = true;
        float strokeBallMass = 1.2f;
        // Air drag on a struck ball, per second (the delivery flies without, so its pitching
        // point stays on the marker). Light enough that a well-struck lofted shot carries the rope.
        float hitAirDrag = 0.08f;
        // How long after the impulse a second contact is ignored (seconds).
        float rehitGuardSeconds = 1.0f;
        // Where a bat without a proper marker ring aims: this far down the pitch, straight.
        float straightAimDistance = 15.0f;
    };
    Settings settings;

    // Direction markers in ring order: 0 square leg, 1 midwicket, 2 long on, 3 straight,
    // 4 long off, 5 cover, 6 third man, 7 back, 8 fine leg. Exactly nine, or the bat plays
    // straight.
    std::vector<engine::Ref<engine::GameObject>> _Shots;
    // Direction of the next hit; persists until the controls set it again.
    Shots _currentShot = Shots::MidWicket;
    // Launch frame: turned to face the aim point on each hit; the impulse follows its forward.
    engine::Ref<engine::GameObject> _Reference;
    // The aim point, moved on every hit.
    engine::Ref<engine::GameObject> _debugBox;
    std::vector<std::shared_ptr<engine::AudioClip>> hitSound;
    float xforce = 1;
    // True from the contact until a second after the impulse.
    bool hitting = false;

    // Marker index of a direction (Point shares the square-leg marker).
    static int ShotMarkerIndex(Shots shot);
    int currentShotIndex() const { return ShotMarkerIndex(_currentShot); }

    // Sets the bat's scale, xforce, the chosen marker's height and the aim point.
    void HitDirection();
    // HitDirection alone, without touching the ball (for scene-bound triggers).
    void SmallForce() { HitDirection(); }
    engine::Routine HittBall(engine::Ref<engine::GameObject> _Ball);

    // The aim point of the last HitDirection (also where _debugBox was put).
    engine::Vec3 lastAim() const { return lastAim_; }
    // The bat's own trigger collider (the swing switches it on and off).
    engine::Collider* TriggerCollider() const;
    // The trigger box before the bat's scale, for the player's batting and for the computer's
    // (the batting rig says why they differ); the batting controls pick one at each release.
    struct Reach {
        engine::Vec3 size{1.0f};
        engine::Vec3 centre{0.0f};
    };
    Reach playerReach, computerReach;
    // shift: moves the box's centre for this delivery (a beaten stroke), in the box's units.
    void UseReach(bool computer, engine::Vec3 shift = engine::Vec3{0.0f});
    // Nine live markers: the ring can be used.
    bool HasMarkerRing() const;

    // Back to the size the bat was built with, for a new delivery. A hit leaves the bat at the
    // size of its grade, and a late hit's is too small to reach a quick, full ball at all: left
    // in place it made the next well-timed swipe miss.
    void RestoreSize();

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    const ForceRange& RangeFor(int shotType, int timing) const;
    engine::Vec3 LaunchOrigin() const;
    void IgnoreOwnBatsman(engine::GameObject* ball);
    // One error line per bat, the first time a broken ring is met.
    void ReportBrokenRing();

    engine::Vec3 lastAim_{0, 0, 0};
    std::optional<engine::Vec3> builtScale_;  // the size before the first hit
    bool reportedRing_ = false;
};

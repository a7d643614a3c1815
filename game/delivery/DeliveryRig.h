#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class TrailRenderer;
}
class Bowler;
class BowlerInstantiate;
class BowlingUiManager;
class Pointer;

// Builds the delivery into the match scene: the ball template, the bowler's rig with its
// launcher, the aim marker on the pitch and the bowling controls.
class DeliveryRig {
public:
    // Where the bowling controls sit, in canvas units from the screen's edges: every one of them
    // clear above the score bar along the bottom (120 high) and inside a 16:9 to 20:9 screen.
    struct ControlsLayout {
        float speedBarY = 185;
        float swingY = 260;
        float joystickY = 340;
        float bowlButtonY = 320;
        float sideButtonY = 500;
        float fieldButtonsX = 400;  // the field presets' left edge is this less 240, right of the pause button
    };

    struct Settings {
        ControlsLayout layout;
        // The ball: a sphere of the real size. Its mass is what the release, swing and stump
        // impulses are tuned against: at 0.8 kg an impulse of 28.75 (a readout of 140 km/h)
        // leaves the hand at 36 m/s (129 km/h) and one of 21 (78 km/h) at 26 m/s.
        float ballMass = 0.8f;
        float ballDrag = 0.0f;          // per second; none keeps the pitching point on the marker
        float ballAngularDrag = 0.05f;
        float ballBounciness = 0.5f;    // averaged with the surface it lands on
        float ballFriction = 0.4f;
        // Scale of the swing impulse on this ball (newton-seconds at 100% swing): a full swing
        // moves the ball some 23 cm across by the time it reaches the striker, not a metre, and
        // the computer's swinging deliveries stray past the wide markers about as often as
        // real bowlers' do (one delivery in thirty).
        float swingForce = 2.8f;
        // Release: the launcher's height above the turf, and where the hand is on the model.
        float releaseHeight = 2.05f;
        engine::Vec3 handOnModel{0.25f, 2.05f, 0.15f};
        // Bowler's marks: over the wicket the right-armer runs in just left of the stumps, round
        // the wicket wide to their right. Both at the bowling crease.
        engine::Vec3 overTheWicketMark{-0.6f, 0, -8.95f};
        engine::Vec3 roundTheWicketMark{0.95f, 0, -8.95f};
        // How far back the run-up starts: the clip reaches the crease 1.3 s after the bowl
        // command, so this is a brisk 7 m/s approach.
        float runUpLength = 9;
        // The aim marker's frame: local x the length (0 at this distance in front of the striker's
        // stumps, -0.5 at `lengthScale` / 2 metres further up), local z the line (× lineScale
        // metres toward +X).
        float yorkerDistance = 1.0f;
        float lengthScale = 20;
        float lineScale = 2.5f;
        // The aim marker's look: a disk on the pitch and a post on it, metres.
        float aimMarkerRadius = 0.32f;
        float aimPostHeight = 0.5f, aimPostWidth = 0.06f;
        // The speed bar's sweep: empty to full and back, seconds.
        float speedBarCycle = 1.6f;
        // Gives the bowler's rig the part that fields once the ball is bowled (the fielding
        // side's fielder, off until then). Without it the bowler never fields.
        std::function<void(engine::GameObject& bowlerRig)> addBowlerFielder;
    };

    struct Refs {
        engine::Ref<Bowler> bowler;
        engine::Ref<BowlerInstantiate> launcher;
        engine::Ref<BowlingUiManager> ui;
        engine::Ref<Pointer> aim;
        engine::Ref<engine::GameObject> aimFrame, bowlerModel, hitTrail;
    };

    // Registers the ball template under `name` (a scene registers it once before building).
    static void RegisterBall(const Settings& settings, const std::string& name = "Ball");
    static Refs Build();
    static Refs Build(const Settings& settings);
    // The shaping curves the release angle formula is given: fitted so the ball pitches on the
    // marker for every length from 8 to 19 m and every impulse from 20 to 32.
    static void AuthorLaunchCurves(BowlerInstantiate& launcher);
    // The pace tuning of the match scene's bowler (see Bowler::PaceTuning).
    static void TunePace(Bowler& bowler);
};

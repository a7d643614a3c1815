#pragma once
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/events/DeliveryEvents.h"

namespace engine {
class CharacterRig;
class GameObject;
class Transform;
class VirtualCamera;
}  // namespace engine

// The last seconds of a wicket, a six or a four played again, slower, from a camera of its own:
// every figure where it stood and in the pose it had, the ball where it flew. It replays what it
// recorded of the delivery's own transforms, so the replay is exactly what happened. The game
// clock is held while it shows (it runs on real time) and everything is put back as it was, so
// play goes on exactly where it stopped; a tap ends it at once.
class InstantReplay : public engine::Component {
public:
    struct Settings {
        float recordSeconds = 8.0f;            // how much of the delivery is kept
        float longestSeconds = 3.0f;           // the most of it a replay shows (game time)
        // A replay starts this long before the ball came off the bat (or, not hit, before the
        // release), so the viewer sees the stroke (or the delivery) it came from.
        float leadSeconds = 0.8f;
        float sampleSeconds = 1.0f / 30.0f;    // game time between two recorded frames
        // Replayed game seconds per real second: slower than play, but the whole replay holds
        // the game for at most 4 s.
        float playbackSpeed = 0.75f;
        float minimumSeconds = 0.5f;           // less recorded than this: nothing worth a replay
        // The broadcast angle: behind square on the off side and above, riding with the ball.
        engine::Vec3 cameraOffset{-9.0f, 4.5f, 7.0f};
        float fieldOfView = 40.0f;
        int cameraPriority = 70;               // above every shot of the match
    } settings;

    // What is recorded: each object's world pose, and the pose of its figure when it has one (the
    // players' and the umpire's animated models, the stumps and bails).
    std::vector<engine::Ref<engine::GameObject>> tracked;
    engine::Ref<engine::VirtualCamera> camera;    // the replay's shot, off until it plays
    engine::Ref<engine::GameObject> label;        // "REPLAY" and the tap-to-skip line
    engine::Ref<engine::GameObject> ballStandIn;  // drawn where the recorded ball was
    engine::Ref<engine::GameObject> lookTarget;   // the camera looks at it: the ball, or the striker

    // The scoring events that are replayed.
    static bool Replays(DeliveryEvents::cricketeventType kind);
    bool Playing() const { return playing_; }
    // Seconds of play recorded since the delivery began, up to recordSeconds.
    float RecordedSeconds() const;
    // Game times the replay of what is recorded now would start and end at: from a little before
    // the stroke (or the release) for at most longestSeconds, never past the last recorded frame.
    double StartTime() const;
    double EndTime() const;
    // Replays what is recorded now (the scoring events call it); false when there is too little.
    bool Play();
    // Ends the replay at once and puts everything back.
    void Skip();
    // Builds the replay's camera, label and stand-in ball under `parent` and puts it on `host`.
    static InstantReplay* Build(engine::GameObject& host, engine::Transform* canvasParent);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The world pose is what the replay shows (the objects' parents are where they are now); the
    // local one is what is put back, exactly as it was.
    struct Pose {
        engine::Ref<engine::GameObject> object;
        engine::Vec3 position{0.0f};
        engine::Quat rotation{1, 0, 0, 0};
        engine::Vec3 localPosition{0.0f};
        engine::Quat localRotation{1, 0, 0, 0};
        engine::Vec3 scale{1.0f};
    };
    struct Motion {
        engine::Ref<engine::CharacterRig> rig;
        std::string state;
        float normalizedTime = 0;
    };
    struct Frame {
        double time = 0;
        std::vector<Pose> poses;
        std::vector<Motion> motions;
        bool ball = false;
        engine::Vec3 ballAt{0.0f};
    };

    // `hiddenToo`: also what is hidden now (the state put back must include it).
    Frame Capture(double time, bool hiddenToo) const;
    // Puts every recorded transform where the frame had it and the rigs in its poses.
    void Apply(const Frame& frame);
    // Puts every recorded transform back as the frame had it, to the bit.
    void Restore(const Frame& frame);
    void Finish();

    std::vector<Frame> frames_;
    double nextSample_ = 0;
    bool playing_ = false;
    double replayTime_ = 0;   // game time of the frame being shown
    double replayEnd_ = 0;
    double releasedAt_ = -1, hitAt_ = -1;  // this delivery's release and the ball off the bat
    Frame live_;              // the state at the start, put back at the end
    std::vector<engine::Ref<engine::CharacterRig>> posed_;  // rigs whose pose the replay drives
    engine::CameraBlendDefinition savedBlend_;
    bool cutBack_ = false;       // the frame the replay ends cuts back
    bool restoreBlend_ = false;  // and the one after gets the manager's blend back
    engine::EventToken hit_, newBall_, release_;
};

#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class VirtualCamera;
}

// The match camera. By default it shows the bowling view (`bcam`) and hands over to the camera
// that follows the ball (`vcam`) when the ball comes off the bat, back again when the delivery is
// over. On top of that, other sides ask for a shot for a while — the run view, the umpire's close
// up, the toss, the team intro — each with its own priority and a cut or an eased blend. Requests
// of the same shot may overlap: the shot stays until the last of them ends.
class CameraManager : public engine::Component {
public:
    enum class Shot : int { Broadcast, BowlerEnd, RunView, UmpireCloseUp, Toss, Intro, Count };
    static constexpr int kShots = static_cast<int>(Shot::Count);

    struct Settings {
        int followPriority = 11;   // vcam while it follows the ball: above the bowling view
        int bowlingPriority = 10;  // bcam
        // Requested shots, by Shot; all above the match cameras so a request always wins.
        std::array<int, kShots> priorities{12, 12, 15, 30, 50, 20};
        float easeSeconds = 1.2f;  // length of an eased blend
        // Blend into the ball-following camera and back: an ease keeps the viewer with the ball.
        engine::CameraBlendStyle followBlend = engine::CameraBlendStyle::EaseIn;
    };

    enum class Blend { Cut, Ease };

    engine::Ref<engine::GameObject> _followRef;  // what vcam follows now
    engine::Ref<engine::GameObject> _wicket;     // the default target
    engine::Ref<engine::VirtualCamera> vcam;     // follows the hit ball
    engine::Ref<engine::VirtualCamera> bcam;     // the bowling view
    engine::Ref<engine::CameraBrain> brain;      // on the real camera
    std::array<engine::Ref<engine::VirtualCamera>, kShots> shots;  // requested shots; empty ones are refused
    Settings settings;

    static inline engine::Ref<CameraManager> instance;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Shows a shot for `seconds` of game time (0 or less: until Release), blending into it as
    // asked. Returns a handle for Release; 0 when the shot has no camera (with an error line).
    int Request(Shot shot, float seconds, Blend blend);
    // Ends one request early; the shot goes when no request of it is left. Unknown handles are
    // ignored (a request that already ran out).
    void Release(int handle);
    // Requests still holding a shot.
    int ActiveRequests(Shot shot) const;
    // Moves the default target; vcam follows it when it is not `_wicket`.
    void UpdateCam(engine::GameObject* target);

private:
    struct Hold {
        int handle;
        Shot shot;
        float remaining;  // <= 0: until released
        bool timed;
        Blend blend;
    };
    void Refresh(Blend blend);
    void SetBlend(Blend blend);

    std::vector<Hold> holds_;
    int nextHandle_ = 1;
};

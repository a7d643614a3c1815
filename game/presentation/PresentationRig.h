#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class BlinkPanel;
class CameraManager;
class CharacterStats;
class IntroCams;
class LoadIntroPlayers;
class ShowPlayer;
class ShowTeam;
namespace engine {
class GameObject;
class VirtualCamera;
}

// Adds the presentation to a match scene: the camera manager with its virtual cameras on the
// scene's real camera, and the team introduction (line-ups, blink, intro cameras), hidden until
// the match flow shows them.
class PresentationRig {
public:
    struct Inputs {
        engine::GameObject* mainCamera = nullptr;  // the real camera; gets the CameraBrain
        engine::GameObject* wicket = nullptr;      // the default target: the striker's stumps
        bool broadcastView = true;                 // the bowling view: broadcast, or behind the bowler
        // Where the shots stand (field frame, metres) and what they look at.
        engine::Vec3 broadcastAt{0.0f, 6.5f, -26.0f}, broadcastLook{0.0f, 0.6f, 7.5f};
        engine::Vec3 bowlerEndAt{0.6f, 2.3f, -15.5f}, bowlerEndLook{0.0f, 0.7f, 8.5f};
        engine::Vec3 runViewAt{18.0f, 9.0f, 0.0f}, runViewLook{0.0f, 0.5f, 0.0f};
        engine::Vec3 umpireAt{-1.4f, 1.7f, -9.5f}, umpireLook{-1.4f, 1.5f, -12.3f};
        engine::Vec3 tossAt{0.0f, 1.6f, 2.5f}, tossLook{0.0f, 0.9f, 0.0f};
        engine::Vec3 followOffset{0.0f, 4.0f, -9.0f};  // ball camera, behind and above the ball
        // The intro stage: the line-up stands along +X centred here, facing -Z.
        engine::Vec3 introStage{0.0f, 0.0f, 30.0f};
        // The intro's wide shot, from the stage: above and in front of the line-up.
        engine::Vec3 introWideOffset{0.0f, 12.0f, -40.0f};
        float lineSpacing = 1.1f;  // metres between players in a line-up
        std::function<bool()> batFirst;          // the toss's decision; absent: the player's team bats
        std::function<void()> onIntroFinished;   // the match flow's "intro is over"
    };

    struct Refs {
        engine::Ref<CameraManager> cameras;
        engine::Ref<LoadIntroPlayers> intro;
        engine::Ref<IntroCams> introCams;
        engine::Ref<ShowTeam> bowlingTeam;
        std::vector<engine::Ref<ShowPlayer>> introBatsmen, bowlingLineUp;
        engine::Ref<engine::GameObject> batsManShow, bowlShow, introCamsObject;
        engine::Ref<BlinkPanel> blink;
    };

    static Refs Build(const Inputs& inputs);
    // A presentation figure: a humanoid rig with its appearance binder and a ShowPlayer on it.
    static ShowPlayer* Figure(const char* name, engine::GameObject* parent, const engine::Vec3& at, float yawDegrees);
};

#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class RenderTexture;
class Texture;
}  // namespace engine
class DressingRoomAppearence;
class SequenceActivator;
class Team;

// The main menu's dressing room: a few of the last chosen team's players standing in front of
// the team's lockers, filmed into a picture (a render texture) that the menu shows. The stage is
// off until the picture is shown; each time it comes on the room dresses itself afresh, the
// players come in one by one, and once they stand still the picture holds (the camera stops).
class DressingRoomStage {
public:
    struct Settings {
        engine::Vec3 origin{-4000, 0, 0};  // far outside every other camera's view
        int players = 3;
        float spacing = 0.8f;               // metres between the players
        engine::Vec2 picturePixels{480, 600};
        float fieldOfView = 32;             // vertical, degrees
        float cameraDistance = 5.2f;        // to the players
        float eyeHeight = 1.25f;
        float firstEntrance = 0.3f, nextEntrance = 0.35f;  // seconds before each player comes in
        float entranceVolume = 0.6f;
        float filmSeconds = 2.5f;  // filmed this long each time it is shown, then the picture holds
    };
    struct Built {
        engine::Ref<engine::GameObject> stage;
        engine::Ref<DressingRoomAppearence> room;
        engine::Ref<engine::Camera> camera;
        engine::Ref<SequenceActivator> entrance;  // the players coming in
        std::shared_ptr<engine::RenderTexture> picture;
    };

    static Built Build(const Settings& settings);
    static Built Build() { return Build(Settings{}); }
    // Each team's wall of lockers in its own colour, by team index.
    static std::vector<std::shared_ptr<engine::Texture>> TeamWalls(const std::vector<Team*>& teams);
};

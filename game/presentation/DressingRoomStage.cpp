#include "game/presentation/DressingRoomStage.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "game/data/AssetPaths.h"
#include "game/data/Team.h"
#include "game/data/Teams.h"
#include "game/data/TeamsData.h"
#include "game/figures/CharacterStats.h"
#include "game/figures/HumanoidRig.h"
#include "game/figures/ShowPlayer.h"
#include "game/presentation/DressingRoomAppearence.h"
#include "game/presentation/FilmThenHold.h"
#include "game/presentation/SequenceActivator.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace {

glm::u8vec4 Shade(const engine::Color& c, float k) {
    auto ch = [k](float v) { return static_cast<uint8_t>(std::clamp(v * k, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}

// Six lockers with their name plates over a bench line, in the team's colour on a dark wall.
std::shared_ptr<engine::Texture> Lockers(const engine::Color& colour) {
    constexpr int kW = 192, kH = 96, kLockers = 6;
    auto t = std::make_shared<engine::Texture>(kW, kH, Shade(colour, 0.22f));
    t->name = "DressingRoomWall";
    const int w = kW / kLockers;
    for (int i = 0; i < kLockers; ++i) {
        const int x = i * w + 2;
        t->FillRect(x, 8, w - 4, 70, Shade(colour, 0.8f));
        t->FillRect(x + 3, 12, w - 10, 8, {235, 235, 225, 255});  // the name plate
        t->FillRect(x + w - 10, 40, 3, 10, Shade(colour, 0.35f));  // the handle
    }
    t->FillRect(0, 80, kW, 6, {120, 84, 50, 255});  // the bench
    return t;
}

} // namespace

std::vector<std::shared_ptr<engine::Texture>> DressingRoomStage::TeamWalls(const std::vector<Team*>& teams) {
    std::vector<std::shared_ptr<engine::Texture>> walls;
    for (const Team* t : teams) walls.push_back(Lockers(t ? t->_teamColor : engine::Color{0.4f, 0.4f, 0.4f, 1}));
    return walls;
}

DressingRoomStage::Built DressingRoomStage::Build(const Settings& s) {
    Built b;
    if (!Teams::instance) GameObject::Create("Teams")->AddComponent<Teams>();
    GameObject* stage = GameObject::Create("DressingRoom");
    stage->transform().SetPosition(s.origin);
    stage->SetActive(false);  // on with the menu's picture of it
    b.stage = stage;

    // The wall behind the players, and the floor they stand on.
    auto wallMat = std::make_shared<engine::Material>("DressingRoomWall");
    wallMat->fog = false;
    GameObject* wall = GameObject::Create("Wall", &stage->transform());
    wall->transform().SetLocalPosition({0, 1.6f, s.cameraDistance + 1.4f});
    auto* wr = wall->AddComponent<engine::MeshRenderer>();
    wr->mesh = engine::MeshFactory::Quad(6.4f, 3.2f);
    wr->SetSharedMaterial(wallMat);
    GameObject* floor = GameObject::Create("Floor", &stage->transform());
    floor->transform().SetLocalPosition({0, 0, s.cameraDistance});
    auto* fr = floor->AddComponent<engine::MeshRenderer>();
    fr->mesh = engine::MeshFactory::Plane(8, 6);
    auto floorMat = std::make_shared<engine::Material>("DressingRoomFloor", Vec4(0.36f, 0.27f, 0.2f, 1));
    floorMat->fog = false;
    fr->SetSharedMaterial(floorMat);

    auto* room = stage->AddComponent<DressingRoomAppearence>();
    room->_bgMat = wallMat;
    // From the team data itself: the registry may not have woken yet while a scene is built.
    room->_teamsTexture = TeamWalls(TeamsData::Shared()._teams);
    for (int i = 0; i < s.players; ++i) {
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(s.players - 1)) * s.spacing;
        GameObject* figure = HumanoidRig::Build("DressingRoomPlayer" + std::to_string(i + 1), {}, &stage->transform());
        figure->transform().SetLocalPosition({x, 0, s.cameraDistance});
        figure->transform().SetLocalEulerAngles({0, 180.0f - 8.0f * x, 0});  // facing the camera, turned in a little
        auto* stats = figure->AddComponent<CharacterStats>();
        stats->updateEveryBall = false;
        auto* show = figure->AddComponent<ShowPlayer>();
        show->_captain = stats;
        show->_type = ShowPlayer::playerType::batsman;
        room->_players.emplace_back(show);
    }
    b.room = room;
    // The players come in one after another, each with a knock of the door, every time the room
    // is shown (after the room has dressed them: it goes first on the stage).
    auto* door = stage->AddComponent<engine::AudioSource>();
    door->outputGroup = "Sfx";
    door->volume = s.entranceVolume;
    auto* entrance = stage->AddComponent<SequenceActivator>();
    const auto knock = engine::AudioClip::Load(AssetPaths::Resolve("audio/sfx/team_change.ogg").string());
    for (size_t i = 0; i < room->_players.size(); ++i)
        entrance->_sequence.push_back({room->_players[i]->gameObject(), i == 0 ? s.firstEntrance : s.nextEntrance, knock});
    b.entrance = entrance;

    b.picture = engine::RenderTexture::Create(static_cast<int>(s.picturePixels.x), static_cast<int>(s.picturePixels.y),
                                              "DressingRoomPicture");
    // Shown at about its own size: smaller copies would only cost a wait for each frame's drawing.
    b.picture->mipmaps = false;
    GameObject* cam = GameObject::Create("DressingRoomCamera", &stage->transform());
    cam->transform().SetLocalPosition({0, s.eyeHeight, 0});
    cam->transform().LookAt(s.origin + Vec3(0, 1.0f, s.cameraDistance));
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = s.fieldOfView;
    camera->clearFlags = engine::CameraClear::SolidColor;
    camera->backgroundColor = {0.08f, 0.06f, 0.05f, 1};
    camera->targetTexture = b.picture;
    b.camera = camera;
    // Filmed while the players come in and settle; then the picture holds.
    auto* film = stage->AddComponent<FilmThenHold>();
    film->camera = camera;
    film->seconds = s.filmSeconds;
    return b;
}

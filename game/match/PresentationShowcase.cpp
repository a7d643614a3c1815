/*
 * Builds one of two presentation scenes, chosen by name, on a newly laid match field. Both use the
 * same presentation rig and cut its camera to a shot. The intro is run by the rig's own component,
 * while the kits scene places six figures itself and leaves their dressing to DressOnStart, after
 * Build has returned.
 */
#include "game/match/PresentationShowcase.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/figures/CharacterStats.h"
#include "game/figures/ShowPlayer.h"
#include "game/data/AppController.h"
#include "game/data/Teams.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LoadIntroPlayers.h"
#include "game/presentation/PresentationRig.h"
#include "game/match/MatchField.h"
#include "game/delivery/Wickets.h"

namespace {

// Dresses its figures once the scene is up (the team registry starts with the scene).
class DressOnStart : public engine::Component {
public:
    std::vector<ShowPlayer*> figures;
    void Start() override {
        for (ShowPlayer* p : figures) p->UpdateCaptain();
    }
};

} // namespace

bool PresentationShowcase::Build(const std::string& which) {
    // An unknown name is refused before anything is created, so a false result leaves no
    // half-built scene.
    if (which != "intro" && which != "kits") {
        engine::Log::Error("PresentationShowcase: no showcase '" + which + "' (intro or kits)");
        return false;
    }
    const MatchField::Refs field = MatchField::Build();
    PresentationRig::Inputs in;
    in.mainCamera = field.broadcastCamera.Get();
    in.wicket = field.wickets ? field.wickets->gameObject() : nullptr;
    const PresentationRig::Refs rig = PresentationRig::Build(in);
    if (which == "intro") {
        rig.intro->TeamIntroShow();
        rig.cameras->Request(CameraManager::Shot::Intro, 0.0f, CameraManager::Blend::Cut);
        return true;
    }
    // Both kits at once: the batting side padded up, the fielding side in its shirts.
    engine::GameObject* stage = engine::GameObject::Create("Kits");
    auto* dress = stage->AddComponent<DressOnStart>();
    // Figures 0 to 2 are batsmen from T1 with player ids 0 to 2; figures 3 to 5 are bowlers from
    // T2 with ids 4 to 6.
    for (int i = 0; i < 6; ++i) {
        const bool batting = i < 3;
        // Subtracting 2.5 centres the row on x = 0: figure 0 stands at x = -3 turned to 160
        // degrees, figure 5 at x = 3 turned to 200.
        ShowPlayer* p = PresentationRig::Figure("Player", stage, {(i - 2.5f) * 1.2f, 0.0f, 6.0f}, 180.0f + (i - 2.5f) * 8.0f);
        p->_t1ID = batting ? AppController::T1 : AppController::T2;
        p->_playerID = batting ? i : i + 1;
        p->_type = batting ? ShowPlayer::playerType::batsman : ShowPlayer::playerType::bowler;
        p->_animationID = batting ? 2 : 0;
        p->_captain->wearGlasses = i == 4;
        dress->figures.push_back(p);
    }
    rig.cameras->Request(CameraManager::Shot::Toss, 0.0f, CameraManager::Blend::Cut);
    // The toss camera is moved to look down the row, which stands at z = 6.
    rig.cameras->shots[static_cast<int>(CameraManager::Shot::Toss)]->transform().SetPosition({0.0f, 1.7f, 0.5f});
    rig.cameras->shots[static_cast<int>(CameraManager::Shot::Toss)]->transform().LookAt({0.0f, 1.0f, 6.0f});
    return true;
}

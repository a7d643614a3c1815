#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/figures/HumanoidMotions.h"

class CharacterStats;
namespace engine {
class Animator;
class Image;
class Text;
}

// Dresses and poses a presentation rig as player `_playerID` of team `_t1ID` (the walk-on figure,
// the celebrating batsman, the toss captains, the intro line-ups, the dressing room).
class ShowPlayer : public engine::Component {
public:
    enum class playerType : int32_t { batsman = 0, bowler = 1 };

    // The motion each pose "id" stands for on a rig without an animator controller.
    struct Settings {
        std::array<RigMotion, 5> poses{RigMotion::Idle,       // 0: standing (toss, intro line-up)
                                       RigMotion::Celebrate,  // 1: innings summary
                                       RigMotion::Stance,     // 2: at the crease
                                       RigMotion::Walk,       // 3: walking out
                                       RigMotion::Celebrate}; // 4: toss winner
        float poseCycleSeconds = 2.5f;  // one loop of the pose's motion
    };

    engine::Ref<CharacterStats> _captain;
    int32_t _t1ID = 0;
    int32_t _playerID = 0;
    playerType _type = playerType::batsman;
    int32_t _animationID = 0;
    engine::Ref<engine::Animator> _anim;        // optional: poses through its "id" integer
    engine::Ref<engine::Image> _flag;           // optional displays
    engine::Ref<engine::Text> _teamNameText;
    engine::Ref<engine::Text> _playerName;
    engine::Ref<engine::Image> _playerType;
    engine::Ref<engine::Image> CptainImg;
    Settings settings;

    void OnEnable() override;

    // Assigns the player to the rig (the one on this object when `_captain` is not set) and
    // dresses it. An unknown team or player is reported and leaves the rig as it was.
    void UpdateCaptain();

private:
    void Pose(CharacterStats& rig);
};

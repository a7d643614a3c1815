#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/figures/TeamKit.h"

class PlayerStats;
namespace engine {
class GameObject;
class Image;
class MeshRenderer;
class Text;
}

// The appearance binder of a character rig: it dresses the rig as the player assigned to it —
// skin tint, the team's shirt (cloth with his number and name on the back, on the modelled
// figure), trousers and shoes, kit on pads, helmet, gloves and glasses, the hair style, the
// optional name and role displays. It finds the parts of a humanoid rig below its own
// object by their names when they are not set, so it may sit on the rig itself or on a parent.
class CharacterStats : public engine::Component {
public:
    PlayerStats* _playerStats = nullptr;
    // The player the rig was last dressed as.
    const PlayerStats* dressedAs = nullptr;

    engine::Ref<engine::MeshRenderer> mBat, mBody, mFace, mGlasses, mGloves, mGloves1, mHands, mHelmet, mPads, mPants,
        mShirts, mShoes, mKeeperGloves;
    std::vector<engine::Ref<engine::GameObject>> _hairs;  // by PlayerStats::hairNum
    engine::Ref<engine::Text> _playerName;                // optional
    engine::Ref<engine::Image> _playerType;               // optional
    bool updateEveryBall = true;
    // The rig wears dark glasses (a choice of the scene that places the player; off by default).
    bool wearGlasses = false;
    TeamKit::Settings kitSettings;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Dresses the rig from _playerStats. A player whose team is unknown wears a plain white kit
    // and the rig's skin stays as it was, each with an error line.
    void ApplyPhyisque();
    // Shows the player's hair style (none for a negative index). An index past the styles the rig
    // has is reported and shows the first style.
    void ApplyHairs();
    // Un-mirrors the shirt number of a rig whose model is mirrored for a left-hander.
    void changeBack();
    // Fills the unset part references and the hair list from the humanoid rig below this object.
    void BindParts();

private:
    engine::EventToken newBall_;
};

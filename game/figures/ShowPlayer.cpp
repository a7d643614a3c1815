/*
 * Dresses and poses a display figure as a chosen squad player and fills in the labels around it.
 * UpdateCaptain does the main work: it finds the rig, the team and the player, gives up with a
 * logged error if one is missing, and only then changes anything. Pose prefers an animator with a
 * controller and otherwise plays a motion straight on the bones.
 */
#include "game/figures/ShowPlayer.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/figures/CharacterStats.h"
#include "game/data/Teams.h"
#include "game/figures/HumanoidRig.h"

namespace {

// A part the figure does not have is skipped, so callers need no checks.
void Show(const engine::Ref<engine::MeshRenderer>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

// Searches depth first, starting with the object itself, and returns the first rig found or null.
engine::CharacterRig* RigBelow(engine::Transform& t) {
    if (auto* r = t.gameObject()->GetComponent<engine::CharacterRig>()) return r;
    for (engine::Transform* c : t.children())
        if (auto* r = RigBelow(*c)) return r;
    return nullptr;
}

} // namespace

void ShowPlayer::OnEnable() {
    if (engine::Animator* a = _anim.Get()) a->SetInteger("id", _animationID);
}

void ShowPlayer::Pose(CharacterStats& rig) {
    // With a controller the animator picks the pose from the id, and `settings.poses` is not
    // consulted.
    if (engine::Animator* a = _anim.Get(); a && a->controller()) {
        a->SetInteger("id", _animationID);
        return;
    }
    engine::CharacterRig* bones = RigBelow(rig.transform());
    if (!bones) return;
    // The id indexes `settings.poses`; one outside the list is logged and the figure stands idle,
    // so dressing carries on.
    const bool known = _animationID >= 0 && _animationID < static_cast<int32_t>(settings.poses.size());
    if (!known) engine::Log::Error("ShowPlayer: no pose " + std::to_string(_animationID) + "; standing instead");
    HumanoidRig::Play(*bones, known ? settings.poses[static_cast<size_t>(_animationID)] : RigMotion::Idle, 0.0f,
                      settings.poseCycleSeconds);
}

void ShowPlayer::UpdateCaptain() {
    // An assigned captain wins; otherwise the rig is looked for on this object.
    CharacterStats* rig = _captain ? _captain.Get() : gameObject()->GetComponent<CharacterStats>();
    if (!rig) {
        engine::Log::Error("ShowPlayer: " + gameObject()->name + " has no rig to dress");
        return;
    }
    if (!Teams::instance) {
        engine::Log::Error("ShowPlayer: no team registry");
        return;
    }
    Team* team = Teams::instance->TeamAt(_t1ID);
    if (!team) {
        engine::Log::Error("ShowPlayer: no team " + std::to_string(_t1ID) + " to show");
        return;
    }
    // The range is tested before the slot, and an empty slot counts as no player.
    if (_playerID < 0 || _playerID >= static_cast<int32_t>(team->_players.size()) || !team->_players[_playerID]) {
        engine::Log::Error("ShowPlayer: team " + std::to_string(_t1ID) + " has no player " +
                           std::to_string(_playerID));
        return;
    }
    // Must precede the Show calls, which silently pass over parts that are not bound.
    rig->BindParts();
    const bool batsman = _type == playerType::batsman;
    Show(rig->mGloves, batsman);
    // Bare hands are the opposite of batting gloves, so one pair is always chosen.
    Show(rig->mGloves1, !batsman);
    Show(rig->mPads, batsman);
    Show(rig->mHelmet, batsman);
    Show(rig->mBat, batsman);
    Pose(*rig);
    PlayerStats* player = team->_players[_playerID];
    // The player is set before the physique is applied, so the figure is not shaped for the
    // previous one.
    rig->_playerStats = player;
    rig->ApplyPhyisque();

    // Each label is optional and checked by itself, so a scene may leave some out.
    if (engine::Image* f = _flag.Get()) f->sprite = team->_flag;
    if (engine::Text* t = _teamNameText.Get()) t->text = team->_teamName;
    if (engine::Text* t = _playerName.Get()) t->text = player->_playerName;
    if (engine::Image* c = CptainImg.Get()) c->sprite = team->CaptainImg;
    if (engine::Image* r = _playerType.Get()) r->sprite = Teams::instance->RoleIcon(player->_playerRole);
}

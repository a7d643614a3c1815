/*
 * Declares the widgets that OnEnable fills from the final's result and the stored team; it checks
 * each one it uses, so those may be left unset.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/figures/CharacterStats.h"

// The tournament's end: won or lost, with the player's team.
class TournamentResults : public engine::Component {
public:
    engine::Ref<engine::GameObject> _win, _lose;
    engine::Ref<CharacterStats> _captain;
    engine::Ref<engine::Text> _TeamNametext, _winTeamTxt;
    engine::Ref<engine::Image> _flag, WinFlag, _teamCaptainImg, _team1CaptainImg;
    void OnEnable() override;
};

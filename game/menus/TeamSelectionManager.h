#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/figures/CharacterStats.h"

class Team;

// The team panel: the player's team against an opponent, with flags, names, strength bars and
// the first player of each in 3D. Confirming writes both team indices into the match settings.
class TeamSelectionManager : public engine::Component {
public:
    int _t1ID = 0, _t2ID = 1;
    engine::Ref<engine::Image> _flag1, _flag2;
    engine::Ref<engine::Text> _teamName1Text, _teamName2Text;
    engine::Ref<engine::Image> _powerBar1, _powerBar2;
    engine::Ref<engine::Text> _strength1Text, _strength2Text;  // the bars' numbers
    engine::Ref<CharacterStats> _captain1, _captain2;
    engine::Ref<engine::Image> _Team1Captain, _Team2Captain;
    engine::Color _team1Color, _team2Color;
    std::string _team1CaptainImg, _team2CaptainImg;
    std::shared_ptr<engine::AudioClip> _changeSound;
    engine::Ref<engine::AudioSource> _ac;

    void Awake() override;
    void OnDisable() override;
    void NextT1();
    void PreviousT1();
    void NextT2();
    void PreviousT2();
    void StartGame();
    void ChnageTeam1Details();
    void ChnageTeam2Details();

private:
    void ShowPlayer(CharacterStats* model, int team);
    void Refresh();
    int Count() const;
};

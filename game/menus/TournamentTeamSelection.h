#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/figures/CharacterStats.h"

// The tournament's own team picker: one team, stepped through every team of the registry.
class TournamentTeamSelection : public engine::Component {
public:
    int _t1ID = 0;
    engine::Ref<engine::Image> _flag1, _powerBar1, _Team1Captain;
    engine::Ref<engine::Text> _teamName1Text;
    engine::Ref<engine::Text> _strengthText;  // the strength bar's number
    engine::Ref<CharacterStats> _captain;
    engine::Color _team1Color;
    std::string _team1CaptainImg;

    void Awake() override;
    void OnDisable() override;
    void NextT1();
    void PreviousT1();
    void SelectTeam();
    void ChnageTeam1Details();

private:
    void Show();
};

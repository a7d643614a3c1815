#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menus/PlayerDataBtnUi.h"

class CompleteTeamSquad;
class Team;

// The squad panel: the eleven and the substitutes of the player's team. The player swaps
// substitutes in, makes a captain and renames players; confirming writes the eleven into the
// team (which the match reads) and into the store.
class SquadSelectionManager : public engine::Component {
public:
    std::vector<CompleteTeamSquad*> _completeSquad;  // by team index; taken from the registry when empty
    std::vector<engine::Ref<PlayerDataBtnUi>> _playingXIBtns, _subtituteXIBtns;
    std::string PlayerDataBtn = "PlayerDataBtn";  // prefab of one player control
    engine::Ref<engine::GameObject> Playing11Container, SubstituteContainer;
    engine::Ref<engine::Text> _teamNameText;
    engine::Ref<engine::Image> _flag;
    engine::Ref<engine::InputField> _nameField;
    engine::Ref<engine::Text> SelPlayerRole, BatStyle, BallStyle;
    engine::Ref<engine::GameObject> MakeCaptainBtn;
    int _selectedPlayer = 0;
    engine::Ref<PlayerDataBtnUi> _selectedBtn;
    int PlayerToChange = -1;
    int CurrentCap = 0;

    void OnEnable() override;
    void SelectPlayerBtn(PlayerDataBtnUi* btn);
    void ChnagePlayerBtn(PlayerDataBtnUi* btn);
    void Replace(PlayerDataBtnUi* btn);
    void SaveName();
    void MakeCaptainSeletdPlayer();
    void OnSquadNextBtn();

    // The team the panel shows (AppController::T1, range-checked).
    int team() const { return team_; }

private:
    CompleteTeamSquad* Squad() const;
    Team* CurrentTeam() const;
    PlayerDataBtnUi* MakeControl(engine::GameObject* parent, PlayerStats* player, bool playing, int index);
    void ShowSelectedData();
    void StoreDefaultNames();
    int team_ = 0;
};

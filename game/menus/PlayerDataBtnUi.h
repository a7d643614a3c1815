/*
 * Declares the component behind one entry of the squad lists. It ties a player to the widgets that
 * show him and to the SquadSelectionManager, with separate entry points for selecting, changing,
 * replacing and redrawing.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

// Forward declarations are enough, as only a pointer and a Ref to these types are named here.
class PlayerStats;
class SquadSelectionManager;

// One player in the squad lists: number, name, role icon, captain badge, and the change and
// replace controls.
class PlayerDataBtnUi : public engine::Component {
public:
    // A plain pointer, unlike the Refs below, and null until a player is assigned.
    PlayerStats* _player = nullptr;
    bool IsPlaying = false;
    int indexId = 0;
    engine::Ref<SquadSelectionManager> _SSM;
    engine::Ref<engine::Text> _indexNumText, _playerName;
    engine::Ref<engine::Image> _playerRole;
    engine::Ref<engine::GameObject> CaptainImg;
    engine::Ref<engine::Button> PlayerBtn;
    engine::Ref<engine::Outline> PlayerOutline;
    engine::Ref<engine::GameObject> ChangeBtn, ReplaceBtn;

    void Awake() override;
    void OnSelect();
    void ChangeBtnFun();
    void ReplaceBtnFun();
    void UpdateUI();
    void TurnOnBtnEffect();
    void TurnOffBtnEffect();
};

/*
 * Shows one player's row in the squad selection and passes its presses on. Awake wires the three
 * buttons to handlers that hand this row to the selection manager, which decides what happens.
 * UpdateUI fills the row from the player's data, and the two effect methods switch its selected
 * look.
 */
#include "game/menus/PlayerDataBtnUi.h"

#include "game/data/PlayerStats.h"
#include "game/data/Teams.h"
#include "game/menus/SquadSelectionManager.h"

using namespace engine;

void PlayerDataBtnUi::Awake() {
    // The listeners hold a Ref and test it on each press, so one that outlives this component does
    // nothing.
    Ref<PlayerDataBtnUi> self(this);
    if (PlayerBtn) PlayerBtn->onClick.AddPersistentListener([self] {
        if (self) self->OnSelect();
    });
    if (ChangeBtn)
        if (auto* b = ChangeBtn->GetComponent<Button>()) b->onClick.AddPersistentListener([self] {
            if (self) self->ChangeBtnFun();
        });
    if (ReplaceBtn)
        if (auto* b = ReplaceBtn->GetComponent<Button>()) b->onClick.AddPersistentListener([self] {
            if (self) self->ReplaceBtnFun();
        });
}

void PlayerDataBtnUi::OnSelect() {
    if (_SSM) _SSM->SelectPlayerBtn(this);
}
void PlayerDataBtnUi::ChangeBtnFun() {
    if (_SSM) _SSM->ChnagePlayerBtn(this);
}
void PlayerDataBtnUi::ReplaceBtnFun() {
    if (_SSM) _SSM->Replace(this);
}

void PlayerDataBtnUi::UpdateUI() {
    if (!_player) return;
    if (CaptainImg) CaptainImg->SetActive(_player->isCaptain);
    // indexId counts from zero, so index 0 is shown as 1.
    if (_indexNumText) _indexNumText->SetText(std::to_string(indexId + 1));
    if (_playerName) _playerName->SetText(_player->_playerName);
    if (_playerRole && Teams::instance) _playerRole->sprite = Teams::instance->RoleIcon(_player->_playerRole);
}

void PlayerDataBtnUi::TurnOnBtnEffect() {
    // A selected row stops taking presses until TurnOffBtnEffect restores it. The change button
    // appears only for a playing member who is not the wicket keeper.
    if (PlayerBtn) PlayerBtn->interactable = false;
    if (PlayerOutline) PlayerOutline->effectColor = Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    if (IsPlaying && ChangeBtn && _player && _player->_playerRole != PlayerStats::playerRole::WicketKeeper)
        ChangeBtn->SetActive(true);
}

void PlayerDataBtnUi::TurnOffBtnEffect() {
    if (PlayerBtn) PlayerBtn->interactable = true;
    if (PlayerOutline) PlayerOutline->effectColor = Color{1, 0, 0, 1};
    if (IsPlaying && ChangeBtn) ChangeBtn->SetActive(false);
}

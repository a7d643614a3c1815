/*
 * Runs the squad panel on three levels of state: the controls, the in-memory Team and squad, and
 * the store. OnEnable settles the team index, builds one control per player and restores the
 * captain, and the other methods work on those controls. A swap takes two calls, ChnagePlayerBtn
 * to mark the slot and Replace to fill it. Swaps and captain changes stay in the controls and
 * player flags until OnSquadNextBtn copies them to the team and store, while SaveName stores a new
 * name at once.
 */
#include "game/menus/SquadSelectionManager.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/AppController.h"
#include "game/data/CompleteTeamSquad.h"
#include "game/data/Team.h"
#include "game/data/Teams.h"
#include "game/data/TeamsData.h"
#include "game/menus/PlayerName.h"
#include "game/menus/StoredIndex.h"

#include <fmt/format.h>

using namespace engine;

// The panel's own list wins when it reaches team_; otherwise the registry is asked. Only the upper
// bound is tested, so team_ must not be negative, which OnEnable ensures.
CompleteTeamSquad* SquadSelectionManager::Squad() const {
    if (team_ < static_cast<int>(_completeSquad.size())) return _completeSquad[team_];
    if (Teams::instance && team_ < static_cast<int>(Teams::instance->_completeSquads.size()))
        return Teams::instance->_completeSquads[team_];
    return nullptr;
}

Team* SquadSelectionManager::CurrentTeam() const { return Teams::instance ? Teams::instance->TeamAt(team_) : nullptr; }

// Runs once per team, guarded by the firstTimeName key, so later visits do not overwrite names the
// player has changed. It must come before MakeControl, which reads each name back from the store.
void SquadSelectionManager::StoreDefaultNames() {
    auto& store = KeyValueStore::Main();
    CompleteTeamSquad* squad = Squad();
    if (store.HasKey(StoredIndex::Key("firstTimeName", team_)) || !squad) return;
    for (PlayerStats* p : squad->_players)
        store.SetString(StoredIndex::Key("PlayersName", team_, p->playerId), p->_playerName);
    store.SetInt(StoredIndex::Key("firstTimeName", team_), 1);
}

// Returns null when the template cannot be created or lacks its component; OnEnable then leaves
// that player out of the control lists.
PlayerDataBtnUi* SquadSelectionManager::MakeControl(GameObject* parent, PlayerStats* player, bool playing, int index) {
    GameObject* g = InstantiateUnder(PlayerDataBtn, parent ? &parent->transform() : nullptr);
    if (!g) return nullptr;
    g->transform().SetLocalScale(Vec3(1.0f));
    auto* ui = g->GetComponent<PlayerDataBtnUi>();
    if (!ui) {
        Log::Error("SquadSelectionManager: the player control template has no PlayerDataBtnUi");
        return nullptr;
    }
    ui->IsPlaying = playing;
    ui->_SSM = this;
    ui->indexId = index;
    ui->_player = player;
    // A stored name is shown as the player typed it, cleaned again in case the store was edited.
    player->_playerName =
        PlayerName::Clean(KeyValueStore::Main().GetString(StoredIndex::Key("PlayersName", team_, player->playerId), ""));
    ui->UpdateUI();
    return ui;
}

void SquadSelectionManager::OnEnable() {
    const int teams = Teams::instance ? static_cast<int>(Teams::instance->_teams.size()) : 0;
    team_ = AppController::T1;
    // With no teams at all this also ends at 0, and the missing team is caught by the check below.
    if (team_ < 0 || team_ >= teams) {
        Log::Error(fmt::format("SquadSelectionManager: team {} does not exist; showing team 0", team_));
        team_ = 0;
    }
    Team* t = CurrentTeam();
    CompleteTeamSquad* squad = Squad();
    if (!t || !squad) {
        Log::Error("SquadSelectionManager: no team data to show");
        return;
    }
    StoreDefaultNames();
    auto& store = KeyValueStore::Main();
    _playingXIBtns.clear();
    _subtituteXIBtns.clear();
    for (GameObject* c : {Playing11Container.Get(), SubstituteContainer.Get()}) {
        if (!c) continue;
        for (Transform* child : c->transform().children()) Destroy(child->gameObject());
    }
    if (_teamNameText) _teamNameText->SetText(t->_teamName);
    if (_flag) _flag->sprite = t->_flag;
    const int pool = static_cast<int>(squad->_players.size());
    // A team with fewer players than kElevenSize gets fewer slots instead of being read past its
    // end.
    const int eleven = std::min<int>(TeamsData::kElevenSize, static_cast<int>(t->_players.size()));
    for (int s = 0; s < eleven; ++s) {
        const std::string key = StoredIndex::Key("TeamXI", team_, s);
        store.SetInt(key, t->_players[s]->playerId);
        const int id = StoredIndex::Read(key, t->_players[s]->playerId, pool);
        // A playerId serves as an index into squad->_players, here and in ShowSelectedData and
        // SaveName, so ids must match positions in the pool. The slot now points at the squad's
        // own object, so a rename made through the squad is seen by the team too.
        t->_players[s] = squad->_players[id];
        if (auto* ui = MakeControl(Playing11Container.Get(), t->_players[s], true, s)) _playingXIBtns.emplace_back(ui);
    }
    int subs = 0;
    // Whoever is in the pool but not in the eleven is a substitute. Substitute indexId values
    // count from 0 on their own, separately from the slots of the eleven.
    for (PlayerStats* p : squad->_players) {
        bool inXI = false;
        for (int s = 0; s < eleven; ++s) inXI = inXI || t->_players[s]->playerId == p->playerId;
        if (inXI) continue;
        if (auto* ui = MakeControl(SubstituteContainer.Get(), p, false, subs++)) _subtituteXIBtns.emplace_back(ui);
    }
    if (!_playingXIBtns.empty()) SelectPlayerBtn(_playingXIBtns[0].Get());
    // On the first visit the captain comes from the flag in the team data; if nobody is flagged,
    // CurrentCap keeps its present value. Later visits rely on the stored slot.
    if (!store.HasKey(StoredIndex::Key("firstTimeCaptain", team_))) {
        for (int s = 0; s < eleven; ++s)
            if (t->_players[s]->isCaptain) {
                CurrentCap = s;
                break;
            }
        store.SetInt(StoredIndex::Key("firstTimeCaptain", team_), 1);
        store.SetInt(StoredIndex::Key("TeamCaptain", team_), CurrentCap);
    }
    // TeamCaptain holds a slot of the eleven, not a playerId. The max keeps the accepted range
    // from being empty when there are no players.
    CurrentCap = StoredIndex::Read(StoredIndex::Key("TeamCaptain", team_), 0, std::max(1, eleven));
    // Flags are cleared on both lists before one is set, so a captain left over from the team data
    // cannot remain beside the stored one.
    for (auto& b : _playingXIBtns) b->_player->isCaptain = false;
    for (auto& b : _subtituteXIBtns) b->_player->isCaptain = false;
    if (CurrentCap < static_cast<int>(_playingXIBtns.size())) _playingXIBtns[CurrentCap]->_player->isCaptain = true;
    for (auto& b : _playingXIBtns) b->UpdateUI();
    for (auto& b : _subtituteXIBtns) b->UpdateUI();
}

void SquadSelectionManager::SelectPlayerBtn(PlayerDataBtnUi* btn) {
    if (!btn || !btn->_player) return;
    _selectedBtn = btn;
    // The captain control is offered only for a member of the eleven who is not captain already.
    if (MakeCaptainBtn) MakeCaptainBtn->SetActive(btn->IsPlaying && !btn->_player->isCaptain);
    for (auto& b : _playingXIBtns)
        if (b) b->TurnOffBtnEffect();
    for (auto& b : _subtituteXIBtns)
        if (b) {
            b->TurnOffBtnEffect();
            if (b->ReplaceBtn) b->ReplaceBtn->SetActive(false);
        }
    // Selecting a player cancels a swap in progress; Replace refuses to run until ChnagePlayerBtn
    // marks a slot again.
    PlayerToChange = -1;
    btn->TurnOnBtnEffect();
    _selectedPlayer = btn->_player->playerId;
    ShowSelectedData();
}

void SquadSelectionManager::ShowSelectedData() {
    CompleteTeamSquad* squad = Squad();
    if (!squad || _selectedPlayer < 0 || _selectedPlayer >= static_cast<int>(squad->_players.size())) return;
    const PlayerStats& p = *squad->_players[_selectedPlayer];
    if (_nameField) _nameField->SetText(p._playerName);
    if (SelPlayerRole) SelPlayerRole->SetText(std::string(ToString(p._playerRole)));
    if (BatStyle) BatStyle->SetText(std::string(ToString(p._batsmantype)));
    if (BallStyle) BallStyle->SetText(p.CanBowl() ? std::string(ToString(p._mBolwertype)) : std::string("NILL"));
}

// First half of a swap: it remembers the slot and turns on the replace controls of the
// substitutes. The button passed in should belong to the eleven, since its indexId is later used
// in _playingXIBtns.
void SquadSelectionManager::ChnagePlayerBtn(PlayerDataBtnUi* btn) {
    if (!btn) return;
    PlayerToChange = btn->indexId;
    for (auto& b : _playingXIBtns)
        if (b && b->ChangeBtn) b->ChangeBtn->SetActive(false);
    for (auto& b : _subtituteXIBtns)
        if (b && b->ReplaceBtn) b->ReplaceBtn->SetActive(true);
}

void SquadSelectionManager::Replace(PlayerDataBtnUi* btn) {
    if (!btn || PlayerToChange < 0 || PlayerToChange >= static_cast<int>(_playingXIBtns.size())) {
        Log::Error("SquadSelectionManager: no player of the eleven chosen to replace");
        return;
    }
    PlayerDataBtnUi* slot = _playingXIBtns[PlayerToChange].Get();
    // The captaincy stays with the slot, so the incoming player inherits it and CurrentCap needs
    // no change.
    if (slot->_player->isCaptain) {
        slot->_player->isCaptain = false;
        btn->_player->isCaptain = true;
        Log::Info("IfConCaptain false");
    }
    // Only the player pointers trade places; controls and indexId values stay put. If slot 4 holds
    // player 7 and the substitute is player 12, slot 4 then shows 12 and the bench control shows
    // 7.
    std::swap(slot->_player, btn->_player);
    slot->UpdateUI();
    btn->UpdateUI();
    for (auto& b : _subtituteXIBtns)
        if (b && b->ReplaceBtn) b->ReplaceBtn->SetActive(false);
    _selectedPlayer = slot->_player->playerId;
    if (slot->ChangeBtn) slot->ChangeBtn->SetActive(true);
    ShowSelectedData();
}

void SquadSelectionManager::SaveName() {
    CompleteTeamSquad* squad = Squad();
    if (!squad || !_nameField || !_selectedBtn || _selectedPlayer < 0 ||
        _selectedPlayer >= static_cast<int>(squad->_players.size()))
        return;
    const std::string name = PlayerName::Clean(_nameField->text());
    squad->_players[_selectedPlayer]->_playerName = name;
    _selectedBtn->UpdateUI();
    // The name is keyed by playerId rather than by slot, so it follows the player through swaps.
    KeyValueStore::Main().SetString(StoredIndex::Key("PlayersName", team_, _selectedBtn->_player->playerId), name);
    // Puts the cleaned name back in the field, so the player sees what was stored rather than what
    // was typed.
    _nameField->SetText(squad->_players[_selectedPlayer]->_playerName);
}

void SquadSelectionManager::MakeCaptainSeletdPlayer() {
    // A substitute cannot be captain, because CurrentCap is a slot of the eleven.
    if (!_selectedBtn || !_selectedBtn->IsPlaying) return;
    for (auto& b : _playingXIBtns) b->_player->isCaptain = false;
    _selectedBtn->_player->isCaptain = true;
    CurrentCap = _selectedBtn->indexId;
    for (auto& b : _playingXIBtns) b->UpdateUI();
    if (MakeCaptainBtn) MakeCaptainBtn->SetActive(false);
}

void SquadSelectionManager::OnSquadNextBtn() {
    Team* t = CurrentTeam();
    if (!t) return;
    auto& store = KeyValueStore::Main();
    // Stops at the shorter of the two lists, since a control that could not be made leaves fewer
    // buttons than team slots.
    for (size_t s = 0; s < _playingXIBtns.size() && s < t->_players.size(); ++s) {
        t->_players[s] = _playingXIBtns[s]->_player;
        store.SetInt(StoredIndex::Key("TeamXI", team_, static_cast<int>(s)), _playingXIBtns[s]->_player->playerId);
    }
    store.SetInt(StoredIndex::Key("TeamCaptain", team_), CurrentCap);
}

/*
 * Steps through the registry's teams and stores the one chosen for the tournament. Each step moves
 * _t1ID, then redraws the team through Show and ChnageTeam1Details. SelectTeam only records the
 * choice; the group order is rebuilt later, when the manager's squad step ends.
 */
#include "game/menus/TournamentTeamSelection.h"

#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/AppController.h"
#include "game/data/Team.h"
#include "game/data/Teams.h"
#include "game/menus/TournamentStore.h"

using namespace engine;

void TournamentTeamSelection::Awake() {
    Show();
    ChnageTeam1Details();
}

void TournamentTeamSelection::OnDisable() {
    if (_powerBar1) _powerBar1->gameObject()->SetActive(false);
}

void TournamentTeamSelection::Show() {
    Team* t = Teams::instance ? Teams::instance->TeamAt(_t1ID) : nullptr;
    if (!t) return;
    if (_captain && !t->_players.empty()) {
        _captain->_playerStats = t->_players[0];
        _captain->ApplyPhyisque();
    }
    if (_flag1) _flag1->sprite = t->_flag;
    if (_teamName1Text) _teamName1Text->SetText(t->_teamName);
    if (_powerBar1) {
        _powerBar1->gameObject()->SetActive(true);
        // Strength is taken out of 100, so 75 fills the bar to 0.75.
        _powerBar1->SetFillAmount(static_cast<float>(t->_Strength) / 100.0f);
    }
    if (_strengthText) _strengthText->SetText("Strength " + std::to_string(t->_Strength));
}

void TournamentTeamSelection::ChnageTeam1Details() {
    Team* t = Teams::instance ? Teams::instance->TeamAt(_t1ID) : nullptr;
    if (!t) return;
    _team1Color = t->_teamColor;
    _team1CaptainImg = t->CaptainImg;
    if (_Team1Captain) _Team1Captain->sprite = t->CaptainImg;
}

void TournamentTeamSelection::NextT1() {
    const int n = TournamentStore::TeamCount();
    if (n <= 0) return;
    _t1ID = (_t1ID + 1) % n;
    Show();
    ChnageTeam1Details();
}

void TournamentTeamSelection::PreviousT1() {
    const int n = TournamentStore::TeamCount();
    if (n <= 0) return;
    // Adding n keeps the remainder from going negative: with 8 teams, stepping back from 0 gives 7
    // % 8 = 7, where -1 % 8 would be -1.
    _t1ID = (_t1ID - 1 + n) % n;
    Show();
    ChnageTeam1Details();
}

void TournamentTeamSelection::SelectTeam() {
    AppController::T1 = _t1ID;
    auto& store = KeyValueStore::Main();
    store.SetInt("lastSelectedTeam", _t1ID);
    // This is the key TournamentStore::Team reads, so the tournament has a team from here on, even
    // after the app is closed.
    store.SetInt("TournamentTeam", _t1ID);
    store.Save();
}

/*
 * Lets the player step both sides through the teams and hands the pair to the match. Each step
 * picks a free index with TeamStepper, then ShowPlayer updates the model and redraws both sides,
 * and the ChnageTeam methods copy that side's colour and captain image. The indices stay local
 * until StartGame writes them to AppController, from which the squad panel takes T1 when it is
 * enabled, so StartGame has to come first.
 */
#include "game/menus/TeamSelectionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/AppController.h"
#include "game/data/Team.h"
#include "game/data/Teams.h"
#include "game/menus/TeamStepper.h"

using namespace engine;

namespace {
Team* TeamOf(int i) { return Teams::instance ? Teams::instance->TeamAt(i) : nullptr; }
} // namespace

int TeamSelectionManager::Count() const { return Teams::instance ? static_cast<int>(Teams::instance->_teams.size()) : 0; }

void TeamSelectionManager::Awake() {
    _ac = gameObject()->GetComponent<AudioSource>();
    if (Count() < 2) {
        // One team can only play itself; the panel stays usable rather than stepping for ever.
        Log::Error("Team selection: fewer than two teams; both sides use team 0");
        // The default opponent is index 1, which does not exist with a single team.
        _t1ID = _t2ID = 0;
    }
    ShowPlayer(_captain1.Get(), _t1ID);
    ShowPlayer(_captain2.Get(), _t2ID);
    ChnageTeam1Details();
    ChnageTeam2Details();
}

void TeamSelectionManager::OnDisable() {
    // Refresh switches the bars on again whenever it draws an existing team.
    if (_powerBar1) _powerBar1->gameObject()->SetActive(false);
    if (_powerBar2) _powerBar2->gameObject()->SetActive(false);
}

void TeamSelectionManager::ShowPlayer(CharacterStats* model, int team) {
    if (_ac && _changeSound) _ac->PlayOneShot(_changeSound);
    Team* t = TeamOf(team);
    if (model && t && !t->_players.empty()) {
        // The new stats must be in place before ApplyPhyisque is called on the model.
        model->_playerStats = t->_players[0];
        model->ApplyPhyisque();
    }
    Refresh();
}

void TeamSelectionManager::Refresh() {
    auto show = [](int team, const Ref<Image>& flag, const Ref<Text>& name, const Ref<Image>& bar,
                   const Ref<Text>& strength) {
        Team* t = TeamOf(team);
        // An unknown team leaves the previous flag, name and bar as they were.
        if (!t) return;
        if (strength) strength->SetText("Strength " + std::to_string(t->_Strength));
        if (flag) flag->sprite = t->_flag;
        if (name) name->SetText(t->_teamName);
        if (bar) {
            bar->gameObject()->SetActive(true);
            // Strength is taken on a scale of 100, so 85 fills 0.85 of the bar.
            bar->SetFillAmount(static_cast<float>(t->_Strength) / 100.0f);
        }
    };
    show(_t1ID, _flag1, _teamName1Text, _powerBar1, _strength1Text);
    show(_t2ID, _flag2, _teamName2Text, _powerBar2, _strength2Text);
}

void TeamSelectionManager::ChnageTeam1Details() {
    if (Team* t = TeamOf(_t1ID)) {
        _team1Color = t->_teamColor;
        _team1CaptainImg = t->CaptainImg;
        if (_Team1Captain) _Team1Captain->sprite = t->CaptainImg;
    }
}

void TeamSelectionManager::ChnageTeam2Details() {
    if (Team* t = TeamOf(_t2ID)) {
        _team2Color = t->_teamColor;
        _team2CaptainImg = t->CaptainImg;
        if (_Team2Captain) _Team2Captain->sprite = t->CaptainImg;
    }
}

void TeamSelectionManager::NextT1() {
    // The other side's index is passed as taken, so the two teams stay different. With four teams
    // and sides 0 and 1, stepping side one forward skips 1 and lands on 2.
    _t1ID = TeamStepper::Next(_t1ID, _t2ID, Count(), +1);
    ShowPlayer(_captain1.Get(), _t1ID);
    ChnageTeam1Details();
}
void TeamSelectionManager::PreviousT1() {
    _t1ID = TeamStepper::Next(_t1ID, _t2ID, Count(), -1);
    ShowPlayer(_captain1.Get(), _t1ID);
    ChnageTeam1Details();
}
void TeamSelectionManager::NextT2() {
    _t2ID = TeamStepper::Next(_t2ID, _t1ID, Count(), +1);
    ShowPlayer(_captain2.Get(), _t2ID);
    ChnageTeam2Details();
}
void TeamSelectionManager::PreviousT2() {
    // Going back wraps round: with four teams and sides 0 and 1, side two skips 0 and lands on 3.
    _t2ID = TeamStepper::Next(_t2ID, _t1ID, Count(), -1);
    ShowPlayer(_captain2.Get(), _t2ID);
    ChnageTeam2Details();
}

void TeamSelectionManager::StartGame() {
    AppController::T1 = _t1ID;
    auto& store = KeyValueStore::Main();
    // Only the player's own team is remembered in the store; the opponent lives in AppController
    // alone.
    store.SetInt("lastSelectedTeam", _t1ID);
    store.Save();
    AppController::T2 = _t2ID;
}

/*
 * Drives the tournament panel by showing and hiding its sub-panels according to the stored
 * progress. OnEnable rebuilds the group order, then CheckTeam picks the screen: team choice,
 * squad, groups table or play-offs. From NextPlayId 3 on, OpenSemifinals takes over and fixes the
 * semi-finals and the final once each, guarded by stored flags. Play copies a fixture into
 * AppController, saves and loads the match scene; progress is read back through TournamentStore,
 * so no member here holds it.
 */
#include "game/menus/TournamentManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/AppController.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/ModeHooks.h"
#include "game/menus/TournamentFixtures.h"
#include "game/menus/TournamentStore.h"

#include <fmt/format.h>

using namespace engine;

namespace {
void Show(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
} // namespace

void TournamentManager::ShowSquad() {
    if (!_SquadSelection) return;
    MainMenuManager::BringToFront(*_SquadSelection);
    _SquadSelection->SetActive(true);
}

void TournamentManager::DecideGroups() {
    TournamentStore::DecideGroups();
    TournamentFixtures::DecideOtherGroupMatches();
    // The computer's fixtures of every round the player has finished.
    TournamentFixtures::PlayDue(settings.overs);
    KeyValueStore::Main().Save();
}

void TournamentManager::OnEnable() {
    // The order first: a state check on a stale order could write the play-off fixtures from it.
    DecideGroups();
    CheckTeam();
}

// Resumes at the first step not yet done. "squadSaved" counts by its presence alone; its value is
// not read.
void TournamentManager::CheckTeam() {
    auto& store = KeyValueStore::Main();
    const int t = TournamentStore::Team();
    Show(_GroupsPanel, false);
    Show(_GroupMatches, false);
    Show(_PlayoffMatches, false);
    if (t < 0) {
        Show(_TeamSelection, true);
        return;
    }
    Show(_TeamSelection, false);
    if (store.HasKey("squadSaved")) {
        if (TournamentStore::NextPlayId() >= 3) {
            OpenSemifinals();
            return;
        }
        Show(_GroupsPanel, true);
        return;
    }
    // The team is stored but the squad step was never finished, so T1 comes from the store here.
    // In SelectTeam the picker sets it instead.
    AppController::T1 = t;
    Show(_SquadNxtBtn, false);
    Show(_TournamnetSquadNxtBtn, true);
    ShowSquad();
}

void TournamentManager::SelectTeam() {
    if (_teamPicker) _teamPicker->SelectTeam();
    Show(_TeamSelection, false);
    Show(_SquadNxtBtn, false);
    Show(_TournamnetSquadNxtBtn, true);
    ShowSquad();
}

void TournamentManager::OnSquadSel() {
    Show(_SquadSelection, false);
    auto& store = KeyValueStore::Main();
    if (!store.HasKey("squadSaved")) store.SetInt("squadSaved", 1);
    // OnEnable built the order before this team was chosen, so it is rebuilt with the team in
    // place 0. "squadSaved" has to be set by now, or CheckTeam would open the squad again.
    DecideGroups();
    CheckTeam();
}

void TournamentManager::OpenGroupMatches() {
    Show(_GroupsPanel, false);
    // Once the group stage is over, the fixtures still to come are the play-offs.
    if (TournamentStore::NextPlayId() >= 3 && KeyValueStore::Main().HasKey("squadSaved")) {
        OpenSemifinals();
        return;
    }
    Show(_GroupMatches, true);
}

void TournamentManager::OpenGroupsTable() {
    Show(_GroupMatches, false);
    Show(_PlayoffMatches, false);
    Show(_ResultsBox, false);
    Show(_GroupsPanel, true);
}

// Acts only if CheckTeam left the groups table showing; team choice, squad or play-offs stay as
// they are.
void TournamentManager::ReturnFromMatch() {
    if (_GroupsPanel && _GroupsPanel->activeSelf()) OpenGroupMatches();
}

void TournamentManager::OpenSemifinals() {
    auto& store = KeyValueStore::Main();
    const int next = TournamentStore::NextPlayId();
    // Results 1, 0, 1 go through with two wins, while 1, 0, 0 end the tournament here. An unplayed
    // match counts as not won, so the callers check that NextPlayId is at least 3 first.
    if (TournamentStore::GroupWins() < 2) {
        Show(_ResultsBox, true);
        return;
    }
    if (store.GetInt("semidecided", -1) < 0 && next >= 3) {
        store.SetInt("semidecided", 1);
        TournamentStore::DecideSemiFinals();
        // A semi-final already played (its result came in before the play-offs were ever shown)
        // goes on to the final below instead of leaving it without a fixture.
        if (next < 5) {
            Show(_PlayoffMatches, true);
            return;
        }
    }
    // The other semi-final is played beside the player's; its winner is the other finalist.
    if (next >= 5) TournamentFixtures::PlayDue(settings.overs);
    if (TournamentStore::Result(3) == 1 && next >= 5) {
        // The stored flag keeps a later showing from choosing the opponent again. PlayDue has to
        // run before this, because a Winner of -1 makes DecideGrandFinals fall back to the team in
        // place 4.
        if (store.GetInt("finalsdecided", -1) < 0) {
            store.SetInt("finalsdecided", 1);
            TournamentStore::DecideGrandFinals(TournamentFixtures::Winner(TournamentFixtures::kOtherSemiFinal));
        }
        if (TournamentStore::Result(5) < 0) {
            Show(_PlayoffMatches, true);
            return;
        }
        Show(_ResultsBox, true);
        Show(_PlayoffMatches, true);
        return;
    }
    // With next at 3 and the semi-finals already decided, control arrives here; "semiPlayed" still
    // at 0 then shows the fixtures without the result.
    if (store.GetInt("semiPlayed", 0) >= 1) Show(_ResultsBox, true);
    Show(_PlayoffMatches, true);
}

void TournamentManager::Play(int match, int stadium, int pitch, double prize) {
    ModeHooks::Current().ShowInterstitial();
    const int n = TournamentStore::TeamCount();
    AppController::mode = AppController::kTournament;
    AppController::stadium = stadium;
    AppController::pitch = pitch;
    AppController::_tournamentmatchID = match;
    int t1 = TournamentStore::Side(1, match), t2 = TournamentStore::Side(2, match);
    // An empty slot is filled with team 0 or 1, so the match scene gets no negative index.
    if (t1 < 0) t1 = 0;
    if (t2 < 0) t2 = n > 1 ? 1 : 0;
    AppController::T1 = t1;
    AppController::T2 = t2;
    AppController::matchPrize = prize;
    AppController::overs = settings.overs;
    AppController::betAmount = 0;
    // The fixture and the next match are progress: on disk before the match scene takes over.
    KeyValueStore::Main().Save();
    if (_loading)
        _loading->LoadNewScene(2);
    else
        Log::Error("TournamentManager: no loading screen; the match cannot start");
}

void TournamentManager::PlayGroupMatch(int id) {
    if (id < 0 || id > 2) {
        Log::Error(fmt::format("TournamentManager: {} is not a group match", id));
        return;
    }
    // Keeps a group match from being replayed or played out of turn.
    if (TournamentStore::NextPlayId() != id) {
        Log::Error(fmt::format("TournamentManager: group match {} is not the next match", id));
        return;
    }
    Play(id, settings.groupStadium, Random::Range(0, settings.pitchTypes), settings.groupPrize);
}

void TournamentManager::PlaySemiFinal() { Play(3, settings.semiStadium, settings.semiPitch, settings.semiPrize); }
void TournamentManager::PlayGrandFinal() { Play(5, settings.finalStadium, settings.finalPitch, settings.finalPrize); }

void TournamentManager::CloseTournament() {
    Show(_GroupsPanel, false);
    Show(_GroupMatches, false);
    Show(_PlayoffMatches, false);
    Show(_ResultsBox, false);
    Show(_SquadSelection, false);
    // Undoes the button swap made for the tournament's squad step, leaving the squad panel with
    // its usual next button.
    Show(_SquadNxtBtn, true);
    Show(_TournamnetSquadNxtBtn, false);
    gameObject()->SetActive(false);
    // Closing also leaves the menu's stack, so the title and back control match what is shown.
    if (_mainMenu && !_mainMenu->_recentPanels.empty() && _mainMenu->_recentPanels[0].Get() == gameObject())
        _mainMenu->OnBack();
}

// The stored order is not cleared, but CloseTournament deactivates the panel, and the next
// OnEnable writes the order afresh.
void TournamentManager::RestartTournament() {
    ModeHooks::Current().ShowInterstitial();
    TournamentFixtures::Reset();
    TournamentStore::ResetTournament();
    CloseTournament();
}

/*
 * Runs the menu as a stack: Push lays a panel on _recentPanels and its title on _titles, and
 * OnBack takes one off each, so the two vectors have to change together. Choices made on the way
 * are not passed from panel to panel but written into static AppController fields, which later
 * steps such as OnSelectSquad and StartGame read back. Start must run before the first Push,
 * because it clears both vectors and lays down the root title. A match or a practice run leaves
 * the menu through Loading, after the interstitial and the store's save.
 */
#include "game/menus/MainMenuManager.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/device/Url.h"
#include "engine/store/KeyValueStore.h"
#include "game/ads/HouseAdData.h"
#include "game/ads/StoreLinks.h"
#include "game/data/AppController.h"
#include "game/data/Wording.h"
#include "game/menus/ModeHooks.h"
#include "game/menus/TournamentManager.h"

#include <fmt/format.h>

using namespace engine;

namespace {
void SetActive(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
} // namespace

void MainMenuManager::BringToFront(GameObject& panel) {
    Transform& t = panel.transform();
    Transform* parent = t.parent();
    // A panel without a parent has no siblings to be ordered among, and one already on show keeps
    // its place.
    if (!parent || panel.activeSelf()) return;
    // Leaving the parent and joining it again is what changes the order: the panel returns as the
    // newest child.
    t.SetParent(nullptr, false);
    t.SetParent(parent, false);
}

void MainMenuManager::Awake() { instance = this; }

void MainMenuManager::OnDestroy() {
    // Only the menu that is still registered clears the reference; if another has woken since and
    // taken it, this one's destruction must not wipe it.
    if (instance.Get() == this) instance = nullptr;
}

void MainMenuManager::Start() {
    if (ModeHooks::Current().requestBanner) ModeHooks::Current().requestBanner();
    _recentPanels.clear();
    _titles.clear();
    ShowTitle(kRootTitle);
    // The root has an entry of its own under the panels. After two pushes _titles holds "Select
    // Team", "Select Mode", "Korvalen" against two panels, so each back press still finds a title
    // to show.
    _titles.insert(_titles.begin(), kRootTitle);
    SetActive(_backbtn, false);
    auto& store = KeyValueStore::Main();
    if (_beatYorBestText) _beatYorBestText->SetText(std::to_string(store.GetInt("ScoreToBeat", 0)));
    // Back from a tournament match: straight to the tournament's fixtures, not the root.
    const bool backFromTournament = AppController::OpenTournament;
    // Cleared so that the next menu start opens at the root; the rest of Start works from the copy
    // taken above.
    if (AppController::OpenTournament) AppController::OpenTournament = false;
    const auto& hooks = ModeHooks::Current();
    const bool reward = hooks.isRewardAvailable ? hooks.isRewardAvailable() : false;
    // An absent rating reads as 0 and so counts as due, like a stored 1 or 2; from 3 upwards the
    // prompt stays away.
    const bool rateUs = store.GetInt("StarRating", 0) <= 2 && AppController::showRateUs;
    // The practice prompt comes on a start where nothing else asks for the player first; while
    // it is up the entrance waits (PlayTweenAnim does nothing).
    const bool askForTrainings = !reward && !rateUs && !backFromTournament && AskForTrainingsDue();
    // Has to be settled before PlayTweenAnim is called below, since that method looks at whether
    // this box is active.
    SetActive(_askForTrainings, askForTrainings);
    if (askForTrainings) AppController::askedForTrainings = true;
    // With a reward waiting, the daily box is left as the scene built it, shown, and its Close
    // button plays the entrance instead.
    if (!reward) {
        SetActive(_dailyRewards, false);
        PlayTweenAnim();
    }
    if (backFromTournament) {
        // These pushes rebuild the path a player would have walked, so Back leads from the
        // tournament to the list of cups, then to the modes, then to the root.
        OpenClickPlay();
        OpenAllTournamentScreen();
        OpenTournament();
        if (_tournament)
            if (auto* tm = _tournament->GetComponent<TournamentManager>()) tm->ReturnFromMatch();
    }
    // Once per finished match: answered or dismissed, the prompt waits for the next match.
    if (rateUs) {
        AppController::showRateUs = false;
        OpenRateUs();
    } else if (AppController::showRateUs) {
        // Nothing to ask after this match: one of our games instead (the panel itself keeps to
        // its first two showings in a run).
        AppController::showRateUs = false;
        OpenHouseAd();
    }
}

bool MainMenuManager::AskForTrainingsDue() const {
    if (!_askForTrainings || AppController::askedForTrainings) return false;
    auto& store = KeyValueStore::Main();
    if (store.HasKey("trainingPlayed")) return false;
    // Missing counters read as 0. With the default threshold of 1, a player with no results gives
    // 0 >= 1 and is not asked, while a single loss gives 1 >= 1 and is.
    return store.GetInt("mWon", 0) + store.GetInt("mLost", 0) >= settings.askForTrainingsAfterMatches;
}

void MainMenuManager::CloseAskForTrainings() {
    SetActive(_askForTrainings, false);
    // Comes after the hiding, because PlayTweenAnim returns at once while the box is active.
    PlayTweenAnim();
}

void MainMenuManager::ShowTitle(const std::string& t) {
    if (TitleText) TitleText->SetText(t);
}

// The title is what the bar says now; stackEntry is what it will say when the player comes back to
// this panel. A null panel leaves both vectors untouched, so they stay paired.
void MainMenuManager::Push(GameObject* panel, const std::string& title, const std::string& stackEntry) {
    if (!panel) {
        Log::Error(fmt::format("MainMenuManager: no panel for \"{}\"", title));
        return;
    }
    ShowTitle(title);
    _titles.insert(_titles.begin(), stackEntry);
    _recentPanels.insert(_recentPanels.begin(), Ref<GameObject>(panel));
    SetActive(_backbtn, true);
    // Must come before the activation: BringToFront leaves an active panel where it is.
    BringToFront(*panel);
    panel->SetActive(true);
}

void MainMenuManager::OpenClickPlay() { Push(_modeSelection.Get(), "Select Mode"); }

void MainMenuManager::OpenQuickPlay() {
    // Said at once, not at the last screen: a quick match needs a stake the balance covers.
    if (BetManager* stake = _stake.Get()) {
        const int lowest = stake->LowestStake(), balance = BetManager::Balance();
        // A balance equal to the lowest stake is enough. The refusal returns before the mode or
        // the stack is touched, so the player stays on the mode list.
        if (balance < lowest) {
            if (_brokeText)
                _brokeText->SetText(fmt::format("A quick match needs a stake of at least {} coins, and you have {}.",
                                                Wording::Thousands(lowest), Wording::Thousands(balance)));
            SetActive(_brokeBox, true);
            return;
        }
    }
    AppController::mode = AppController::kQuickPlay;
    Push(_teamSelection.Get(), "Select Team");
}

void MainMenuManager::OpenTournament() {
    AppController::mode = AppController::kTournament;
    AppController::betAmount = 0;  // tournament matches take no stake
    Push(_tournament.Get(), "WORLD CUP");
}

void MainMenuManager::OpenAllTournamentScreen() { Push(_AllTournament.Get(), "SelectTournament", "SelectTournament "); }

void MainMenuManager::OpenBeatYourBest() {
    AppController::mode = AppController::kBeatYourBest;
    // Set here because this mode never visits the overs panel: OnSelectSquad sends it straight to
    // the stadium.
    AppController::overs = settings.beatYourBestOvers;
    AppController::matchPrize = settings.beatYourBestPrize;
    // The stake chosen for an earlier quick match is not charged again for this mode.
    AppController::betAmount = 0;
    Push(_teamSelection.Get(), "Select Team");
}

void MainMenuManager::OpenTrainings() {
    AppController::mode = AppController::kPractice;
    AppController::betAmount = 0;
    SetActive(_askForTrainings, false);
    Push(_teamSelection.Get(), "Select Team");
}

void MainMenuManager::OpenChallenges() {
    AppController::mode = AppController::kChallenge;
    AppController::betAmount = 0;
    Push(_teamSelection.Get(), "Select Team");
}

void MainMenuManager::OnSelectTeams() {
    ModeHooks::Current().ShowInterstitial();
    if (AppController::mode == AppController::kPractice) {
        Push(_trainingSelection.Get(), "CHOOSE TRAINING");
        return;
    }
    // The squad panel serves the tournament too, and its two buttons lie in the same place, so one
    // is shown and the other hidden on each visit.
    SetActive(_SquadNxtBtn, true);
    SetActive(_TournamnetSquadNxtBtn, false);
    Push(_squadSelection.Get(), "CHOOSE SQUAD");
}

void MainMenuManager::OnSelectSquad() {
    if (AppController::mode == AppController::kBeatYourBest)
        Push(_stadiumSelection.Get(), "CHOOSE STADIUM");
    else if (AppController::mode == AppController::kChallenge)
        Push(_challengesSelection.Get(), "SELECT CHALLENGE");
    else
        Push(_oversSelection.Get(), "SELECT OVERS");
}

void MainMenuManager::OnSelectOvers() { Push(_stadiumSelection.Get(), "CHOOSE STADIUM"); }
void MainMenuManager::OpenShop() { Push(_shopBox.Get(), "Cricket Shop"); }
void MainMenuManager::OpenSpinPanel() { Push(_spinPanel.Get(), "Spin Wheel"); }

void MainMenuManager::OnBack() {
    if (_recentPanels.empty()) return;  // the back control is hidden then; a stray call does nothing
    if (Random::Range(0, settings.backInterstitialOdds) == 0) ModeHooks::Current().ShowInterstitial();
    SetActive(_recentPanels[0], false);
    // The refusal notice belongs to the attempt just left and must not greet the player on the
    // next visit.
    SetActive(_notEnoughCoins, false);
    _titles.erase(_titles.begin());
    ShowTitle(_titles.empty() ? std::string(kRootTitle) : _titles[0]);
    _recentPanels.erase(_recentPanels.begin());
    // In tournament mode the squad panel is not put on this stack, so popping the top entry would
    // not hide it.
    if (AppController::mode == AppController::kTournament) SetActive(_squadSelection, false);
    if (_recentPanels.empty()) SetActive(_backbtn, false);
}

void MainMenuManager::StartGame() {
    auto& hooks = ModeHooks::Current();
    // A stake the balance does not cover is refused, and then nothing starts: a match played for
    // twice a stake that was never paid would make coins from nothing.
    const int stake = static_cast<int>(AppController::betAmount);
    // The charge is made inside the condition. A stake of 0, as OpenChallenges or OpenTrainings
    // leaves it, stops at the first test and nothing is charged.
    if (stake > 0 && hooks.subtractCoins && !hooks.subtractCoins(stake)) {
        Log::Info(fmt::format("MainMenuManager: the stake of {} was refused; the match does not start", stake));
        SetActive(_notEnoughCoins, true);
        return;
    }
    SetActive(_notEnoughCoins, false);
    hooks.ShowInterstitial();
    auto& store = KeyValueStore::Main();
    if (store.HasKey("Coins") && store.GetInt("Coins", 0) < 0) store.SetInt("Coins", 0);
    store.Save();
    if (_loading)
        _loading->LoadNewScene(2);
    else
        Log::Error("MainMenuManager: no loading screen; the match cannot start");
}

void MainMenuManager::StartTraining(int type) {
    ModeHooks::Current().ShowInterstitial();
    AppController::trainingtype = type;
    auto& store = KeyValueStore::Main();
    store.SetInt("trainingPlayed", settings.trainingPlayedValue);
    store.Save();
    if (_loading)
        _loading->LoadNewScene(3);
    else
        Log::Error("MainMenuManager: no loading screen; practice cannot start");
}

void MainMenuManager::StartBattingTraining() { StartTraining(0); }
void MainMenuManager::StartBowlingTraining() { StartTraining(1); }

void MainMenuManager::OpenDailyRewards() { SetActive(_dailyRewards, true); }
void MainMenuManager::OpenPlayerStats() { SetActive(_playerStats, true); }
void MainMenuManager::OpenSettings() { SetActive(_settingsBox, true); }
void MainMenuManager::OpenRateUs() { SetActive(_rateUsDialogue, true); }

void MainMenuManager::OpenHouseAd() {
    if (GameObject* panel = _houseAdPanel.Get()) {
        BringToFront(*panel);
        panel->SetActive(true);
    }
}

void MainMenuManager::PlayTweenAnim() {
    if (_askForTrainings && _askForTrainings->activeInHierarchy()) return;
    ++tweenReplays;
    Tween::RewindAll();
    Tween::PlayAll();
}

void MainMenuManager::MoreGames() {
    // The id goes into the query as it stands, with no escaping, so it must already be in URL
    // form, for example with + for a space.
    Url::Open(fmt::format("{}?id={}&hl=en&gl=US", settings.developerPage, settings.developerId));
}

// Our other games are the house catalogue's, in its order.
void MainMenuManager::OpenOtherGame(int index) {
    const auto games = HouseAdCatalogue::Promotions();
    // The index counts from 0 and the catalogue may hold fewer games than there are buttons; the
    // message adds 1 to match the OpenGame names.
    if (index < 0 || index >= static_cast<int>(games.size())) {
        Log::Error(fmt::format("MainMenuManager: no other game {}", index + 1));
        return;
    }
    StoreLinks::OpenDetails(games[static_cast<size_t>(index)].adURL);
}

void MainMenuManager::OpenGame1() { OpenOtherGame(0); }
void MainMenuManager::OpenGame2() { OpenOtherGame(1); }
void MainMenuManager::OpenGame3() { OpenOtherGame(2); }
void MainMenuManager::OpenGame4() { OpenOtherGame(3); }

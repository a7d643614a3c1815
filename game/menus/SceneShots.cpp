/*
 * Turns a scene name and a panel name into a function that builds that screen. Splash and practice
 * map straight to their scene's Build. For the menu, the function swaps in a memory store, resets
 * AppController, builds the menu and adds a ShotDriver. Once started, the driver seeds any stored
 * values the panel needs and makes the menu calls that lead to it.
 */
#include "game/menus/SceneShots.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/data/AppController.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/MenuScene.h"
#include "game/menus/PracticeScene.h"
#include "game/menus/SplashScene.h"
#include "game/scoring/TournamentScores.h"

#include <map>

using namespace engine;

namespace {

// Runs its action once, when the scene has started (every panel's component is awake by then).
class ShotDriver : public Component {
public:
    // Builder assigns this after AddComponent has returned, so it is read in Start and not in
    // Awake.
    std::function<void()> action;
    void Start() override {
        if (action) action();
    }
};

using Step = std::function<void(MainMenuManager&)>;

// A tournament two rounds into its group stage: one match won, one lost, both with their scores.
void TwoGroupRoundsPlayed() {
    auto& s = KeyValueStore::Main();
    s.SetInt("TournamentTeam", 3);
    s.SetInt("squadSaved", 1);
    // Results 0 and 1 are stored below, so the next match is number 2.
    s.SetInt("NextPlayId", 2);
    // A result of 1 is a win and 0 a loss, and they have to agree with the scores recorded below:
    // 52 against 47 is won, 38 against 41 is lost.
    s.SetInt("TournamentResult_0", 1);
    s.SetInt("TournamentResult_1", 0);
    TournamentScores::Record(0, {52, 4, 30}, {47, 8, 30}, 1, 30);
    TournamentScores::Record(1, {38, 10, 27}, {41, 3, 22}, 1, 30);
}

// The table is built on the first call and then shared by Builder and PanelNames. Each step starts
// from the freshly built root menu and repeats the whole chain of calls to its panel, so "overs"
// is the "squad" chain plus OnSelectSquad. A new panel needs only a new entry here.
const std::map<std::string, Step>& Panels() {
    static const std::map<std::string, Step> panels{
        {"root", [](MainMenuManager&) {}},
        {"mode", [](MainMenuManager& m) { m.OpenClickPlay(); }},
        {"team", [](MainMenuManager& m) { m.OpenClickPlay(); m.OpenQuickPlay(); }},
        {"squad", [](MainMenuManager& m) { m.OpenClickPlay(); m.OpenQuickPlay(); m.OnSelectTeams(); }},
        {"overs", [](MainMenuManager& m) { m.OpenClickPlay(); m.OpenQuickPlay(); m.OnSelectTeams(); m.OnSelectSquad(); }},
        {"stadium", [](MainMenuManager& m) {
             // Stored before the first menu call, as in the other seeded steps, so that a panel
             // reading the store while it opens already finds the value.
             KeyValueStore::Main().SetInt("WatchedAds2", 1);
             m.OpenClickPlay(); m.OpenQuickPlay(); m.OnSelectTeams(); m.OnSelectSquad(); m.OnSelectOvers();
         }},
        {"challenges", [](MainMenuManager& m) {
             KeyValueStore::Main().SetInt("challengesCompleted", 3);
             m.OpenClickPlay(); m.OpenChallenges(); m.OnSelectTeams(); m.OnSelectSquad();
         }},
        {"training", [](MainMenuManager& m) { m.OpenClickPlay(); m.OpenTrainings(); m.OnSelectTeams(); }},
        {"tournaments", [](MainMenuManager& m) { m.OpenClickPlay(); m.OpenAllTournamentScreen(); }},
        {"tournament", [](MainMenuManager& m) { m.OpenClickPlay(); m.OpenAllTournamentScreen(); m.OpenTournament(); }},
        {"groups", [](MainMenuManager& m) {
             TwoGroupRoundsPlayed();
             m.OpenClickPlay(); m.OpenTournament();
         }},
        {"fixtures", [](MainMenuManager& m) {
             TwoGroupRoundsPlayed();
             m.OpenClickPlay(); m.OpenTournament();
             // This list is reached by clicking its button. If the button isn't found, the step
             // ends without an error and the picture shows the screen OpenTournament left.
             if (auto* g = GameObject::Find("GroupMatchesBtn")) g->GetComponent<Button>()->Click();
         }},
        {"broke", [](MainMenuManager& m) {
             KeyValueStore::Main().SetInt("Coins", 50);
             m.OpenClickPlay(); m.OpenQuickPlay();
         }},
        {"playoffs", [](MainMenuManager& m) {
             auto& s = KeyValueStore::Main();
             s.SetInt("TournamentTeam", 3);
             s.SetInt("squadSaved", 1);
             s.SetInt("NextPlayId", 5);
             // Three wins, in matches 0, 1 and 3; the loss in match 2 follows.
             for (int i : {0, 1, 3}) s.SetInt("TournamentResult_" + std::to_string(i), 1);
             s.SetInt("TournamentResult_2", 0);
             m.OpenClickPlay(); m.OpenTournament();
         }},
        {"champions", [](MainMenuManager& m) {
             auto& s = KeyValueStore::Main();
             s.SetInt("TournamentTeam", 3);
             s.SetInt("squadSaved", 1);
             // One match further than "playoffs": result 5 is stored as a win too, and the next
             // match moves from 5 to 6.
             s.SetInt("NextPlayId", 6);
             for (int i : {0, 1, 3, 5}) s.SetInt("TournamentResult_" + std::to_string(i), 1);
             s.SetInt("TournamentResult_2", 0);
             m.OpenClickPlay(); m.OpenTournament();
         }},
        {"stats", [](MainMenuManager& m) {
             auto& s = KeyValueStore::Main();
             s.SetInt("mWon", 2), s.SetInt("mLost", 1), s.SetInt("mFours", 14), s.SetInt("mSixes", 5);
             s.SetInt("mWickets", 9), s.SetInt("mTotalScore", 312), s.SetInt("mHighest", 88), s.SetInt("mBallsPlayed", 20);
             m.OpenPlayerStats();
         }},
        {"options", [](MainMenuManager& m) { m.OpenSettings(); }},
        {"shop", [](MainMenuManager& m) { m.OpenShop(); }},
        {"spin", [](MainMenuManager& m) { m.OpenSpinPanel(); }},
        {"daily", [](MainMenuManager& m) { m.OpenDailyRewards(); }},
        {"rate", [](MainMenuManager& m) { m.OpenRateUs(); }},
        {"moregames", [](MainMenuManager&) {
             if (auto* g = GameObject::Find("MoreGamesBtn")) g->GetComponent<Button>()->Click();
         }},
        {"askpractice", [](MainMenuManager& m) {
             // The panel is switched on directly, without going through a menu call.
             if (m._askForTrainings) m._askForTrainings->SetActive(true);
         }},
        {"housead", [](MainMenuManager& m) { m.OpenHouseAd(); }},
        {"loading", [](MainMenuManager& m) {
             // Half-way through a load, as the bar and the line show it.
             if (!m._loading) return;
             if (m._loading->LoadingPanel) m._loading->LoadingPanel->SetActive(true);
             // The bar's value goes through Loading::Shown, but the line below is a fixed string,
             // so changing 0.45f means changing that text as well.
             if (m._loading->sliderBar) m._loading->sliderBar->SetFillAmount(Loading::Shown(0.45f));
             if (m._loading->loadingText) m._loading->loadingText->SetText("Loading: 50.0%");
         }},
    };
    return panels;
}

} // namespace

// Names are checked here and not when the returned function runs, so a caller learns of an unknown
// one from the null result before anything is built.
std::function<void()> SceneShots::Builder(const std::string& scene, const std::string& panel) {
    if (scene == "splash") return SplashScene::Build;
    if (scene == "practice") return PracticeScene::Build;
    if (scene != "menu") {
        Log::Error("Screenshot: no scene '" + scene + "' (splash, menu, practice)");
        return nullptr;
    }
    // An empty panel name means "root", whose step does nothing and leaves the menu as built.
    const std::string name = panel.empty() ? "root" : panel;
    auto it = Panels().find(name);
    if (it == Panels().end()) {
        Log::Error("Screenshot: no menu panel '" + name + "'");
        return nullptr;
    }
    // The step is copied and captured by value, so the returned function carries all it needs and
    // can run after this call has ended.
    Step step = it->second;
    return [step] {
        // The store has to be swapped first: the reset, the menu build and the step's seeded
        // values then all work on memory instead of the player's saved progress.
        KeyValueStore::SetMain(KeyValueStore::InMemory());
        AppController::ResetToDefaults();
        MenuScene::Build();
        auto* driver = GameObject::Create("ShotDriver")->AddComponent<ShotDriver>();
        // The step waits for the driver's Start because it calls into a menu that must be awake.
        // Without a MainMenuManager it does nothing.
        driver->action = [step] {
            if (MainMenuManager::instance) step(*MainMenuManager::instance);
        };
    };
}

std::vector<std::string> SceneShots::PanelNames() {
    std::vector<std::string> names;
    // A std::map iterates in key order, so the names come out alphabetically, from "askpractice"
    // to "training", and not in the order written above.
    for (const auto& [name, step] : Panels()) names.push_back(name);
    return names;
}

#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/economy/BetManager.h"
#include "game/menus/Loading.h"

// The main menu: a stack of panels with a title line, the choice of mode and the start of a
// match or a practice run. Panels read AppController::mode when they are shown, so every
// operation writes the settings before it shows its panel.
class MainMenuManager : public engine::Component {
public:
    struct Settings {
        int trainingPlayedValue = 3;  // written to "trainingPlayed" whenever practice starts
        int beatYourBestOvers = 5;    // beat-your-best always plays this many overs...
        double beatYourBestPrize = 100;  // ...for this prize
        int backInterstitialOdds = 3; // one back press in this many shows an interstitial
        // Practice is suggested, once a run, to a player who has finished this many matches and
        // never started practice.
        int askForTrainingsAfterMatches = 1;
        // Our studio's page on the app store (the query key id).
        std::string developerPage = "store://developer";
        std::string developerId = "Korvalen+Studio";
    } settings;

    static inline engine::Ref<MainMenuManager> instance;

    // Panels on the stack.
    engine::Ref<engine::GameObject> _modeSelection, _teamSelection, _squadSelection, _oversSelection,
        _stadiumSelection, _trainingSelection, _challengesSelection, _tournament, _AllTournament, _spinPanel, _shopBox;
    // Overlays outside the stack.
    engine::Ref<engine::GameObject> _dailyRewards, _playerStats, _settingsBox, _rateUsDialogue, _askForTrainings;
    // The house-ad panel (one of our games), opened on the menu after a match when no rating is asked.
    engine::Ref<engine::GameObject> _houseAdPanel;
    engine::Ref<engine::GameObject> _backbtn, _SquadNxtBtn, _TournamnetSquadNxtBtn;
    // Shown when the coin store refused the stake: the match does not start without it.
    engine::Ref<engine::GameObject> _notEnoughCoins;
    // Shown at once when quick play is chosen with less than the smallest stake: says why and
    // where coins are earned. `_brokeText` carries the figures.
    engine::Ref<engine::GameObject> _brokeBox;
    engine::Ref<engine::Text> _brokeText;
    engine::Ref<BetManager> _stake;  // the quick match's stake selector
    engine::Ref<engine::Text> TitleText, _beatYorBestText;
    engine::Ref<Loading> _loading;

    std::vector<engine::Ref<engine::GameObject>> _recentPanels;  // [0] is on top
    std::vector<std::string> _titles;                           // one longer: ends with the root

    static constexpr const char* kRootTitle = "Korvalen";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OpenClickPlay();
    void OpenQuickPlay();
    void OpenTournament();
    void OpenAllTournamentScreen();
    void OpenBeatYourBest();
    void OpenTrainings();
    void OpenChallenges();
    void OnSelectTeams();
    void OnSelectSquad();
    void OnSelectOvers();
    void OpenShop();
    void OpenSpinPanel();
    void OnBack();
    void StartGame();
    void StartBattingTraining();
    void StartBowlingTraining();
    void OpenDailyRewards();
    void OpenPlayerStats();
    void OpenSettings();
    void OpenRateUs();
    void OpenHouseAd();
    void PlayTweenAnim();
    void MoreGames();
    void OpenGame1();
    void OpenGame2();
    void OpenGame3();
    void OpenGame4();
    // Hides the practice prompt and plays the entrance it held back.
    void CloseAskForTrainings();

    // Panels are siblings drawn in order: one shown over the others must be drawn last. Moves a
    // hidden panel to the end of its parent's children.
    static void BringToFront(engine::GameObject& panel);

    // Times the entrance animations were replayed (tests).
    int tweenReplays = 0;

private:
    void Push(engine::GameObject* panel, const std::string& title, const std::string& stackEntry);
    void Push(engine::GameObject* panel, const std::string& title) { Push(panel, title, title); }
    void StartTraining(int type);
    // Whether the practice prompt is due at this menu start.
    bool AskForTrainingsDue() const;
    void OpenOtherGame(int index);
    void ShowTitle(const std::string& t);
};

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/events/MatchState.h"

namespace engine {
class BoxCollider;
class CanvasGroup;
class GameObject;
class Image;
class Material;
class MeshRenderer;
struct PhysicMaterial;
class Text;
}  // namespace engine
class BattingScorecard;
class BowlingScoreCard;
class ScorecardReview;
class ShowSquad;
class ScoreCardManager;
class Team;
class BowlingUiManager;
class UVAnimation;
class ShowPlayer;

// The match flow of the match scene: stadium and pitch, the pre-match summary, the toss or the
// direct choice, the intro, each innings, the innings summary, the result and its margin, the
// prize, the player's records and the tournament and challenge progress, the winners' show and
// the end box, and the pause, home, restart, next-challenge and continue controls.
//
// The flow keeps the match's state (MatchState), which the scoring engine, the scorecards and the
// participants read; the scorecards end an innings through OnEndInnings(), which the flow hears.
class MatchManager : public engine::Component, public MatchState {
public:
    static inline engine::Ref<MatchManager> instance;

    // The outcome of a match once it is decided.
    struct Result {
        bool decided = false;
        bool tie = false;
        bool playerWon = false;
        Team* winner = nullptr;   // null for a tie
        std::string margin;       // "10 Runs", "7 Wickets", "Match Tied"
    };

    // Waits and texts of the flow, gathered for tuning.
    struct Settings {
        float stadiumDelay = 2;       // real seconds before the stadium and pitch are set
        float tossPanelDelay = 2;     // the call buttons appear this long after the toss starts
        float tossDrawDelay = 1;      // real seconds from the call to the drawn face
        float introFirstWait = 1, introBoxWait = 1, introHold = 3.5f;
        float introBoxMax = 9;        // the intro box skips itself after this long
        float teamShowMax = 18;       // and the team show after this long
    };
    Settings settings;

    // ---- what the scene gives the flow ---------------------------------------------------------
    Team* _team1 = nullptr;
    Team* _team2 = nullptr;
    bool batFirst = true;
    int32_t TotalOvers = 1;
    double MatchPrize = 0;
    Team* _winTeam = nullptr;
    bool skippedIntroBox = false;
    bool skippedTeamIntroShow = false;
    int32_t _tossSide = 0;
    Result result;

    // Interface groups and labels.
    engine::CanvasGroup* _battingUI = nullptr;
    engine::CanvasGroup* _bowlingUI = nullptr;
    engine::CanvasGroup* _scoreUI = nullptr;
    BowlingUiManager* _bowlingUiManager = nullptr;
    std::vector<engine::Text*> _modeNameTexts;
    engine::Text* _teamName1Text = nullptr;
    engine::Text* _teamName2Text = nullptr;
    engine::Text* _totalOversText = nullptr;
    engine::GameObject* ChallengBox = nullptr;
    engine::Text* ChallengeText = nullptr;
    engine::GameObject* _beatYourBestGameScreen = nullptr;
    engine::Text* _beatYourBestTargetText = nullptr;  // the score to beat, over play
    // Pre-match, toss and intro.
    engine::GameObject* _StartMatchSummaryBox = nullptr;
    ShowSquad* squad1 = nullptr;  // the two team sheets of the pre-match summary
    ShowSquad* squad2 = nullptr;
    engine::GameObject* _TossBox = nullptr;
    engine::GameObject* _tossbox2 = nullptr;
    engine::GameObject* _batBtn = nullptr;
    engine::GameObject* _bowlBtn = nullptr;
    engine::GameObject* _tossINtro = nullptr;
    engine::Text* _tossWinText = nullptr;
    engine::Text* _tosschooseText = nullptr;
    // The two captains at the toss, the player's first; they react to the result.
    ShowPlayer* _TossCaptain1 = nullptr;
    ShowPlayer* _TossCaptain2 = nullptr;
    engine::GameObject* _MatchIntroBox = nullptr;
    // The intro box's line-up: each team with its flag, and the overs.
    engine::Text* _introTeam1Text = nullptr;
    engine::Text* _introTeam2Text = nullptr;
    engine::Text* _introOversText = nullptr;
    engine::Image* _introFlag1 = nullptr;
    engine::Image* _introFlag2 = nullptr;
    // The toss winner's flag on both sides of the toss result's title.
    engine::Image* _tossWinFlag1 = nullptr;
    engine::Image* _tossWinFlag2 = nullptr;
    engine::GameObject* _introSkipBtn = nullptr;
    engine::GameObject* TeamShowSkipBtn = nullptr;
    engine::GameObject* Intros = nullptr;
    // Players on the field.
    std::vector<engine::GameObject*> _BattingTeam;
    std::vector<engine::GameObject*> _BowlingTeam;
    std::vector<engine::GameObject*> _umpires;
    // Scoring.
    ScoreCardManager* _scManager = nullptr;
    BattingScorecard* _battingScoreCard1 = nullptr;
    BattingScorecard* _battingScoreCard2 = nullptr;
    BowlingScoreCard* _bowlingScoreCard1 = nullptr;
    BowlingScoreCard* _bowlingScoreCard2 = nullptr;
    // Stadium.
    std::vector<engine::GameObject*> _stadium;
    std::vector<std::shared_ptr<engine::Material>> _pitchMat;
    std::vector<std::shared_ptr<engine::Material>> _groundMat;
    engine::MeshRenderer* _pitch = nullptr;
    engine::MeshRenderer* _ground = nullptr;
    std::vector<std::shared_ptr<engine::PhysicMaterial>> _pitchPhysicsMat;
    engine::BoxCollider* PitchBoxCol = nullptr;
    // The crowd animations of every stadium, stilled at the end of the match and on leaving.
    std::vector<engine::Ref<UVAnimation>> _AllStadiumsANimCrowd;
    // Innings summary and match end.
    engine::GameObject* InningSummaryBox = nullptr;
    engine::Text* _summaryTargetText = nullptr;
    engine::Text* _summaryOversText = nullptr;
    engine::Text* _summaryScoreText = nullptr;  // the first innings' total, by its side
    engine::GameObject* MatchEndBox = nullptr;
    // The end box's SCORECARD and the cards it leads to.
    engine::GameObject* _scorecardBtn = nullptr;
    ScorecardReview* _scorecardReview = nullptr;
    engine::Text* _winScoreText = nullptr;
    engine::Text* _winTeamName = nullptr;
    engine::Text* _matchPrizeText = nullptr;
    engine::Text* _endScoresText = nullptr;  // both innings' totals under the result
    std::vector<engine::GameObject*> Reward2xBtns;
    engine::GameObject* _restartBtn = nullptr;
    engine::GameObject* _HomeBtn = nullptr;
    engine::GameObject* _ContinueBtn = nullptr;
    engine::GameObject* _NextBtn = nullptr;
    engine::GameObject* _BeatyourBestEndScreen = nullptr;
    engine::Text* _BeatyourBestHighest = nullptr;
    engine::Text* _BeatyourBestScore = nullptr;
    engine::GameObject* challengeWinBox = nullptr;
    engine::GameObject* challengeLoseBox = nullptr;
    engine::GameObject* _pauseBox = nullptr;
    engine::GameObject* _pauseBtn = nullptr;  // on screen while an innings is being played
    engine::GameObject* _winnersShow = nullptr;
    engine::Text* _messageText = nullptr;   // a line for refusals (a restart without the stake)

    // Services outside the match, set by the scene (tests put their own).
    std::function<void(double)> payPrize;                 // pays a won prize and saves
    std::function<void(double, int)> multiplyPrize;       // the prize paid becomes `factor` prizes
    std::function<bool(double)> takeStake;                // false when the balance does not cover it
    std::function<void(int)> loadScene;                   // leaves for a build index
    std::function<void()> showInterstitial;
    std::function<bool()> showPromotion;                  // false when there is no promotion panel
    std::function<void(bool)> setBattingAi;               // the computer bats (true) or the player
    std::function<void(bool)> setBowlingAi;               // the computer bowls (true) or the player
    // The doubled and tripled prize offers: a rewarded ad whose payout calls Reward2x or Reward3x.
    std::function<void(int factor)> offerMultiplier;
    // Seconds the winners' show lasts before the end box, unless the show says when it is over.
    float winnersShowSeconds = 4;
    std::function<bool()> winnersShowOver;  // set: the end box waits for it instead

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    engine::Routine SetStadiumAndPitchType();
    // Every stadium's crowd stops moving (at the end of the match and when leaving the scene).
    void StopCrowdAnimations();
    void StartMatch();
    void StartToss();
    // The position of the team's first flagged captain among its first eleven, else 0.
    static int32_t TossCaptainOf(const Team* team);
    void TurnOnTossUi();
    void ChoseSide(int _side);
    engine::Routine Tossing();
    void ChooseBatting();
    void ChooseBowling();
    engine::Routine ShowIntro();
    // Fills the intro box: both teams with their flags, and the overs.
    void ShowLineUp();
    void SkipIntro();
    void SkipBatsManShow();
    void StartInning(int i);
    void OnNewOver();
    void EndInning();
    void ShowSummary();
    void StartSecondInnings();
    void EndMatch();
    engine::Routine WaitForEndBox();
    void Reward2x();
    void Reward3x();
    // The won prize becomes `factor` prizes, once per match.
    void MultiplyWonPrize(int factor);
    // Opens the pause box over play (once: pausing a paused match does nothing).
    void PauseGame();
    void Resume();
    bool Paused() const;
    // An innings is being played and no box of the flow is up.
    bool CanPause() const;
    void Home();
    void Restart();
    void NextChallange();
    void ContinueTournament();
    void TurnOnUiAlphaColor();
    void TurnOfUi();

    // The result of a two-innings match from the chasing total, its wickets and the target.
    static Result DecideTwoInnings(int chasingTotal, int chasingWickets, int target, Team* first, Team* second);

private:
    void SetModeLabels();
    // "Solvane Comets 23/2": a side and the total its card holds.
    static std::string InningsLine(const Team* team, const BattingScorecard* card);
    void WriteEndOfMatchProgress(bool playerWon);
    void ShowEndControls(bool playerWon);
    void Say(void (*line)());
    engine::EventToken inningFinished_, newOver_;
    bool winnersDone_ = false;
    bool playOn_ = false;  // an innings is under way
    bool tossCalled_ = false;
    bool prizeMultiplied_ = false;
};

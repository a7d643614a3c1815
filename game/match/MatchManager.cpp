/*
 * Carries a match from the summary box through toss, intro, innings and end screen, then pays the
 * prize and saves the result. Outside calls and two events move it between stages, and coroutines
 * fill the waits: StartMatch leads to the toss or straight to a batting or bowling choice, then
 * ShowIntro, StartInning, EndInning and EndMatch. The choice fixes _team1 as the side that bats
 * first, and the cards, the target and the result all rely on that order. Quick play and
 * tournament matches have two innings, while beat-your-best and challenges end after one. playOn_
 * and the named holds on GameClock decide when pausing is possible and when the controls may come
 * back.
 */
#include "game/match/MatchManager.h"

#include "game/presentation/ShowSquad.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "game/commentary/Commentator.h"
#include "game/scoring/GameClock.h"
#include "game/data/AppController.h"
#include "game/data/Challenges.h"
#include "engine/anim/Animator.h"
#include "game/data/PlayerStats.h"
#include "game/data/Team.h"
#include "game/figures/ShowPlayer.h"
#include "game/data/Teams.h"
#include "game/match/TossManager.h"
#include "game/presentation/LoadIntroPlayers.h"
#include "game/scoring/BattingScorecard.h"
#include "game/figures/CharacterStats.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/scoring/ScoringUi.h"
#include "game/scoring/TournamentScores.h"
#include "game/stadium/UVAnimation.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/scoring/ScoreCardManager.h"

namespace {

// Names the pause's own hold on GameClock, so that it can be told apart from the hold of a
// scorecard panel.
const char* kPauseOwner = "pause box";

using scoring_ui::SetText;
void Show(engine::GameObject* g, bool on) { scoring_ui::SetShown(g, on); }
// A group's transparency and interactivity; whether it catches input stays as it is.
void SetGroup(engine::CanvasGroup* g, float alpha, bool interactable) {
    // The group's current blocksRaycasts is passed back in, which leaves it unchanged; with no
    // group there is nothing to read and true just fills the argument.
    scoring_ui::SetGroup(g, alpha, interactable, g ? g->blocksRaycasts : true);
}
Team* TeamAt(int id) { return Teams::instance ? Teams::instance->TeamAt(id) : nullptr; }
engine::KeyValueStore& Store() { return engine::KeyValueStore::Main(); }

}  // namespace

void MatchManager::Awake() { instance = this; }

void MatchManager::OnEnable() {
    // Both handles are kept because OnDisable needs them to take off these same listeners.
    inningFinished_ = OnInningFinished.Add(this, [this] { EndInning(); });
    newOver_ = BowlingScoreCard::OnNewOverEvent.Add(this, [this] { OnNewOver(); });
}

// Only clears the flag on each crowd that still exists; entries whose reference has gone are
// skipped. Runs when the match ends, when leaving for home and when this component is disabled.
void MatchManager::StopCrowdAnimations() {
    for (auto& crowd : _AllStadiumsANimCrowd)
        if (UVAnimation* c = crowd.Get()) c->animateCrowd = false;
}

void MatchManager::OnDisable() {
    StopCrowdAnimations();
    OnInningFinished.Remove(inningFinished_);
    BowlingScoreCard::OnNewOverEvent.Remove(newOver_);
}

// Calls the given function at once and without a check, so the pointer must not be null.
void MatchManager::Say(void (*line)()) { line(); }

// Picks one label for the mode and writes it to every mode text at the end. Beat-your-best and
// challenges also open a box of their own with the goal in it. An unknown mode returns early and
// leaves the texts as they were.
void MatchManager::SetModeLabels() {
    std::string label;
    switch (AppController::mode) {
        case AppController::kQuickPlay: label = "QUICK PLAY"; break;
        case AppController::kTournament:
            label = AppController::_tournamentmatchID == AppController::kSemiFinal ? "Semi Final"
                    : AppController::_tournamentmatchID == AppController::kFinal   ? "GRAND FINAL"
                                                                                    : "GROUP STAGE";
            break;
        case AppController::kBeatYourBest:
            label = "BEAT YOUR BEST";
            Show(_beatYourBestGameScreen, true);
            // A stored best of zero counts as no record yet, so the player is asked to set one
            // instead of beating 0.
            if (const int best = Store().GetInt("ScoreToBeat", 0); best > 0)
                SetText(_beatYourBestTargetText, fmt::format("SCORE TO BEAT: {} IN {} OVERS", best, AppController::overs));
            else
                SetText(_beatYourBestTargetText, fmt::format("SET YOUR BEST IN {} OVERS", AppController::overs));
            break;
        case AppController::kChallenge: {
            // The challenge index counts from zero, so index 0 reads "CHALLENGE 1".
            label = "CHALLENGE " + std::to_string(AppController::challenge + 1);
            Show(ChallengBox, true);
            // These stay null for a type the switch does not list, and the text is then left
            // alone. For ScoreRuns with target 30 and 2 overs the pieces join to "Score 30 Runs in
            // 2 overs".
            const char* pre = nullptr;
            const char* mid = nullptr;
            switch (AppController::_thisChallenge) {
                case challengeType::ScoreRuns: pre = "Score "; mid = " Runs in "; break;
                case challengeType::HitBoundaries: pre = "Hit "; mid = " Boundaries in "; break;
                case challengeType::HitSixes: pre = "Hit "; mid = " Sixes in "; break;
                case challengeType::HitFours: pre = "Hit "; mid = " Fours in "; break;
                case challengeType::TakeWickets: pre = "Take "; mid = " Wickets in "; break;
                case challengeType::RestrictRuns: pre = "Restrict Opponents Within "; mid = " Runs in "; break;
            }
            if (pre)
                SetText(ChallengeText, pre + std::to_string(AppController::challengeTarget) + mid +
                                           std::to_string(AppController::overs) + " overs");
            break;
        }
        default: return;
    }
    for (auto* t : _modeNameTexts) SetText(t, label);
}

// Prepares the match and stops at the summary box; nothing moves on until StartMatch is called.
// The stadium routine runs alongside and finishes in its own time.
void MatchManager::Start() {
    InningCompleted = false;
    _1stTeamBat = false;
    GameClock::Reset();
    SetModeLabels();
    StartRoutine(SetStadiumAndPitchType());
    _inning = 1;
    _bMatchEnd = false;
    MatchPrize = AppController::matchPrize;
    // Until a side is chosen, _team1 is the player's team and _team2 the opponent's. The toss
    // depends on this; ChooseBowling later swaps them.
    _team1 = TeamAt(AppController::T1);
    _team2 = TeamAt(AppController::T2);
    TotalOvers = AppController::overs;
    if (_team1) SetText(_teamName1Text, _team1->_teamName);
    if (_team2) SetText(_teamName2Text, _team2->_teamName);
    SetText(_totalOversText, std::to_string(TotalOvers) + " OVERS");
    if (squad1) squad1->ApplyTeam(AppController::T1);
    if (squad2) squad2->ApplyTeam(AppController::T2);
    Show(_StartMatchSummaryBox, true);
}

// Waits in real time, then shows the chosen stadium and dresses the pitch and the ground. An index
// out of range is logged and falls back to entry 0, so a bad setting still gives a playable field.
engine::Routine MatchManager::SetStadiumAndPitchType() {
    co_await engine::WaitForSecondsRealtime(settings.stadiumDelay);
    const int stadium = AppController::stadium, pitch = AppController::pitch;
    if (stadium >= 0 && stadium < int(_stadium.size())) {
        // Walks the whole list so that the other stadiums are hidden as well as the chosen one
        // shown.
        for (size_t k = 0; k < _stadium.size(); ++k) Show(_stadium[k], int(k) == stadium);
    } else if (!_stadium.empty()) {
        engine::Log::Error(fmt::format("stadium {} does not exist (0..{}); showing stadium 0", stadium, _stadium.size() - 1));
        for (size_t k = 0; k < _stadium.size(); ++k) Show(_stadium[k], k == 0);
    }
    const bool pitchOk = pitch >= 0 && pitch < int(_pitchMat.size());
    if (!pitchOk && !_pitchMat.empty())
        engine::Log::Error(fmt::format("pitch {} does not exist (0..{}); using pitch 0", pitch, _pitchMat.size() - 1));
    // One index picks both the look and the physics of the pitch, so the two lists must be in the
    // same order. Each is checked against its own length below, so a shorter physics list leaves
    // the collider's material as it was.
    const size_t p = pitchOk ? size_t(pitch) : 0;
    if (_pitch && p < _pitchMat.size()) _pitch->SetSharedMaterial(_pitchMat[p]);
    if (PitchBoxCol && p < _pitchPhysicsMat.size()) PitchBoxCol->material = _pitchPhysicsMat[p];
    if (_groundMat.empty()) {
        engine::Log::Error("no outfield looks to choose from; the ground keeps its look");
    } else if (_ground) {
        // Drawn from a generator of its own: a look must not move the game's random stream, so a
        // seeded match plays the same deliveries whatever the stadium is dressed in.
        engine::ArtRandom looks(uint32_t(engine::Random::CurrentSeed()) ^ 0x5ad1u);
        // The remainder keeps the index inside the list, which the branch above has shown not to
        // be empty: a drawn value of 10 with 3 looks gives index 1. The same seed gives the same
        // look.
        _ground->SetSharedMaterial(_groundMat[size_t((looks.Next() >> 16) % uint32_t(_groundMat.size()))]);
    }
}

// Only modes with two innings have a toss. In the others the mode decides: the player bowls in the
// take-wickets and restrict-runs challenges and bats in the rest.
void MatchManager::StartMatch() {
    Show(_StartMatchSummaryBox, false);
    if (AppController::mode == AppController::kBeatYourBest) {
        ChooseBatting();
    } else if (AppController::mode == AppController::kChallenge) {
        const auto c = AppController::_thisChallenge;
        if (c == challengeType::TakeWickets || c == challengeType::RestrictRuns) ChooseBowling();
        else ChooseBatting();
    } else {
        StartToss();
    }
}

// Sets the captains up at once but brings the call buttons only after tossPanelDelay, through
// Invoke.
void MatchManager::StartToss() {
    if (Commentator::_instance) Commentator::_instance->TossStart();
    Invoke([this] { TurnOnTossUi(); }, settings.tossPanelDelay, "TurnOnTossUi");
    Show(_tossINtro, true);
    // The captains meet at the middle: the player's one standing, the computer's cheering.
    struct Side {
        ShowPlayer* captain;
        int team;
        const Team* players;
        int pose;
    };
    for (const Side& side : {Side{_TossCaptain1, AppController::T1, _team1, 0}, Side{_TossCaptain2, AppController::T2, _team2, 4}}) {
        if (!side.captain) continue;
        side.captain->_t1ID = side.team;
        side.captain->_playerID = TossCaptainOf(side.players);
        side.captain->_type = ShowPlayer::playerType::bowler;
        side.captain->_animationID = side.pose;
        side.captain->UpdateCaptain();
    }
}

// Returns the index of the first player marked captain among the first eleven. No team, no captain
// or a captain further down gives 0: in a squad of 15 with the captain at index 12, the search
// stops at 10 and returns 0.
int32_t MatchManager::TossCaptainOf(const Team* team) {
    if (!team) return 0;
    const int n = std::min<int>(11, static_cast<int>(team->_players.size()));
    for (int i = 0; i < n; ++i)
        if (team->_players[static_cast<size_t>(i)] && team->_players[static_cast<size_t>(i)]->isCaptain) return i;
    return 0;
}

void MatchManager::TurnOnTossUi() { Show(_TossBox, true); }

// Takes the player's call, 0 for heads and anything else for tails in the commentary, then sends
// the coin up and leaves the outcome to Tossing.
void MatchManager::ChoseSide(int _side) {
    // One call per toss: the call buttons go once pressed, and a second press while the coin is
    // up changes nothing.
    if (tossCalled_) return;
    tossCalled_ = true;
    Show(_TossBox, false);
    if (Commentator::_instance) {
        if (_side == 0) Commentator::_instance->HeadsCall();
        else Commentator::_instance->TailsCall();
    }
    _tossSide = _side;
    if (TossManager::instance) TossManager::instance->TosstheCoin();
    StartRoutine(Tossing());
}

// Draws the result after a delay, waits for the coin to land, then shows who won. Both choice
// buttons are hidden first so that neither can be pressed before the outcome is known.
engine::Routine MatchManager::Tossing() {
    Show(_batBtn, false);
    Show(_bowlBtn, false);
    SetText(_tossWinText, "");
    SetText(_tosschooseText, "");
    co_await engine::WaitForSecondsRealtime(settings.tossDrawDelay);
    // Gives 0 for heads or 1 for tails, the same coding as _tossSide, so equal values mean the
    // player called it right. A call of 1 against a draw of 0 loses.
    const int x = engine::Random::Range(0, 2);
    TossManager::Heads = x == 0;
    if (Commentator::_instance) {
        if (x == 0) Commentator::_instance->GotHeads();
        else Commentator::_instance->GotTails();
    }
    // The coin may already be down: it shows the face drawn now, whenever it landed.
    if (TossManager::instance) TossManager::instance->ShowDrawnFace();
    while (!TossManager::isGrounded) co_await engine::NextFrame();
    Show(_tossbox2, true);
    // The call is settled and its box is hidden by now, so the guard in ChoseSide can be opened
    // for another toss.
    tossCalled_ = false;
    auto react = [](ShowPlayer* captain, const char* trigger) {
        engine::Animator* a = captain ? captain->_anim.Get() : nullptr;
        if (a) a->SetTrigger(trigger);
    };
    // No side has been chosen yet, so _team1 is still the player's team here.
    if (const Team* winner = _tossSide == x ? _team1 : _team2)
        for (engine::Image* flag : {_tossWinFlag1, _tossWinFlag2})
            if (flag) flag->sprite = winner->_flag;
    if (_tossSide == x) {
        react(_TossCaptain1, "Celebrate");
        react(_TossCaptain2, "Disapoint");
        SetText(_tossWinText, "You Have Won The Toss");
        Show(_batBtn, true);
        Show(_bowlBtn, true);
        SetText(_tosschooseText, "Choose Batting or Bowling");
    } else {
        react(_TossCaptain2, "Celebrate");
        react(_TossCaptain1, "Disapoint");
        SetText(_tossWinText, "You Have Lost The Toss");
        // The computer's choice is a second even draw. Only the button that fits it is shown, so
        // the player still presses to go on: a 1 means the opponents bowl and leaves the bat
        // button.
        if (engine::Random::Range(0, 2) == 1) {
            Show(_batBtn, true);
            SetText(_tosschooseText, "Opponents have chosen to Ball first");
        } else {
            Show(_bowlBtn, true);
            SetText(_tosschooseText, "Opponents have chosen to Bat first");
        }
    }
}

// Puts the player's team in _team1, the side that bats first, and starts the intro. The modes
// without a toss skip the commentary line, as there was no choice to announce.
void MatchManager::ChooseBatting() {
    const int m = AppController::mode;
    if (m != AppController::kBeatYourBest && m != AppController::kChallenge && Commentator::_instance)
        Commentator::_instance->BatFirst();
    _team1 = TeamAt(AppController::T1);
    _team2 = TeamAt(AppController::T2);
    batFirst = true;
    StartRoutine(ShowIntro());
}

// The mirror of ChooseBatting: the opponent becomes _team1 and the player's team _team2. Both
// methods look the teams up again from their ids instead of swapping the pointers, so calling one
// twice does not turn the order round.
void MatchManager::ChooseBowling() {
    const int m = AppController::mode;
    if (m != AppController::kBeatYourBest && m != AppController::kChallenge && Commentator::_instance)
        Commentator::_instance->BallFirst();
    _team1 = TeamAt(AppController::T2);
    _team2 = TeamAt(AppController::T1);
    batFirst = false;
    StartRoutine(ShowIntro());
}

// Plays the line-up box and then the team show, puts everyone on the field and starts the first
// innings. Each part ends on its skip flag or its time limit, whichever comes first.
engine::Routine MatchManager::ShowIntro() {
    // The toss is over (or there was none): its volume and the coin leave the field rather than
    // lie on the pitch through the match.
    if (TossManager* toss = TossManager::instance.Get()) toss->gameObject()->SetActive(false);
    Show(_TossBox, false);
    Show(_tossbox2, false);
    Show(_tossINtro, false);
    GameClock::Reset();
    Show(Intros, true);
    co_await engine::WaitForSeconds(settings.introFirstWait);
    ShowLineUp();
    Show(_MatchIntroBox, true);
    co_await engine::WaitForSeconds(settings.introBoxWait);
    co_await engine::WaitForSeconds(settings.introHold);
    // The skip button comes only after the three waits above, so introBoxMax counts from here and
    // not from when the box opened.
    Show(_introSkipBtn, true);
    float counter = 0;
    while (!skippedIntroBox && counter <= settings.introBoxMax) {
        counter += engine::Time::deltaTime;
        co_await engine::EndOfFrame();
    }
    Show(_MatchIntroBox, false);
    Show(_introSkipBtn, false);
    // The same counter times the team show, so it has to start from zero again.
    counter = 0;
    if (LoadIntroPlayers* intro = Intros ? Intros->GetComponent<LoadIntroPlayers>() : nullptr) intro->TeamIntroShow();
    while (!skippedTeamIntroShow && counter <= settings.teamShowMax) {
        // Shown from inside the loop, so the button does not appear at all if the show was already
        // skipped.
        Show(TeamShowSkipBtn, true);
        counter += engine::Time::deltaTime;
        co_await engine::EndOfFrame();
    }
    Show(TeamShowSkipBtn, false);
    Show(Intros, false);
    if (Commentator::_instance) Commentator::_instance->SayStartingLines();
    // The score bar comes with play; the controls come with each innings (StartInning).
    if (_scoreUI) {
        _scoreUI->gameObject()->SetActive(true);
        // Only the transparency changes; the bar keeps whatever interactivity it had.
        SetGroup(_scoreUI, 1, _scoreUI->interactable);
    }
    for (auto* g : _BattingTeam) Show(g, true);
    for (auto* g : _BowlingTeam) Show(g, true);
    for (auto* g : _umpires) Show(g, true);
    // The cards cross over: batting card 1 and bowling card 1 both belong to the first innings, so
    // the first takes _team1 and the second _team2, which bowls to it.
    if (_battingScoreCard1 && _team1) _battingScoreCard1->ApplyTeam(_team1->TeamID);
    if (_battingScoreCard2 && _team2) _battingScoreCard2->ApplyTeam(_team2->TeamID);
    if (_bowlingScoreCard1 && _team2) _bowlingScoreCard1->ApplyTeam(_team2->TeamID);
    if (_bowlingScoreCard2 && _team1) _bowlingScoreCard2->ApplyTeam(_team1->TeamID);
    // Has to come last: StartInning sends the openers and the first bowler from the cards, which
    // got their teams just above.
    StartInning(1);
}

// Fills the intro box with the side batting first in slot 1. A missing team leaves its slot as it
// was.
void MatchManager::ShowLineUp() {
    auto side = [](engine::Text* name, engine::Image* flag, const Team* t) {
        if (!t) return;
        SetText(name, t->_teamName);
        if (flag) flag->sprite = t->_flag;
    };
    side(_introTeam1Text, _introFlag1, _team1);
    side(_introTeam2Text, _introFlag2, _team2);
    // Singular for a one-over match: 1 gives "1 OVER A SIDE", 5 gives "5 OVERS A SIDE".
    SetText(_introOversText, std::to_string(TotalOvers) + (TotalOvers == 1 ? " OVER" : " OVERS") + " A SIDE");
}

// Builds the team name followed by runs and wickets, such as 120/4. Without a team or a card it is
// empty, so callers can join it without checking.
std::string MatchManager::InningsLine(const Team* team, const BattingScorecard* card) {
    if (!team || !card) return "";
    return fmt::format("{}  {}/{}", team->_teamName, card->_tscore, card->_wickets);
}

// Only raises the flag; the loop in ShowIntro sees it on its next turn and closes the box itself.
void MatchManager::SkipIntro() {
    skippedIntroBox = true;
    Show(_introSkipBtn, false);
}

// Ends the team show in the same way. The flag is a separate one, so skipping the line-up box does
// not skip the team show too.
void MatchManager::SkipBatsManShow() {
    skippedTeamIntroShow = true;
    Show(TeamShowSkipBtn, false);
}

// Sets up innings i: 1 puts _team1 in to bat, any other value _team2. It decides which side the
// computer plays, hands out the controls, dresses both sides and sends in the first players.
void MatchManager::StartInning(int i) {
    FirstOver = 0;
    Team* batting = i == 1 ? _team1 : _team2;
    const bool playerBats = batting && AppController::IsPlayersTeam(batting->TeamID);
    // Set afresh for each innings: it tells whether the player's team is batting now, not who
    // batted first. batFirst holds that.
    _1stTeamBat = playerBats;
    if (setBattingAi) setBattingAi(!playerBats);
    // Exactly one of the two roles goes to the computer, as this gets the opposite of the batting
    // value. The flag on the bowling UI manager is written directly only when no callback is set.
    if (setBowlingAi) setBowlingAi(playerBats);
    else if (_bowlingUiManager) _bowlingUiManager->BowlingAi = playerBats;
    if (_scManager) _scManager->_team = batting;
    // Each side's controls only in its own innings: the batting controls while the player bats,
    // the bowling controls while he bowls.
    if (_battingUI) _battingUI->gameObject()->SetActive(playerBats);
    if (_bowlingUI) _bowlingUI->gameObject()->SetActive(!playerBats);
    // From here until EndInning clears it, pausing is allowed and Resume brings the pause button
    // back.
    playOn_ = true;
    Show(_pauseBtn, true);
    // Everyone on the field wears his side's kit: each character takes the side's first player
    // for its look; the batsmen and the bowler then take their own players from the cards.
    Team* fielding = i == 1 ? _team2 : _team1;
    auto dress = [](const std::vector<engine::GameObject*>& side, Team* team) {
        if (!team || team->_players.empty() || !team->_players[0]) return;
        for (engine::GameObject* g : side)
            if (auto* look = g ? g->GetComponent<CharacterStats>() : nullptr) {
                look->_playerStats = team->_players[0];
                look->ApplyPhyisque();
            }
    };
    dress(_BattingTeam, batting);
    dress(_BowlingTeam, fielding);
    BattingScorecard* bat = i == 1 ? _battingScoreCard1 : _battingScoreCard2;
    BowlingScoreCard* bowl = i == 1 ? _bowlingScoreCard1 : _bowlingScoreCard2;
    // Comes after the dressing, so that the looks of the batsmen and the bowler replace the side's
    // common look and not the other way round.
    if (bat) bat->SendOpeners();
    if (bowl) bowl->SendFirstBowler();
    if (_scManager) {
        _scManager->tOvers = TotalOvers;
        // In the second innings the target and the chasing flag are already set by EndInning when
        // this reset runs.
        _scManager->ResetInnings();
    }
}

// Opens the batting card of the innings in play, chosen by _inning, which EndInning moves on.
void MatchManager::OnNewOver() {
    BattingScorecard* card = _inning == 1 ? _battingScoreCard1 : _battingScoreCard2;
    if (card) card->ShowPanel();
}

// Closes an innings and picks what follows. One-innings modes go straight to EndMatch; otherwise
// _inning goes from 1 to 2 for the break, or from 2 to 3 for the end of the match.
void MatchManager::EndInning() {
    InningCompleted = true;
    playOn_ = false;
    Show(_pauseBtn, false);
    if (AppController::mode == AppController::kBeatYourBest || AppController::mode == AppController::kChallenge) {
        EndMatch();
        return;
    }
    ++_inning;
    // The prompt to choose the next bowler belongs to the innings just ended.
    for (BowlingScoreCard* card : {_bowlingScoreCard1, _bowlingScoreCard2})
        if (card) card->RefreshBowlerChoice();
    if (_inning == 2) {
        if (_scManager && _battingScoreCard1) {
            // One more than the first side made: 150 runs set a target of 151. It must be set
            // before ShowSummary, which prints it.
            _scManager->_targetScore = _battingScoreCard1->_tscore + 1;
            _scManager->chasing = true;
        }
        ShowSummary();
    } else if (_inning == 3) {
        _bMatchEnd = true;
        EndMatch();
    }
}

void MatchManager::ShowSummary() {
    SetText(_summaryScoreText, InningsLine(_team1, _battingScoreCard1));
    SetText(_summaryTargetText, _scManager ? std::to_string(_scManager->_targetScore) : "");
    SetText(_summaryOversText, std::to_string(TotalOvers));
    Show(InningSummaryBox, true);
    TurnOfUi();
}

// Fades the controls and the score bar without deactivating them, so TurnOnUiAlphaColor can bring
// them back. Only the batting controls also lose their interactivity; the other two keep theirs.
void MatchManager::TurnOfUi() {
    SetGroup(_battingUI, 0, false);
    SetGroup(_bowlingUI, 0, _bowlingUI ? _bowlingUI->interactable : true);
    SetGroup(_scoreUI, 0, _scoreUI ? _scoreUI->interactable : true);
}

void MatchManager::TurnOnUiAlphaColor() {
    // A scorecard panel opened with the innings keeps play's controls away until it is closed.
    if (GameClock::HeldBy(kScorecardClockOwner)) return;
    SetGroup(_battingUI, 1, true);
    SetGroup(_bowlingUI, 1, _bowlingUI ? _bowlingUI->interactable : true);
    SetGroup(_scoreUI, 1, _scoreUI ? _scoreUI->interactable : true);
}

// Leaves the break that ShowSummary opened. _inning is already 2 here, so only the completed flag
// needs clearing before the new innings is set up.
void MatchManager::StartSecondInnings() {
    Show(InningSummaryBox, false);
    InningCompleted = false;
    StartInning(2);
    if (Commentator::_instance) Commentator::_instance->Say2ndInnings();
}

// Works from its arguments alone, with target being the first side's score plus one. For a target
// of 151, a total of 150 is a tie, 140 gives the first side the win by 151 - 140 - 1 = 10 runs,
// and 151 for 4 gives the second side the win by 6 wickets.
MatchManager::Result MatchManager::DecideTwoInnings(int total, int wickets, int target, Team* first, Team* second) {
    Result r;
    r.decided = true;
    if (total == target - 1) {
        // Level scores are a tie, not a win by nothing.
        r.tie = true;
        r.margin = "Match Tied";
    } else if (total < target) {
        r.winner = first;
        r.margin = std::to_string(target - total - 1) + " Runs";
    } else {
        r.winner = second;
        r.margin = std::to_string(10 - wickets) + " Wickets";
    }
    return r;
}

// Finds the winner by the rules of the mode, pays the prize, saves, clears the field and starts
// the winners' show. The order matters: the result must be complete before the prize, the records
// and the end controls read it.
void MatchManager::EndMatch() {
    StopCrowdAnimations();
    playOn_ = false;
    Show(_pauseBtn, false);
    _winTeam = _team1;
    // Half the time the promotion panel, else an interstitial; a scene without a promotion panel
    // falls back to the interstitial rather than calling into nothing.
    if (engine::Random::Range(0, 2) == 1) {
        if (!showPromotion || !showPromotion()) {
            engine::Log::Error("no promotion panel in this scene; showing an interstitial instead");
            if (showInterstitial) showInterstitial();
        }
    } else if (showInterstitial) {
        showInterstitial();
    }
    AppController::showRateUs = true;

    const int mode = AppController::mode;
    result = Result{};
    result.decided = true;
    Team* player = TeamAt(AppController::T1);
    if (mode == AppController::kBeatYourBest) {
        Show(_BeatyourBestEndScreen, true);
        // In this mode StartMatch always has the player bat, so _team1 is his team and the match
        // counts as won whatever the score.
        _winTeam = _team1;
        const int score = Store().GetInt("BeatYourBestScore", 0);
        SetText(_BeatyourBestScore, std::to_string(score));
        // The record is raised before it is shown, so the highest is never below the score on the
        // same screen. With a best of 40, a score of 52 shows 52 in both places, while 30 leaves
        // the 40.
        if (score >= Store().GetInt("ScoreToBeat", 0)) Store().SetInt("ScoreToBeat", score);
        SetText(_BeatyourBestHighest, std::to_string(Store().GetInt("ScoreToBeat", 0)));
    } else if (mode == AppController::kChallenge) {
        const int target = AppController::challengeTarget;
        const int runs = _battingScoreCard1 ? _battingScoreCard1->_tscore : 0;
        const int wickets = _battingScoreCard1 ? _battingScoreCard1->_wickets : 0;
        // The fours and sixes come from the store and not from the batting card, so these keys
        // must be up to date before the match ends.
        const int fours = Store().GetInt("thisInning4", 0), sixes = Store().GetInt("thisInning6", 0);
        bool firstWins = true;  // _team1 is the side that batted
        switch (AppController::_thisChallenge) {
            case challengeType::ScoreRuns: firstWins = runs >= target; break;
            case challengeType::HitBoundaries: firstWins = fours + sixes >= target; break;
            case challengeType::HitSixes: firstWins = sixes >= target; break;
            case challengeType::HitFours: firstWins = fours >= target; break;
            // Here the player bowls, so _team1 is the opponent and wins by losing fewer wickets
            // than the target. With a target of 3, 2 wickets lose the challenge and 3 win it.
            case challengeType::TakeWickets: firstWins = wickets < target; break;
            // Again from the opponent's side: with a target of 30, reaching 30 beats the player
            // and 29 gives him the challenge.
            case challengeType::RestrictRuns: firstWins = runs >= target; break;
        }
        _winTeam = firstWins ? _team1 : _team2;
    } else {
        const int total = _battingScoreCard2 ? _battingScoreCard2->_tscore : 0;
        const int wickets = _battingScoreCard2 ? _battingScoreCard2->_wickets : 0;
        const int target = _scManager ? _scManager->_targetScore : 1;
        result = DecideTwoInnings(total, wickets, target, _team1, _team2);
        // A tournament needs a winner: a tie goes to the side that batted first.
        _winTeam = result.tie ? _team1 : result.winner;
        SetText(_winScoreText, result.tie ? result.margin : "Won by " + result.margin);
        SetText(_endScoresText, InningsLine(_team1, _battingScoreCard1) + "\n" + InningsLine(_team2, _battingScoreCard2));
    }
    // Fills in the winner for the one-innings modes too, which do not go through DecideTwoInnings.
    // On a tie it stays null although _winTeam is set.
    result.winner = result.tie ? nullptr : _winTeam;
    // Compares the pointers, which works because _team1, _team2 and player all come from the same
    // TeamAt lookup.
    const bool playerWon = !result.tie && _winTeam && player && _winTeam == player;
    result.playerWon = playerWon;

    if (result.tie) {
        // A tie pays half the prize.
        if (Commentator::_instance) Commentator::_instance->MatchWin();
        const double half = MatchPrize / 2;
        SetText(_matchPrizeText, engine::TextFormat::Double(half));
        if (payPrize) payPrize(half);
        // Keeps the stored prize equal to what was paid: a prize of 1000 becomes 500.
        MatchPrize = half;
    } else if (playerWon) {
        if (Commentator::_instance) Commentator::_instance->MatchWin();
        // Offers one of the multiplier buttons at random. The empty check has to come first, since
        // there would be no valid index to draw.
        if (!Reward2xBtns.empty()) Show(Reward2xBtns[size_t(engine::Random::Range(0, int(Reward2xBtns.size())))], true);
        SetText(_matchPrizeText, engine::TextFormat::Double(MatchPrize));
        if (payPrize) payPrize(MatchPrize);
        if (mode == AppController::kChallenge) {
            // Moves progress forward only: winning index 4 with 4 completed stores 5, while
            // winning index 2 again changes nothing.
            if (AppController::challenge >= Challenges::CompletedCount())
                Store().SetInt("challengesCompleted", AppController::challenge + 1);
            Show(challengeWinBox, true);
        }
    } else {
        if (Commentator::_instance) Commentator::_instance->MatchLoose();
        if (mode == AppController::kChallenge) Show(challengeLoseBox, true);
        SetText(_matchPrizeText, "0");
    }
    WriteEndOfMatchProgress(playerWon);
    ShowEndControls(playerWon);
    if (_winTeamName && _winTeam) _winTeamName->SetText(result.tie ? "Match Tied" : _winTeam->_teamName);

    if (_battingUI) _battingUI->gameObject()->SetActive(false);
    if (_bowlingUI) _bowlingUI->gameObject()->SetActive(false);
    if (_scoreUI) _scoreUI->gameObject()->SetActive(false);
    for (auto* g : _BattingTeam) Show(g, false);
    for (auto* g : _BowlingTeam) Show(g, false);
    for (auto* g : _umpires) Show(g, false);
    Show(_winnersShow, true);
    StartRoutine(WaitForEndBox());
}

// Everything the match end writes lands in one save before the end box can appear, so a kill
// after the box loses neither the records nor the tournament result nor the prize.
void MatchManager::WriteEndOfMatchProgress(bool playerWon) {
    const int mode = AppController::mode;
    // A tie adds to neither the won nor the lost count.
    if (mode != AppController::kBeatYourBest && mode != AppController::kChallenge && !result.tie)
        Store().SetInt(playerWon ? "mWon" : "mLost", Store().GetInt(playerWon ? "mWon" : "mLost", 0) + 1);
    if (mode == AppController::kTournament) {
        // A tied tournament match is settled by the side that batted first.
        const bool won = result.tie ? batFirst : playerWon;
        const int n = AppController::_tournamentmatchID;
        // The semi-final and the final write to fixed keys, while a group match uses its own
        // number: match 1 stores its result under TournamentResult_1 and makes 2 the next to play.
        if (n == AppController::kSemiFinal) {
            Store().SetInt("NextPlayId", 5);
            Store().SetInt("TournamentResult_3", won ? 1 : 0);
            if (!won) Store().SetInt("semiPlayed", 1);
        } else if (n == AppController::kFinal) {
            Store().SetInt("NextPlayId", 6);
            Store().SetInt("TournamentResult_5", won ? 1 : 0);
        } else {
            Store().SetInt("NextPlayId", n + 1);
            Store().SetInt("TournamentResult_" + std::to_string(n), won ? 1 : 0);
        }
        // Both innings, for the groups table's net run rate (side 1 is the player's team).
        auto innings = [](const BattingScorecard* card) {
            return card ? InningsScore{card->_tscore, card->_wickets, card->_balls} : InningsScore{};
        };
        const InningsScore first = innings(_battingScoreCard1), second = innings(_battingScoreCard2);
        // The cards are in batting order but the record wants the player's team first, so they
        // change places when he bowled first. The last argument is the innings length in balls: 5
        // overs give 30.
        TournamentScores::Record(n, batFirst ? first : second, batFirst ? second : first, batFirst ? 1 : 2,
                                 TotalOvers * 6);
    }
    if (!Store().Save()) engine::Log::Error("the match result could not be saved");
}

// A tournament offers only the way on. Elsewhere Home is shown with either Next, after a won
// challenge, or Restart, and never with both.
void MatchManager::ShowEndControls(bool playerWon) {
    if (AppController::mode == AppController::kTournament) {
        Show(_restartBtn, false);
        Show(_HomeBtn, false);
        Show(_ContinueBtn, true);
        return;
    }
    Show(_HomeBtn, true);
    Show(_ContinueBtn, false);
    const bool wonChallenge = AppController::mode == AppController::kChallenge && playerWon;
    Show(_restartBtn, !wonChallenge);
    Show(_NextBtn, wonChallenge);
}

// If winnersShowOver is set it alone decides when the show ends; otherwise frame times are added
// up until they reach winnersShowSeconds.
engine::Routine MatchManager::WaitForEndBox() {
    float shown = 0;
    while (winnersShowOver ? !winnersShowOver() : shown < winnersShowSeconds) {
        shown += engine::Time::deltaTime;
        co_await engine::NextFrame();
    }
    Show(MatchEndBox, true);
}

void MatchManager::Reward2x() { MultiplyWonPrize(2); }

void MatchManager::Reward3x() { MultiplyWonPrize(3); }

// The buttons go first, even when the payout is then refused, and both rewards share one guard. A
// tie is refused too, as playerWon is false for it.
void MatchManager::MultiplyWonPrize(int factor) {
    for (auto* b : Reward2xBtns) Show(b, false);
    // One multiplier per won match: a second payout (a repeated reward, the other button) would
    // pay the prize again.
    if (prizeMultiplied_ || !result.playerWon) {
        engine::Log::Info("The prize of this match was already multiplied, or not won; nothing more is paid");
        return;
    }
    prizeMultiplied_ = true;
    // Gets the prize before it is multiplied, so this must stay above the next line. For 200 and a
    // factor of 3 the callback receives 200 and 3, and the text then shows 600.
    if (multiplyPrize) multiplyPrize(MatchPrize, factor);
    MatchPrize *= factor;
    SetText(_matchPrizeText, engine::TextFormat::Double(MatchPrize));
}

// Read from the clock's hold, with no flag of its own that could fall out of step with it.
bool MatchManager::Paused() const { return GameClock::HeldBy(kPauseOwner); }

// True only while an innings is in play and neither the summary nor the end box is up. PauseGame
// checks only whether it is already paused, so the other conditions have to be asked here first.
bool MatchManager::CanPause() const {
    auto up = [](const engine::GameObject* g) { return g && g->activeInHierarchy(); };
    return playOn_ && !_bMatchEnd && !Paused() && !up(InningSummaryBox) && !up(MatchEndBox);
}

void MatchManager::PauseGame() {
    // Without this a second call would show another interstitial.
    if (Paused()) return;
    if (showInterstitial) showInterstitial();
    Show(_pauseBox, true);
    Show(_pauseBtn, false);
    SetGroup(_scoreUI, 0, _scoreUI ? _scoreUI->interactable : true);
    GameClock::Hold(kPauseOwner);
}

void MatchManager::Resume() {
    Show(_pauseBox, false);
    // The button returns only while an innings is in play, so resuming after the innings has
    // closed does not bring it back.
    Show(_pauseBtn, playOn_);
    // The bar stays away while a scorecard panel is still up over play.
    if (!GameClock::HeldBy(kScorecardClockOwner)) SetGroup(_scoreUI, 1, _scoreUI ? _scoreUI->interactable : true);
    GameClock::Release(kPauseOwner);
}

// The routines are stopped first, so that one still waiting, such as WaitForEndBox, does not go on
// while the scene is being left.
void MatchManager::Home() {
    StopAllRoutines();
    StopCrowdAnimations();
    if (showInterstitial) showInterstitial();
    GameClock::Reset();
    if (loadScene) loadScene(1);
}

// A stake of zero, or no takeStake callback, lets the restart through without payment. A refusal
// returns before anything is stopped, so the screen stays as it was apart from the message.
void MatchManager::Restart() {
    // A restart is a new start: it takes the stake again, and without the coins it is refused.
    if (takeStake && AppController::betAmount > 0 && !takeStake(AppController::betAmount)) {
        SetText(_messageText, "Not enough coins");
        Show(_messageText ? _messageText->gameObject() : nullptr, true);
        return;
    }
    StopAllRoutines();
    GameClock::Reset();
    if (showInterstitial) showInterstitial();
    if (loadScene) loadScene(2);
}

// Steps to the next challenge and copies its settings into AppController, where Start reads them
// once the scene has loaded. Index 48 goes to 49; from 49 on, a random one from 20 to 39 is
// played.
void MatchManager::NextChallange() {
    if (AppController::challenge < 49) ++AppController::challenge;
    else AppController::challenge = engine::Random::RangeInclusive(20, 39);
    const Challenges& all = Challenges::Shared();
    if (AppController::challenge < int(all._challengeStats.size())) {
        const challengeStats& c = all._challengeStats[size_t(AppController::challenge)];
        AppController::_thisChallenge = c._myChallenge;
        AppController::challengeTarget = c._target;
        AppController::matchPrize = c._prize;
        AppController::overs = c.overs;
    } else {
        engine::Log::Error(fmt::format("challenge {} does not exist; the last challenge's settings stay",
                                       AppController::challenge));
    }
    GameClock::Reset();
    if (loadScene) loadScene(2);
}

void MatchManager::ContinueTournament() {
    // Set before the load, so that it is already in place when the next scene starts.
    AppController::OpenTournament = true;
    if (showInterstitial) showInterstitial();
    if (loadScene) loadScene(1);
}

// The first match's prompts, played through a headless match with the player's side driven as a
// player drives it: the stick, the side button, the swing slider, the bowl button and swipes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "engine/input/Input.h"
#include "engine/anim/Animator.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/batting/BatsmanController.h"
#include "game/batting/BattingUiManager.h"
#include "game/data/AppController.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/events/DeliveryEvents.h"
#include "game/match/FirstMatchTutorial.h"
#include "game/match/MatchAutopilot.h"
#include "game/match/MatchManager.h"
#include "game/match/MatchScene.h"
#include "game/match/MatchSceneRig.h"
#include "game/scoring/GameClock.h"
#include "game/delivery/Bowler.h"

using namespace engine;
using Step = FirstMatchTutorial::Step;

namespace {

const char* Name(Step s) {
    switch (s) {
    case Step::Swipe: return "swipe";
    case Step::Timing: return "timing";
    case Step::Aim: return "aim";
    case Step::Side: return "side";
    case Step::Swing: return "swing";
    case Step::Speed: return "speed";
    default: return "none";
    }
}

// A quick match of one over a side, the player's side left to the test; the store outlives it.
class TutorialMatch {
public:
    explicit TutorialMatch(uint64_t seed) {
        Random::Seed(seed);
        Time::timeScale = 1;
        Network::SetReachable(false);
        AppController::ResetToDefaults();
        AppController::mode = AppController::kQuickPlay;
        AppController::overs = 1;
        Input::SetScreenSize(1280, 720);
        MatchSceneRig::Options o;
        o.autopilot = true;
        o.characters = false;
        MatchSceneRig::Install(o);
        MatchScene::Register();
        SceneManager::LoadScene(MatchScene::kBuildIndex);
        runner.Step(1);
        // The player's side bowls by the test's hand.
        MatchSceneRig::Current().flow->gameObject()->GetComponent<MatchAutopilot>()->pressesBowl = false;
        finished_ = DeliveryEvents::OnBallFinished.Add([this](BallData&) { ++finished; });
        released_ = DeliveryEvents::OnThrowBall.Add([this] {
            ++released;
            releasedAt = Time::time;
        });
    }
    ~TutorialMatch() {
        DeliveryEvents::OnBallFinished.Remove(finished_);
        DeliveryEvents::OnThrowBall.Remove(released_);
        GameClock::Reset();
        Input::SetVirtualAxis("Horizontal", 0);
    }
    FirstMatchTutorial* tutorial() const {
        GameObject* g = GameObject::Find("TutorialCanvas");
        return g ? g->GetComponent<FirstMatchTutorial>() : nullptr;
    }
    BowlingUiManager& bowling() const { return *BowlingUiManager::_bowlingUiManager.Get(); }
    Step shown() const {
        FirstMatchTutorial* t = tutorial();
        return t ? t->showing() : Step::Count;
    }
    std::string words() const {
        FirstMatchTutorial* t = tutorial();
        return t && t->panel && t->panel->activeInHierarchy() && t->text ? t->text->text : "";
    }
    // Until the player can bowl or faces a ball; false when the match ended first.
    bool UntilPlayersTurn() {
        while (Time::time < 900) {
            runner.Step(1);
            auto* pilot = MatchSceneRig::Current().flow->gameObject()->GetComponent<MatchAutopilot>();
            if (pilot && pilot->finished) return false;
            BowlingUiManager* b = BowlingUiManager::_bowlingUiManager.Get();
            // The player bowls once the bowler has stood at his mark for a second, as a player
            // sees him ready (the innings' start asks for its first delivery twice).
            const bool ready = b && !b->BowlingAi && b->_BowlBtn->gameObject()->activeInHierarchy() &&
                               !b->_bowler->walkingBack && b->_bowler->_anim && b->_bowler->_anim->IsInState("Idle");
            readyFrames_ = ready ? readyFrames_ + 1 : 0;
            if (readyFrames_ >= 60) {
                readyFrames_ = 0;
                return true;
            }
            if (b && b->BowlingAi && released > releasedSeen_) {
                releasedSeen_ = released;
                return true;
            }
        }
        return false;
    }
    void Bowl(float fill) {
        bowling()._speedBarAnim->SetEnabled(false);
        bowling()._speedBar->SetFillAmount(fill);
        bowling().BowlBtn();
        const int before = finished;
        while (finished == before && Time::time < 900) runner.Step(1);
    }

    Engine engine;
    HeadlessRunner runner{engine, 1.0 / 60};
    int finished = 0, released = 0;
    double releasedAt = 0;

private:
    int releasedSeen_ = 0, readyFrames_ = 0;
    EventToken finished_, released_;
};

} // namespace

// Bowling: aim, side, swing and speed in turn, each prompt gone once its control was used, a
// no-ball not counting as the speed learnt; in the next match nothing is prompted, and after
// "show again" it starts over.
TEST(FirstMatchTutorial, BowlingPromptsComeInTurnAndAreStoredOnceDone) {
    Log::SetConsoleEnabled(false);
    KeyValueStore::SetMain(KeyValueStore::InMemory());
    // The first seed whose toss has the player's side bowl first (nothing is learnt while probing).
    uint64_t seed = 0;
    for (uint64_t s = 1; s < 40 && !seed; ++s) {
        TutorialMatch probe(s);
        if (probe.UntilPlayersTurn() && !probe.bowling().BowlingAi) seed = s;
    }
    ASSERT_NE(seed, 0u);
    std::vector<std::string> seen;
    {
        TutorialMatch m(seed);
        ASSERT_TRUE(m.UntilPlayersTurn());
        ASSERT_FALSE(m.bowling().BowlingAi);
        m.runner.Step(2);
        seen.push_back(Name(m.shown()));
        EXPECT_EQ(m.words(), "PUSH THE STICK TO MOVE THE AIM");
        Input::SetVirtualAxis("Horizontal", 1);
        m.runner.Step(6);
        Input::SetVirtualAxis("Horizontal", 0);
        m.runner.Step(1);
        seen.push_back(Name(m.shown()));
        m.bowling().ToggleSide();
        m.runner.Step(1);
        seen.push_back(Name(m.shown()));
        m.bowling()._swingSS->SetValue(0.5f);
        m.runner.Step(1);
        seen.push_back(Name(m.shown()));
        m.Bowl(0.9f);  // over the red mark: not learnt yet
        ASSERT_TRUE(m.UntilPlayersTurn());
        m.runner.Step(2);
        seen.push_back(Name(m.shown()));
        m.Bowl(0.5f);
        ASSERT_TRUE(m.UntilPlayersTurn());
        m.runner.Step(2);
        seen.push_back(Name(m.shown()));
        EXPECT_EQ(m.words(), "");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"aim", "side", "swing", "speed", "speed", "none"}));
    {
        TutorialMatch again(seed);
        ASSERT_TRUE(again.UntilPlayersTurn());
        again.runner.Step(2);
        EXPECT_EQ(again.shown(), Step::Count) << "learnt in the first match";
    }
    FirstMatchTutorial::ShowAgain();
    {
        TutorialMatch replay(seed);
        ASSERT_TRUE(replay.UntilPlayersTurn());
        replay.runner.Step(2);
        EXPECT_EQ(replay.shown(), Step::Aim) << "shown again from the options";
    }
    KeyValueStore::SetMain(nullptr);
    Log::SetConsoleEnabled(true);
}

// Batting: the swipe's prompt is up until a swipe registers, then the timing's until a swing is
// graded perfect; neither again after that.
TEST(FirstMatchTutorial, BattingPromptsGoOnceTheSwipeAndThePerfectSwingAreDone) {
    Log::SetConsoleEnabled(false);
    KeyValueStore::SetMain(KeyValueStore::InMemory());
    uint64_t seed = 0;
    for (uint64_t s = 1; s < 40 && !seed; ++s) {
        TutorialMatch probe(s);
        if (probe.UntilPlayersTurn() && probe.bowling().BowlingAi) seed = s;
    }
    ASSERT_NE(seed, 0u);
    TutorialMatch m(seed);
    BattingUiManager* ui = MatchSceneRig::Current().batting.ui.Get();
    ASSERT_NE(ui, nullptr);
    // The first swipe of a run needs a tap before it.
    Input::InjectTap(640, 300);
    m.runner.Step(2);
    std::vector<std::string> seen;
    std::vector<int> grades;
    // Swipes at these shares of each ball's time to the crease: early twice, then perfect.
    for (double share : {0.3, 0.3, 0.65}) {
        ASSERT_TRUE(m.UntilPlayersTurn());
        seen.push_back(Name(m.shown()));
        m.runner.Step(2);
        const double due = m.releasedAt + share * ui->timeToCrease();
        while (Time::time < due - 2.0 / 60) m.runner.Step(1);
        Input::InjectPointerDown(640, 300);
        m.runner.Step(1);
        Input::InjectPointerMove(640, 520);
        m.runner.Step(1);
        Input::InjectPointerUp(640, 520);
        m.runner.Step(1);
        grades.push_back(BatsmanController::Timing);
    }
    ASSERT_TRUE(m.UntilPlayersTurn());
    seen.push_back(Name(m.shown()));
    EXPECT_EQ(grades, (std::vector<int>{0, 0, 1}));
    // An early swipe registers (the swipe is learnt) but is no perfect swing.
    EXPECT_EQ(seen, (std::vector<std::string>{"swipe", "timing", "timing", "none"}));
    KeyValueStore::SetMain(nullptr);
    Log::SetConsoleEnabled(true);
}

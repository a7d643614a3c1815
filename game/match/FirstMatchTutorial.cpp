/*
 * Shows one learning prompt at a time and records in the key-value store which ones the player has
 * done. Update works out whether the player is batting or bowling, marks the current step done
 * when its control is used, and shows the step NextFor gives. The handlers added in OnEnable
 * follow what comes as an event: a new ball, the release and a change of side. Each role's steps
 * are learned in enum order, so a control used before its turn is not marked at that time.
 */
#include "game/match/FirstMatchTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/batting/BatsmanController.h"
#include "game/batting/BattingUiManager.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/events/DeliveryEvents.h"
#include "game/events/MatchState.h"
#include "game/scoring/GameClock.h"

namespace {
engine::KeyValueStore& Store() { return engine::KeyValueStore::Main(); }
// Count doubles as "no step". It is one past the end of Prompts(), so it must not reach Done or a
// lookup there.
constexpr FirstMatchTutorial::Step kNone = FirstMatchTutorial::Step::Count;
} // namespace

// Done and Show index this table by the step's number, so the entries must stay in the order of
// the enum. The keys are what is saved: changing one brings its prompt back for players who had
// finished it.
const std::array<FirstMatchTutorial::Prompt, FirstMatchTutorial::kSteps>& FirstMatchTutorial::Prompts() {
    static const std::array<Prompt, kSteps> prompts{{
        {Step::Swipe, "tutorial.swipe", "SWIPE THE WAY YOU WANT THE BALL TO GO"},
        {Step::Timing, "tutorial.timing", "SWIPE AS THE BAR CROSSES THE GREEN ZONE"},
        {Step::Aim, "tutorial.aim", "PUSH THE STICK TO MOVE THE AIM"},
        {Step::Side, "tutorial.side", "TAP THE SIDE BUTTON TO BOWL FROM THE OTHER SIDE"},
        {Step::Swing, "tutorial.swing", "DRAG THE SLIDER TO SWING THE BALL"},
        {Step::Speed, "tutorial.speed", "PRESS BOWL BEFORE THE BAR PASSES THE RED MARK"},
    }};
    return prompts;
}

bool FirstMatchTutorial::Done(Step s) {
    return Store().GetInt(Prompts()[static_cast<size_t>(s)].key, 0) == 1;
}

void FirstMatchTutorial::ShowAgain() {
    for (const Prompt& p : Prompts()) Store().SetInt(p.key, 0);
    Store().Save();
}

void FirstMatchTutorial::MarkDone(Step s) {
    // kNone is tested first because Done would index past the table with it. A step already done
    // returns here too, which spares a second save.
    if (s == kNone || Done(s)) return;
    Store().SetInt(Prompts()[static_cast<size_t>(s)].key, 1);
    Store().Save();
    if (showing_ == s) Show(kNone);
}

void FirstMatchTutorial::Show(Step s) {
    showing_ = s;
    if (engine::Text* t = text.Get()) t->SetText(s == kNone ? "" : Prompts()[static_cast<size_t>(s)].text);
    if (engine::GameObject* p = panel.Get(); p && p->activeSelf() != (s != kNone)) p->SetActive(s != kNone);
}

// Walks one role's steps in enum order and returns the first not done: bowling with Aim done and
// Side not gives Side, even if Swing is done. With all of them done it returns kNone.
FirstMatchTutorial::Step FirstMatchTutorial::NextFor(bool batting) const {
    const Step first = batting ? Step::Swipe : Step::Aim;
    const Step last = batting ? Step::Timing : Step::Speed;
    for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i)
        if (!Done(static_cast<Step>(i))) return static_cast<Step>(i);
    return kNone;
}

void FirstMatchTutorial::OnEnable() {
    newBall_ = DeliveryEvents::OnNewBall.Add([this] {
        released_ = false;
        // Forgets the last aim position, so the first look at the new ball just records where the
        // aim is, and a move between balls is not taken for a push of the stick.
        aimKnown_ = false;
    });
    release_ = DeliveryEvents::OnThrowBall.Add([this] {
        released_ = true;
        // The player bowled within the red mark while that was the step to learn.
        const BowlingUiManager* bowling = BowlingUiManager::_bowlingUiManager.Get();
        if (bowling && !bowling->BowlingAi && NextFor(false) == Step::Speed && !MatchState::NoBall) MarkDone(Step::Speed);
    });
    side_ = DeliveryEvents::OnSideChanged.Add([this] {
        const BowlingUiManager* bowling = BowlingUiManager::_bowlingUiManager.Get();
        if (bowling && !bowling->BowlingAi && NextFor(false) == Step::Side) MarkDone(Step::Side);
    });
    Show(kNone);
}

void FirstMatchTutorial::OnDisable() {
    DeliveryEvents::OnNewBall.Remove(newBall_);
    DeliveryEvents::OnThrowBall.Remove(release_);
    DeliveryEvents::OnSideChanged.Remove(side_);
}

void FirstMatchTutorial::Update() {
    const BowlingUiManager* bowling = BowlingUiManager::_bowlingUiManager.Get();
    const BattingUiManager* batting = battingUi.Get();
    // The player's controls are up: the bowl button, or the batting controls and the ball the
    // player faces.
    const bool playerBowling = bowling && !bowling->BowlingAi && bowling->_BowlBtn &&
                               bowling->_BowlBtn->gameObject()->activeInHierarchy();
    const bool playerBatting = batting && !batting->BattingAi && bowling && bowling->BowlingAi;
    Step want = kNone;

    if (playerBatting) {
        // A swipe that registered swings the bat; a swing graded perfect has met the zone.
        const BatsmanController* striker = BatsmanController::_striker.Get();
        const bool swinging = striker && striker->hitting;
        const Step step = NextFor(true);
        // A swing before the release does not count. The step was read before any marking, so one
        // frame marks at most one of the two.
        if (swinging && released_) {
            if (step == Step::Swipe) MarkDone(Step::Swipe);
            else if (step == Step::Timing && BatsmanController::Timing == 1) MarkDone(Step::Timing);
        }
        // During a swing want stays kNone, which hides the prompt until the swing is over.
        if (!swinging) want = NextFor(true);
    } else if (playerBowling) {
        // Each control used while it is the step to learn.
        if (const engine::GameObject* aim = bowling->_bowlingAim.Get()) {
            const engine::Vec3 at = aim->transform().localPosition();
            // Compares with the frame before, not with the start of the ball; a move of 0.0001 or
            // less counts as standing still.
            if (aimKnown_ && NextFor(false) == Step::Aim && engine::math::Distance(at, aimAt_) > 1e-4f) MarkDone(Step::Aim);
            aimAt_ = at;
            aimKnown_ = true;
        }
        if (NextFor(false) == Step::Swing && bowling->_swingSS && bowling->_swingSS->value() != 0) MarkDone(Step::Swing);
        want = NextFor(false);
    }
    // A box, a scorecard or the pause holds the clock over play: the tip waits under it.
    if (GameClock::Held() || MatchState::_bMatchEnd) want = kNone;
    if (want != showing_) Show(want);
}

FirstMatchTutorial* FirstMatchTutorial::Build(BattingUiManager* battingUi) {
    // Its own canvas, over the controls it talks about and under the match's boxes.
    engine::GameObject* canvasObj = engine::GameObject::Create("TutorialCanvas");
    canvasObj->AddComponent<engine::Canvas>()->sortingOrder = 20;
    engine::RectTransform::Of(*canvasObj);
    engine::GameObject* box = engine::GameObject::Create("TutorialPrompt", &canvasObj->transform());
    auto& rt = engine::RectTransform::Of(*box);
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    rt.anchoredPosition = {0, -260};
    rt.sizeDelta = {1300, 90};
    auto* back = box->AddComponent<engine::Image>();
    back->color = {0.05f, 0.08f, 0.2f, 0.8f};
    // Keeps the box from taking the swipes and taps meant for the controls beneath it.
    back->raycastTarget = false;
    engine::GameObject* words = engine::GameObject::Create("TutorialText", &box->transform());
    auto& wt = engine::RectTransform::Of(*words);
    wt.Stretch();
    auto* t = words->AddComponent<engine::Text>();
    t->fontSize = 44;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = {1.0f, 0.9f, 0.4f, 1};
    t->raycastTarget = false;
    // Hidden until Show has a step to put up. The tutorial itself goes on the canvas object and
    // not on this box, so hiding the box does not stop its Update.
    box->SetActive(false);
    auto* tutorial = canvasObj->AddComponent<FirstMatchTutorial>();
    tutorial->panel = box;
    tutorial->text = t;
    tutorial->battingUi = battingUi;
    return tutorial;
}

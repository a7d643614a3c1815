#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}
class BattingUiManager;

// The first match's prompts, one at a time, each gone once the player has done what it asks and
// never shown again once done (the store keeps it). Batting: swipe the way the ball should go,
// then swipe as the bar crosses its green zone. Bowling, in turn: steer the aim, change sides,
// swing the ball, and stop the speed bar before the red mark. Options can show them all again.
class FirstMatchTutorial : public engine::Component {
public:
    enum class Step { Swipe, Timing, Aim, Side, Swing, Speed, Count };
    static constexpr int kSteps = static_cast<int>(Step::Count);
    struct Prompt {
        Step step;
        const char* key;   // in the store: 1 once done
        const char* text;
    };
    static const std::array<Prompt, kSteps>& Prompts();

    static bool Done(Step s);
    // Every prompt shows again (the options' button).
    static void ShowAgain();

    engine::Ref<engine::GameObject> panel;  // shown while a prompt is up
    engine::Ref<engine::Text> text;
    engine::Ref<BattingUiManager> battingUi;

    // Builds the prompt's panel on its own canvas and returns the tutorial that shows it.
    static FirstMatchTutorial* Build(BattingUiManager* battingUi);

    // The prompt up now, or Step::Count when none is.
    Step showing() const { return showing_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void MarkDone(Step s);
    void Show(Step s);
    Step NextFor(bool batting) const;

    Step showing_ = Step::Count;
    bool released_ = false, aimKnown_ = false;
    engine::Vec3 aimAt_{0};
    engine::EventToken newBall_, release_, side_;
};

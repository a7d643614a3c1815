#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The demo's small piece of saved progress: how often the stadium was opened, and how many taps
// and swipes the player made in it. Each change is saved at once, so a closed window or a
// reloaded page keeps it. The counts are logged, which is how a person (or a test) sees them.
class DemoProgress : public engine::Component {
public:
    // A press that travels at least this share of the screen height before release is a swipe
    // (the batting swipe's own threshold), anything shorter a tap.
    int swipePercentOfHeight = 5;

    // Adds the counter to the scene being built. Only the played game does: screenshots, tests
    // and benchmarks build the demo without touching the player's store.
    static void Create();

    void Start() override;
    void Update() override;

private:
    engine::Vec2 pressedAt_{0.0f};
    bool pressed_ = false;
};

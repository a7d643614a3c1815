#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// A tap skips what is only being shown. Once a delivery's outcome is decided (the ball has handed
// its record to the scoring, or it came off the batsman's body and no run can come of it),
// everything until the next delivery is asked for is show: the wait
// before the next ball, a boundary's or a milestone's celebration, the new batsman walking in, the
// fade. A tap then runs the game fast until the next delivery is asked for (or the innings ends);
// the show plays out as it would, only quicker, so nothing it decides changes. A tap on a button
// works the button and skips nothing. A box that holds the clock still stops the game.
class ShowSkipper : public engine::Component {
public:
    struct Settings {
        float skipSpeed = 8;  // how many times faster the game runs while skipping
    };
    Settings settings;

    // The outcome is decided and nothing new has been asked for: a tap would skip.
    bool skippable() const { return OutcomeDecided(); }
    bool skipping() const { return skipping_; }
    // Starts skipping, when there is something to skip (what a tap does).
    void Skip();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool OutcomeDecided() const;
    void Stop();

    bool decided_ = false, skipping_ = false;
    engine::EventToken finished_, newBall_, released_, inningsOver_;
};

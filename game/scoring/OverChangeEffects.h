#pragma once

class ScoreCardManager;

// What a change of over sets off beyond the score: an interstitial request, and, while the
// computer bowls, a drawn side of the wicket (then toggled, so the batsmen re-position) and a
// drawn field. Owned by the ScoreCardManager, which decides when an over has changed.
class OverChangeEffects {
public:
    explicit OverChangeEffects(ScoreCardManager& owner) : m_(owner) {}

    void RequestInterstitial();
    void DrawComputerSideAndField();

private:
    ScoreCardManager& m_;
};

#pragma once
#include <functional>

// The second chance after a dismissal of the player's own batsman: a rewarded ad that turns the
// dismissal into a no-ball. The economy's offer panel installs itself here; the ball and the
// fielders only ask. With nothing installed (tests, a build without ads) the dismissal stands.
class SecondChance {
public:
    // Starts the offer; returns false when there is no offer to make.
    static inline std::function<bool()> handler;

    static bool Offer() { return handler ? handler() : false; }
};

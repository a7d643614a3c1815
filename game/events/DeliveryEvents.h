#pragma once
#include <cstdint>

#include "engine/core/Event.h"

namespace engine {
class Collider;
}
class BallData;

// What a delivery goes through and what it comes to, as events any participant of the match
// raises and hears without knowing who listens. The bowling controls ask for the next delivery
// (OnNewBall), say the ball has left the hand (OnThrowBall) or that the bowler changed side; the
// ball, the fielders and the keeper report what the delivery came to through the entry points
// below; the scoring engine credits it (OnBallFinished) and the umpire, the keeper, the bowler and
// the presentation react to the scoring events (OnHitEvent).
class DeliveryEvents {
public:
    enum class cricketeventType : int32_t {
        Six = 0,
        Four = 1,
        Out = 2,
        NotOut = 3,
        NoBall = 4,
        WideBall = 5,
        Miss = 6,
        RunOut = 7,
        Fifty = 8,
        Century = 9,
        OneFifty = 10,
        DoubleCentury = 11,
    };
    using BallEvent = engine::Event<>;
    using SideChanged = engine::Event<>;
    // (kind, distance): the distance is the ball's ground-hit distance for a six and 0 otherwise.
    using OnMainEvent = engine::Event<cricketeventType, float>;
    using BallFinished = engine::Event<BallData&>;
    // The ball has come into the keeper's catching volume (its own collider).
    using CatchTheBall = engine::Event<engine::Collider*>;

    static inline BallEvent OnNewBall;
    static inline BallEvent OnThrowBall;
    static inline SideChanged OnSideChanged;
    static inline OnMainEvent OnHitEvent;
    static inline BallFinished OnBallFinished;
    static inline CatchTheBall OnCatchBall;
    // Raised by the ball in practice in place of the scoring, with its own record.
    static inline BallFinished OnPracticeBallFinished;

    // Entry points of the ball, the keeper and the outcome decision.
    static void Onballfinished(BallData* _thisBall);
    static void AddScore(int value, float _SixDistance);
    static void Out();
    static void NoBall();
    static void NotOut();
    static void WideBall();
    static void Miss();
    static void RunOut(int i);
};

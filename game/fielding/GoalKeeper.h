#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/events/DeliveryEvents.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

struct GoalKeeperSettings {
    float reachTime = 1.5f;       // seconds the catching volume stays open for a reach
    float runOutBreakWait = 0.5f; // from the gather to the stumps being broken
    float stumpImpulse = 10;      // along the keeper's forward, on each stump
    float handedShift = 0.2f;     // the facing point moves this far along z by batting hand
    float runDelay = 0.5f;        // before the run to the stumps
    float runSpeed = 10;          // metres per second
    float arriveDistance = 1;     // close enough to the stumping point
    float settleWait = 0.5f;      // after arriving
    // A delivery nobody hit that is this far behind his standing place has got past him: it is
    // handed to the fielders, as an ungathered wide is, and fetched back to him at the stumps.
    float pastKeeperBehind = 2.0f;
    // A throw that drops at his feet rather than into his hands (one from a fielder a stride or two
    // away, released inside his reach) is picked up once it is this close and this slow.
    float looseThrowReach = 3.0f;   // metres, along the ground from him
    float looseThrowSpeed = 3.0f;   // metres a second
    float looseThrowHeight = 2.0f;  // and no higher than his hands reach
};

// The wicket-keeper. Stands behind the striker's stumps, reaches when the ball comes into one of
// his catching zones, gathers it when it meets his catching volume and decides there what the
// delivery comes to: a ball not hit is dead, a ball gathered with the striker running starts the
// run-out, anything else ends as played. Once the ball is in the fielders' hands (hit, off the
// body, an ungathered wide, or a ball that got past him) he runs up to the stumps for the throw.
class GoalKeeper : public engine::Component {
public:
    // Raised by the ball when it enters the volume tagged "Keeper".

    using Settings = GoalKeeperSettings;
    static inline Settings settings;

    engine::Animator* _anim = nullptr;
    engine::Transform* _handRef = nullptr;
    engine::Collider* _coll = nullptr;
    engine::Transform* _keeperPosition = nullptr;
    engine::Transform* _stumpingPosition = nullptr;
    std::vector<engine::GameObject*> _wickets;
    bool catching = false;
    bool goingtostumps = false;
    bool reached = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ResetPos();
    void CatchBall(const std::string& Id);
    void OnTriggered(engine::Collider* ball);
    engine::Routine TryToCatchBall(std::string Id);
    engine::Routine RunOut();
    engine::Routine GotoStumps();
    void Celeberate(DeliveryEvents::cricketeventType _ctype, float sixDistance);
    // The ball has beaten the bat and the keeper and lies or runs on behind him.
    bool BallGotPast() const;
    // A thrown ball lies or rolls slowly beside him, in nobody's hands.
    bool LooseThrowBeside() const;

private:
    void Trigger(const std::string& name);
    engine::EventToken catch_, newBall_, hit_;
};

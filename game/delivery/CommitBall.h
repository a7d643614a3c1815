#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Bowler;

// Sits on the bowler's animated model: the bowling animation's release frame ("ThrowBall")
// lets the ball go.
class CommitBall : public engine::Component {
public:
    engine::Ref<Bowler> _bowler;

    void Awake() override;
    // Releases the ball now, unless the bowler is not bowling (BowlingUiManager::canBall).
    void ThrowBall();
};

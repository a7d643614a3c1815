#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// The striker's stumps and bails: knocked about by the ball or a run-out, and stood back up in
// their recorded pose before every delivery.
class Wickets : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> wicketObjects;
    std::vector<engine::Vec3> positions;
    std::vector<engine::Quat> rotations;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void ResetWickets();
    engine::Routine waitforwicketsReset();

private:
    void SetFrozen(bool frozen);
    engine::EventToken newBall_;
    engine::RoutineHandle reset_;
};

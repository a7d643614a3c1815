#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

class BallData;

// Asks for delivery after delivery: the next one a short while after each ball is finished.
// It stands in for the match flow and the scoring engine's end-of-delivery sequence in scenes
// that have neither (the delivery's own checks, screenshots, benchmarks).
class DeliveryPacer : public engine::Component {
public:
    float firstDelay = 0.5f;   // seconds after the scene starts
    float gap = 2.5f;          // seconds between a ball's end and the next delivery
    int maxDeliveries = -1;    // stop asking after this many (negative: never stop)
    int asked = 0;
    int finished = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine Next(float delay);
    engine::EventToken finished_;
};

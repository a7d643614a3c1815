/*
 * Follows a struck ball's flight and turns its position into a running carry figure. Update
 * watches the ball's data and starts calculateDistance, which loops until the ball lands or is
 * picked up, writing the static distance and the label text. A four or six hides the label while
 * the measuring goes on.
 */
#include "game/delivery/HitDistance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/delivery/Ball.h"
#include "game/events/DeliveryEvents.h"

void HitDistance::OnEnable() {
    boundary_ = DeliveryEvents::OnHitEvent.Add(this, [this](DeliveryEvents::cricketeventType kind, float) {
        if (kind != DeliveryEvents::cricketeventType::Six && kind != DeliveryEvents::cricketeventType::Four) return;
        // Hiding the label is not enough by itself: without this flag the measuring loop would
        // show the box again at its next step.
        boundaryCalled_ = true;
        HideLabel();
    });
}

void HitDistance::OnDisable() {
    DeliveryEvents::OnHitEvent.Remove(boundary_);
    // A ball taken off the field in flight (over the rope, the delivery's end) takes its label.
    HideLabel();
}

void HitDistance::HideLabel() {
    if (engine::GameObject* box = _g.Get(); box && box->activeSelf()) box->SetActive(false);
}

void HitDistance::Start() {
    b = gameObject()->GetComponent<Ball>();
    if (!sixDistanceText) sixDistanceText = sceneText;
    if (!_g) _g = sceneBox;
}

void HitDistance::Update() {
    if (!b) return;
    const BallData& r = b->_balldata;
    if (r.hitbyBat && !r.hitbyGround && !r.pickedUp && !calculating) StartRoutine(calculateDistance());
}

engine::Routine HitDistance::calculateDistance() {
    calculating = true;
    float t = 0;
    while (!b->_balldata.hitbyGround && !b->_balldata.pickedUp) {
        co_await engine::WaitForSeconds(settings.step);
        // Landed or taken during the wait: the ball is no longer in flight, keep the last carry.
        if (b->_balldata.hitbyGround || b->_balldata.pickedUp) break;
        t += settings.step;
        engine::GameObject* box = _g.Get();
        if (t > settings.showAfter && !boundaryCalled_ && box && !box->activeSelf()) box->SetActive(true);
        const engine::Vec3 p = b->transform().position();
        // The ball's height is replaced by groundY, so 30 m across from a bat contact at height 0
        // gives about 30.02 however high the ball is. The label drops the fraction.
        distance = glm::length(engine::Vec3{p.x, settings.groundY, p.z} - b->_bathitpos);
        if (engine::Text* label = sixDistanceText.Get()) label->SetText(std::to_string(int(distance)) + "m");
    }
    HideLabel();
    calculating = false;
}

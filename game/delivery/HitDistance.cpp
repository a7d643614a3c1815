#include "game/delivery/HitDistance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/delivery/Ball.h"

void HitDistance::Start() {
    b = gameObject()->GetComponent<Ball>();
    if (!sixDistanceText) sixDistanceText = sceneText.Get();
    if (!_g) _g = sceneBox.Get();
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
        if (t > settings.showAfter && _g && !_g->activeSelf()) _g->SetActive(true);
        const engine::Vec3 p = b->transform().position();
        distance = glm::length(engine::Vec3{p.x, settings.groundY, p.z} - b->_bathitpos);
        if (sixDistanceText) sixDistanceText->SetText(std::to_string(int(distance)) + "m");
    }
    if (_g) _g->SetActive(false);
    calculating = false;
}

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class Ball;

struct HitDistanceSettings {
    float step = 0.1f;       // seconds between measurements
    float showAfter = 0.6f;  // the label appears once the ball has been up this long
    float groundY = -1;      // the carry is measured to the ball's point at this height
};

// Sits on the ball: while a hit is in the air it measures the carry from the bat every tenth of a
// second, shows it in metres once the ball has been up for a while, and publishes it for the
// six-distance readout. The label goes when the ball lands or is taken, when a boundary is called
// (the boundary show has its own readout) and with the ball itself.
class HitDistance : public engine::Component {
public:
    static inline float distance = 0;

    using Settings = HitDistanceSettings;
    static inline Settings settings;
    // The scene's carry label and its box, for the balls made from a template that cannot hold
    // them: a ball without its own takes these when it starts.
    static inline engine::Ref<engine::Text> sceneText;
    static inline engine::Ref<engine::GameObject> sceneBox;

    // Held weakly: the scene's label can go before the ball does when the scene is torn down.
    engine::Ref<engine::Text> sixDistanceText;
    engine::Ref<engine::GameObject> _g;
    Ball* b = nullptr;
    bool calculating = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    engine::Routine calculateDistance();

private:
    void HideLabel();
    engine::EventToken boundary_;
    bool boundaryCalled_ = false;  // the label stays away for the rest of this ball's flight
};

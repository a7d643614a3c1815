#pragma once
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace animtest {

inline std::shared_ptr<engine::AnimatorController> LoadAsset(const std::string& file) {
    return engine::AnimatorController::Load(std::string(KORVALEN_SOURCE_DIR) + "/assets/animators/" + file);
}

// Counts the animation events of one name delivered to its object.
class EventProbe : public engine::Component {
public:
    explicit EventProbe(std::string eventName) : event(std::move(eventName)) {}
    void Awake() override {
        BindAnimationEvent(event, [this] { ++count; });
    }
    std::string event;
    int count = 0;
};

} // namespace animtest

#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The menus' click: every press that lands on a button, a toggle or a slider ticks.
class MenuClicks : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> click;
    int clicks = 0;  // presses on a control heard so far

    void Update() override;
};

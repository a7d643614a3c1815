#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// The second-chance offer's countdown: a draining ring and the seconds left, counted in real
// time because the offer holds the game at time scale 0. It stands still while a full-screen
// ad is up, and calls onFinished once when it runs out.
class TimerAnim : public engine::Component {
public:
    float seconds = 10;  // length of the offer
    engine::Ref<engine::Image> ring;
    engine::Ref<engine::Text> label;
    std::function<void()> onFinished;

    void OnEnable() override;
    void Update() override;
    double remaining() const { return remaining_; }

private:
    void Show();
    double remaining_ = 0;
    bool fired_ = false;
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// An animated fill bar (team strength, progress): it counts one percent per frame towards the
// value asked for. A value asked for while the bar is hidden is where it goes when next shown,
// starting from 0.
class FillImageEffect : public engine::Component {
public:
    engine::Ref<engine::Image> myFillImg;
    engine::Ref<engine::Text> myText;
    float currentValue = 0;
    float speed = 1;
    int ReferValue = 0;

    void Awake() override;
    void OnEnable() override;
    void FillAmount(float value);
    bool animating() const { return IsRunning(routine_); }

private:
    engine::Routine Animate(float target);
    void Show();
    engine::RoutineHandle routine_;
};

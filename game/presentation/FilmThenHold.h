#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
}

// Films a scene into its picture for a while each time its object comes on, then stops the
// camera and lets the picture hold its last frame: a scene that has stopped moving costs nothing
// to keep on screen. In real time, so it works on a paused game too.
class FilmThenHold : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;
    float seconds = 2.0f;

    void OnEnable() override;

private:
    engine::Routine Hold();
    engine::RoutineHandle hold_{};
};

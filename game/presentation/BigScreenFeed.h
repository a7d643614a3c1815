#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// A stadium's big screen as the boundary show puts it up (on the scoreboard object the show
// shows): the scoreboard's world canvas appears on the screen's face, and a camera in front of
// the screen gives the player that picture while the match camera is off. Hidden, the screen
// goes back to what it shows between shows and its camera stops drawing.
class BigScreenFeed : public engine::Component {
public:
    struct Settings {
        float faceWidth = 16, faceHeight = 8;  // the picture on the screen, metres (2:1, as the canvas)
        float faceInFront = 0.17f;             // off the screen's front, so it is never inside it
        float cameraDistance = 20.0f;          // in front of the screen
        float cameraDrop = 3.5f;               // below its middle: looking up at it, as from the rope
        float fieldOfView = 42;
    };

    engine::Ref<engine::GameObject> camera;  // draws while the board is up
    engine::Ref<engine::GameObject> face;    // the board's picture on the screen
    engine::Ref<engine::GameObject> idle;    // what the screen shows between shows (may be empty)

    void OnEnable() override;
    void OnDisable() override;

    // Puts `board` (an object with a world-space canvas and its CanvasTexture) on the stadium's
    // screen `screen` (facing -Z, its welcome text `idle`), with the camera that shows it.
    static BigScreenFeed* Attach(engine::GameObject& board, engine::GameObject& screen, engine::GameObject* idle,
                                 const Settings& settings);
    static BigScreenFeed* Attach(engine::GameObject& board, engine::GameObject& screen, engine::GameObject* idle) {
        return Attach(board, screen, idle, Settings{});
    }

private:
    void Show(bool up);
};

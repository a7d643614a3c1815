#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputSystem;

// Static reads and injections over the current engine's InputSystem. Reads are stable for the
// whole frame; injections take effect at the next frame's input phase. Without a current engine
// reads return nothing and injections are dropped, with an error line.
class Input {
public:
    // Primary pointer (mouse button 0 or the first finger), screen pixels, y upwards.
    static bool PointerDown();
    static bool PointerHeld();
    static bool PointerUp();
    // This frame's PointerUp was a cancellation (the app lost focus), not a release.
    static bool PointerCanceled();
    static Vec2 PointerPosition();

    static int touchCount();
    static Touch GetTouch(int index);  // out of range: an empty touch and an error line
    static std::vector<Touch> touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static float GetAxis(std::string_view axis);
    static std::string inputString();

    // See InputSystem::focusLosses.
    static int focusLosses();
    static int screenWidth();
    static int screenHeight();

    static void InjectPointerDown(float x, float y);
    static void InjectPointerMove(float x, float y);
    static void InjectPointerUp(float x, float y);
    // A whole tap: down now, up on the following frame.
    static void InjectTap(float x, float y);
    static void InjectTouch(int fingerId, TouchPhase phase, float x, float y);
    static void InjectKey(KeyCode key, bool down);
    // A whole key press: down now, up on the following frame.
    static void InjectKeyPress(KeyCode key);
    static void InjectText(std::string_view utf8);
    static void SetScreenSize(int width, int height);
    static void SetVirtualAxis(const std::string& axis, float value);

    // The current engine's input system, or null (with an error line) when there is no engine.
    static InputSystem* System();
};

} // namespace engine

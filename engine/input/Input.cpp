/*
 * Forwards static calls to the InputSystem of whichever engine is current, so callers need no
 * engine pointer of their own. System() does the lookup and the logging; the wrappers test its
 * result for null and fall back to false, zero or an empty value, or drop the injection. No input
 * state is kept here: pointer, touch, key and text injections only join the system's queue, which
 * SampleInput works through.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

// The engine is looked up on every call instead of being cached, so the result follows a change of
// current engine. Without one, each call logs its own line.
InputSystem* Input::System() {
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error("input: no engine is running");
        return nullptr;
    }
    return &e->System<InputSystem>();
}

bool Input::PointerDown() { auto* s = System(); return s && s->PointerDown(); }
bool Input::PointerHeld() { auto* s = System(); return s && s->PointerHeld(); }
bool Input::PointerUp() { auto* s = System(); return s && s->PointerUp(); }
bool Input::PointerCanceled() { auto* s = System(); return s && s->PointerCanceled(); }
Vec2 Input::PointerPosition() { auto* s = System(); return s ? s->PointerPosition() : Vec2(0, 0); }

int Input::touchCount() { auto* s = System(); return s ? s->touchCount() : 0; }

Touch Input::GetTouch(int index) {
    auto* s = System();
    if (!s) return {};
    // The negative test must come before the cast to size_t below, where -1 would become a huge
    // index. With two touches, 0 and 1 pass and 2 is refused.
    if (index < 0 || index >= s->touchCount()) {
        Log::Error("input: no touch at index " + std::to_string(index) + " (" + std::to_string(s->touchCount()) +
                   " down)");
        return {};
    }
    return s->touches()[static_cast<size_t>(index)];
}

std::vector<Touch> Input::touches() { auto* s = System(); return s ? s->touches() : std::vector<Touch>{}; }

bool Input::GetKey(KeyCode key) { auto* s = System(); return s && s->GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { auto* s = System(); return s && s->GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { auto* s = System(); return s && s->GetKeyUp(key); }
float Input::GetAxis(std::string_view axis) { auto* s = System(); return s ? s->GetAxis(axis) : 0.0f; }
std::string Input::inputString() { auto* s = System(); return s ? s->inputString() : std::string{}; }

int Input::focusLosses() { auto* s = System(); return s ? s->focusLosses() : 0; }
int Input::screenWidth() { auto* s = System(); return s ? s->screenWidth() : 0; }
int Input::screenHeight() { auto* s = System(); return s ? s->screenHeight() : 0; }

void Input::InjectPointerDown(float x, float y) { if (auto* s = System()) s->InjectPointerDown(x, y); }
void Input::InjectPointerMove(float x, float y) { if (auto* s = System()) s->InjectPointerMove(x, y); }
void Input::InjectPointerUp(float x, float y) { if (auto* s = System()) s->InjectPointerUp(x, y); }

void Input::InjectTap(float x, float y) {
    if (auto* s = System()) {
        s->InjectPointerDown(x, y);
        s->InjectPointerUp(x, y);  // the queue holds it back to the next frame
    }
}

void Input::InjectTouch(int fingerId, TouchPhase phase, float x, float y) {
    if (auto* s = System()) s->InjectTouch(fingerId, phase, x, y);
}
void Input::InjectKey(KeyCode key, bool down) { if (auto* s = System()) s->InjectKey(key, down); }

void Input::InjectKeyPress(KeyCode key) {
    if (auto* s = System()) {
        s->InjectKey(key, true);
        // Apply refuses a second change of one key within a frame, so this release waits for the
        // following sample. If the key was already held, the press changes nothing and the release
        // goes through at once.
        s->InjectKey(key, false);
    }
}

void Input::InjectText(std::string_view utf8) { if (auto* s = System()) s->InjectText(utf8); }
void Input::SetScreenSize(int width, int height) { if (auto* s = System()) s->SetScreenSize(width, height); }
void Input::SetVirtualAxis(const std::string& axis, float value) {
    if (auto* s = System()) s->SetVirtualAxis(axis, value);
}

} // namespace engine

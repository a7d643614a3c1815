#pragma once
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// The engine-owned input state (Engine::System<InputSystem>(), or the static Input facade).
//
// Everything that feeds input — the window front end, tests, the computer player — injects events
// here; they queue up and are applied in the frame's input phase, so "went down this frame" is
// the same for every reader for the whole frame. A press and a release of the same pointer or key
// that arrive before one sampling are split over two frames (the queue stops at the first event
// that would contradict an edge already reported this frame), so no press is ever lost.
//
// Positions are screen pixels with the origin at the bottom-left and y upwards. A front end
// converts from its own convention, and must not inject both a touch and the mouse events its
// platform synthesises from that touch.
//
// Create this system before the frame loop starts when another system's hook injects into it:
// systems must not be created while the engine iterates them.
class InputSystem : public EngineSystem {
public:
    InputSystem() = default;

    // Injection (queued until the next input phase).
    void InjectPointerDown(float x, float y);  // mouse button 0
    void InjectPointerMove(float x, float y);
    void InjectPointerUp(float x, float y);
    void InjectTouch(int fingerId, TouchPhase phase, float x, float y);
    void InjectKey(KeyCode key, bool down);
    // Text typed this frame (UTF-8), for focused text fields; control characters are dropped.
    void InjectText(std::string_view utf8);
    // Immediate: the screen size in pixels (non-positive sizes are refused with an error line).
    void SetScreenSize(int width, int height);
    // Immediate: an on-screen control's contribution to a named axis, in [-1, 1].
    void SetVirtualAxis(const std::string& axis, float value);
    // Cancels every held pointer, finger and key (the window lost focus), including presses
    // injected before this call that no frame has applied yet. It is queued like any event, so
    // the cancellations are reported in order: on the next frame, or on the one after when a
    // press being cancelled is only reported on the next. A cancelled pointer reads as released
    // (PointerUp) and also PointerCanceled, and the UI never clicks on it.
    void ReleaseAll();
    // Immediate: the window gained or lost focus (the app went to the background or came back).
    void ReportFocus(bool focused);
    bool focused() const { return focused_; }
    // How many times focus has been lost so far: a reader that remembers the count it last saw
    // notices every loss, whichever frame it looks in.
    int focusLosses() const { return focusLosses_; }

    void SampleInput() override;

    // Primary pointer: the mouse button, or the first finger that touched an empty screen.
    bool PointerDown() const { return pointerDown_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerUp() const { return pointerUp_; }
    // The primary pointer's release this frame was a cancellation, not the player letting go
    // (a swipe or a press ending this way should be dropped, not acted on).
    bool PointerCanceled() const { return pointerCanceled_; }
    Vec2 PointerPosition() const { return pointerPosition_; }

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Every pointer this frame (mouse first, then fingers), for the UI event system.
    const std::vector<PointerSample>& pointers() const { return pointers_; }

    bool GetKey(KeyCode key) const { return Valid(key) && keyHeld_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return Valid(key) && keyDown_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return Valid(key) && keyUp_[Index(key)]; }
    bool anyKeyDown() const;

    // "Horizontal" and "Vertical": arrow keys plus the on-screen stick, clamped to [-1, 1]. An
    // unknown axis name reads 0 with one error line per name.
    float GetAxis(std::string_view axis) const;

    const std::string& inputString() const { return inputString_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    Vec2 screenSize() const { return {float(screenWidth_), float(screenHeight_)}; }

private:
    enum class EventKind { MouseDown, MouseMove, MouseUp, Touch, Key, Text, CancelAll };
    struct QueuedEvent {
        EventKind kind = EventKind::MouseMove;
        Vec2 position{0, 0};
        int id = 0;
        TouchPhase phase = TouchPhase::Began;
        KeyCode key = KeyCode::None;
        bool down = false;
        std::string text;
    };
    static QueuedEvent MakeEvent(EventKind kind, Vec2 position = {0, 0});
    static bool Valid(KeyCode k) { return int(k) > 0 && int(k) < kKeyCodeCount; }
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    // Applies one event; false if it must wait for the next frame.
    bool Apply(const QueuedEvent& e);
    bool ApplyTouch(const QueuedEvent& e);
    bool ApplyCancelAll();
    Touch* FindTouch(int fingerId);
    void BuildPointers();

    std::vector<QueuedEvent> queue_;
    std::array<bool, kKeyCodeCount> keyHeld_{}, keyDown_{}, keyUp_{};
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false, mouseCanceled_ = false;
    Vec2 mousePosition_{0, 0};
    std::vector<Touch> touches_;
    std::set<int> touchEdges_;  // fingers that began or ended this frame
    int primaryFinger_ = -1;
    bool primaryBegan_ = false, primaryEnded_ = false, primaryCanceled_ = false;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false, pointerCanceled_ = false;
    Vec2 pointerPosition_{0, 0};
    std::vector<PointerSample> pointers_;
    std::string inputString_;
    std::map<std::string, float, std::less<>> virtualAxes_;
    mutable std::set<std::string, std::less<>> reportedAxes_;
    int screenWidth_ = 1920, screenHeight_ = 1080;
    bool focused_ = true;
    int focusLosses_ = 0;
};

} // namespace engine

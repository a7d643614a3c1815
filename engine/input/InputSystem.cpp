/*
 * Turns queued input events into per-frame state: what is held, plus edges (down, up, cancelled)
 * that last one frame. The Inject methods and ReleaseAll append events, and SampleInput, run once
 * per frame, clears the old edges and applies events in order until Apply refuses one. The refused
 * event and everything behind it wait for the next frame, so a quick press and release are seen
 * separately. The mouse and the primary finger are then merged into one pointer, and BuildPointers
 * lists them all individually. Screen size and virtual axes bypass the queue and change
 * immediately.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

InputSystem::QueuedEvent InputSystem::MakeEvent(EventKind kind, Vec2 position) {
    QueuedEvent e;
    e.kind = kind;
    e.position = position;
    return e;
}

void InputSystem::InjectPointerDown(float x, float y) { queue_.push_back(MakeEvent(EventKind::MouseDown, {x, y})); }
void InputSystem::InjectPointerMove(float x, float y) { queue_.push_back(MakeEvent(EventKind::MouseMove, {x, y})); }
void InputSystem::InjectPointerUp(float x, float y) { queue_.push_back(MakeEvent(EventKind::MouseUp, {x, y})); }

void InputSystem::InjectTouch(int fingerId, TouchPhase phase, float x, float y) {
    QueuedEvent e = MakeEvent(EventKind::Touch, {x, y});
    e.id = fingerId;
    e.phase = phase;
    queue_.push_back(std::move(e));
}

void InputSystem::InjectKey(KeyCode key, bool down) {
    // Unknown codes are stopped before queueing because Apply uses the key to index the per-key
    // arrays.
    if (!Valid(key)) {
        Log::Error("input: key code " + std::to_string(int(key)) + " is not a known key; ignored");
        return;
    }
    QueuedEvent e = MakeEvent(EventKind::Key);
    e.key = key;
    e.down = down;
    queue_.push_back(std::move(e));
}

void InputSystem::InjectText(std::string_view utf8) {
    QueuedEvent e = MakeEvent(EventKind::Text);
    // The event owns a copy, since the caller's view may be gone by the time the queue is applied.
    e.text = std::string(utf8);
    queue_.push_back(std::move(e));
}

void InputSystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("input: screen size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is not valid; keeping " + std::to_string(screenWidth_) + "x" + std::to_string(screenHeight_));
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

void InputSystem::SetVirtualAxis(const std::string& axis, float value) {
    // std::clamp would let NaN through, as its comparisons are all false. Infinities are caught
    // here too and become 0, not 1 or -1.
    if (!std::isfinite(value)) {
        Log::Error("input: axis \"" + axis + "\" given a value that is not a number; using 0");
        value = 0;
    }
    virtualAxes_[axis] = std::clamp(value, -1.0f, 1.0f);
}

void InputSystem::ReleaseAll() {
    // Queued rather than applied to what is held now: a press still in the queue (a finger that
    // went down in the same batch as the focus loss) must be cancelled too.
    queue_.push_back(MakeEvent(EventKind::CancelAll));
    // Axes drop to 0 at once, ahead of the queued cancellation. The entries stay in the map, so
    // GetAxis still knows their names.
    for (auto& [name, v] : virtualAxes_) v = 0;
}

void InputSystem::ReportFocus(bool focused) {
    // Only the change from focused to unfocused counts; repeated reports of lost focus add
    // nothing.
    if (focused_ && !focused) ++focusLosses_;
    focused_ = focused;
}

bool InputSystem::ApplyCancelAll() {
    // Everything is cancelled at once; if any of it changed this frame, all of it waits a frame so
    // the press is seen before its cancellation.
    if (mouseHeld_ && (mouseDown_ || mouseUp_)) return false;
    // touchEdges_ holds the fingers that began or ended this frame. One such finger postpones the
    // whole cancellation, and SampleInput retries it after clearing the edges.
    for (const Touch& t : touches_)
        if (touchEdges_.count(t.fingerId)) return false;
    for (int k = 1; k < kKeyCodeCount; ++k)
        if (keyHeld_[size_t(k)] && keyDown_[size_t(k)]) return false;
    if (mouseHeld_) {
        mouseHeld_ = false;
        mouseUp_ = mouseCanceled_ = true;
    }
    for (Touch& t : touches_) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Canceled;
        touchEdges_.insert(t.fingerId);
        if (t.fingerId == primaryFinger_) primaryEnded_ = primaryCanceled_ = true;
    }
    for (int k = 1; k < kKeyCodeCount; ++k) {
        if (!keyHeld_[size_t(k)]) continue;
        // Keys have no cancelled flag, so a cancelled key looks like an ordinary release.
        keyHeld_[size_t(k)] = false;
        keyUp_[size_t(k)] = true;
    }
    return true;
}

// Finds only a finger that is still down; one that ended this frame stays in touches_ but is
// skipped. The pointer is valid only until touches_ next grows or shrinks.
Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void InputSystem::SampleInput() {
    keyDown_.fill(false);
    keyUp_.fill(false);
    mouseDown_ = mouseUp_ = mouseCanceled_ = false;
    inputString_.clear();
    touchEdges_.clear();
    // Fingers lifted last frame are gone now; the rest stay put until an event moves them.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // The primary finger keeps its id through the frame it ends in, so its last position can still
    // be read, and is forgotten here one sample later.
    if (primaryFinger_ >= 0 && !FindTouch(primaryFinger_)) primaryFinger_ = -1;
    primaryBegan_ = primaryEnded_ = primaryCanceled_ = false;

    // With down, up, move queued, this frame applies the down and the next applies the up and the
    // move. Since the edges were just cleared, the front event is always accepted, so the queue
    // cannot stall.
    size_t applied = 0;
    while (applied < queue_.size() && Apply(queue_[applied])) ++applied;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));

    pointerDown_ = mouseDown_ || primaryBegan_;
    pointerUp_ = mouseUp_ || primaryEnded_;
    // The mouse decides when it went up this frame: a normal mouse release together with a
    // cancelled primary finger reads as not cancelled.
    pointerCanceled_ = (mouseUp_ && mouseCanceled_) || (!mouseUp_ && primaryCanceled_);
    pointerHeld_ = mouseHeld_ || (primaryFinger_ >= 0 && !primaryEnded_);
    // An active mouse wins over the primary finger. Once that finger is gone, the position returns
    // to the mouse's last one.
    if (mouseHeld_ || mouseDown_ || mouseUp_) {
        pointerPosition_ = mousePosition_;
    } else if (primaryFinger_ >= 0) {
        for (const Touch& t : touches_)
            if (t.fingerId == primaryFinger_) pointerPosition_ = t.position;
    } else {
        pointerPosition_ = mousePosition_;
    }
    BuildPointers();
}

bool InputSystem::Apply(const QueuedEvent& e) {
    switch (e.kind) {
    case EventKind::MouseDown:
        if (mouseDown_ || mouseUp_) return false;
        mousePosition_ = e.position;
        // A repeated down while held only updates the position and makes no new edge.
        if (!mouseHeld_) {
            mouseHeld_ = true;
            mouseDown_ = true;
        }
        return true;
    case EventKind::MouseMove:
        mousePosition_ = e.position;
        return true;
    case EventKind::MouseUp:
        if (mouseDown_ || mouseUp_) return false;
        mousePosition_ = e.position;
        if (mouseHeld_) {
            mouseHeld_ = false;
            mouseUp_ = true;
        }
        return true;
    case EventKind::Key: {
        const size_t k = Index(e.key);
        // Edges are tracked per key, so different keys can change in one frame, while a second
        // change of the same key waits.
        if (keyDown_[k] || keyUp_[k]) return false;
        if (e.down && !keyHeld_[k]) {
            keyHeld_[k] = true;
            keyDown_[k] = true;
        } else if (!e.down && keyHeld_[k]) {
            keyHeld_[k] = false;
            keyUp_[k] = true;
        }
        return true;
    }
    case EventKind::Text:
        // Bytes are compared as unsigned so that multi-byte UTF-8, 0x80 and up, passes; only ASCII
        // control characters are dropped.
        for (unsigned char c : e.text)
            if (c >= 0x20 && c != 0x7F) inputString_.push_back(static_cast<char>(c));
        return true;
    case EventKind::Touch:
        return ApplyTouch(e);
    case EventKind::CancelAll:
        return ApplyCancelAll();
    }
    return true;
}

bool InputSystem::ApplyTouch(const QueuedEvent& e) {
    const int id = e.id;
    switch (e.phase) {
    case TouchPhase::Began: {
        if (touchEdges_.count(id)) return false;
        if (Touch* t = FindTouch(id)) {
            Log::Error("input: touch " + std::to_string(id) + " began while already down; treated as a move");
            // Deltas add up over the frame: moves from x 10 to 14 to 20 give 4 + 6 = 10.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return true;
        }
        // Must be worked out before the new touch is added, or that touch would count itself. A
        // finger landing in the frame the primary one lifts does not become primary, because
        // primaryFinger_ is still set, and it is not promoted later.
        const bool screenWasEmpty = std::none_of(touches_.begin(), touches_.end(), [](const Touch& t) {
            return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
        touches_.push_back(Touch{id, e.position, {0, 0}, TouchPhase::Began});
        touchEdges_.insert(id);
        if (primaryFinger_ < 0 && screenWasEmpty) {
            primaryFinger_ = id;
            primaryBegan_ = true;
        }
        return true;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary: {
        Touch* t = FindTouch(id);
        if (!t) {
            Log::Error("input: touch " + std::to_string(id) + " moved while not down; ignored");
            // Stray events return true so that they are consumed; false would keep them at the
            // front and block the queue.
            return true;
        }
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // A finger that began this frame keeps the Began phase even if it also moves, so its start
        // stays visible.
        if (t->phase != TouchPhase::Began && e.phase == TouchPhase::Moved) t->phase = TouchPhase::Moved;
        return true;
    }
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
        if (touchEdges_.count(id)) return false;
        Touch* t = FindTouch(id);
        if (!t) {
            Log::Error("input: touch " + std::to_string(id) + " ended while not down; ignored");
            return true;
        }
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // The touch stays listed with its final phase for the rest of this frame; the next
        // SampleInput removes it.
        t->phase = e.phase;
        touchEdges_.insert(id);
        if (id == primaryFinger_) {
            primaryEnded_ = true;
            primaryCanceled_ = e.phase == TouchPhase::Canceled;
        }
        return true;
    }
    }
    return true;
}

void InputSystem::BuildPointers() {
    pointers_.clear();
    // A mouse with no button activity gets no sample, but one released this frame still does, so
    // its up edge is seen.
    if (mouseHeld_ || mouseDown_ || mouseUp_)
        pointers_.push_back(
            PointerSample{kMousePointerId, mousePosition_, mouseDown_, mouseHeld_, mouseUp_, mouseCanceled_});
    for (const Touch& t : touches_) {
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        pointers_.push_back(PointerSample{t.fingerId, t.position, t.phase == TouchPhase::Began, !ended, ended,
                                          t.phase == TouchPhase::Canceled});
    }
}

bool InputSystem::anyKeyDown() const {
    return std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; });
}

float InputSystem::GetAxis(std::string_view axis) const {
    auto key = [this](KeyCode k) { return keyHeld_[Index(k)] ? 1.0f : 0.0f; };
    float keys = 0;
    bool known = false;
    if (axis == "Horizontal") {
        keys = key(KeyCode::RightArrow) - key(KeyCode::LeftArrow);
        known = true;
    } else if (axis == "Vertical") {
        keys = key(KeyCode::UpArrow) - key(KeyCode::DownArrow);
        known = true;
    }
    float stick = 0;
    if (auto it = virtualAxes_.find(axis); it != virtualAxes_.end()) {
        stick = it->second;
        known = true;
    }
    if (!known) {
        // insert reports true only for a new name, so an unknown axis polled every frame is logged
        // once.
        if (reportedAxes_.insert(std::string(axis)).second)
            Log::Error("input: no axis named \"" + std::string(axis) + "\"; reading 0");
        return 0;
    }
    // Right arrow plus a stick at 0.5 makes 1.5 and reads 1; left arrow with the same stick reads
    // -0.5.
    return std::clamp(keys + stick, -1.0f, 1.0f);
}

} // namespace engine

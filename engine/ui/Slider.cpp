/*
 * Keeps a value inside its range and mirrors it into the anchors of the fill and handle. Setters
 * and pointer input both end in Set, which clamps, updates the visuals and, for pointer input
 * alone, reports a change. A pointer position becomes a 0 to 1 fraction of the track and then a
 * value; UpdateVisuals maps the other way.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamp(float v) const {
    v = std::clamp(v, min_, max_);
    return wholeNumbers_ ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero; it reads as the start of the slider.
    if (max_ - min_ <= 0) return 0;
    return (value_ - min_) / (max_ - min_);
}

void Slider::SetValue(float v) { Set(v, false); }

void Slider::SetNormalizedValue(float n) {
    if (!std::isfinite(n)) {
        Log::Error("ui: slider \"" + name() + "\" given a value that is not a number; kept");
        return;
    }
    Set(min_ + std::clamp(n, 0.0f, 1.0f) * (max_ - min_), false);
}

void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) {
        Log::Error("ui: slider \"" + name() + "\" given a range that is not a number; kept");
        return;
    }
    if (min > max) {
        Log::Error("ui: slider \"" + name() + "\" range is reversed; swapped");
        std::swap(min, max);
    }
    min_ = min;
    max_ = max;
    // Runs after both bounds are stored, since Clamp reads them: value 5 under a new range 0 to 3
    // becomes 3.
    Set(value_, false);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, false);
}

void Slider::Set(float v, bool notify) {
    // Must precede Clamp: NaN passes through std::clamp and would then compare as changed every
    // time.
    if (!std::isfinite(v)) {
        Log::Error("ui: slider \"" + name() + "\" given a value that is not a number; kept");
        return;
    }
    const float next = Clamp(v);
    const bool changed = next != value_;
    value_ = next;
    // Needed even when the value stays the same: value 1 moves from the end to the middle when the
    // range grows from 0..1 to 0..2.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetFromPointer(Vec2 screen) {
    // The track is the area the fill or handle moves in.
    RectTransform* track = nullptr;
    // The handle's parent is preferred, then the fill's; the slider's own rectangle is the last
    // resort.
    for (RectTransform* part : {handleRect.Get(), fillRect.Get()})
        if (part && part->transform().parent())
            if ((track = part->transform().parent()->gameObject()->GetComponent<RectTransform>())) break;
    if (!track) track = gameObject()->GetComponent<RectTransform>();
    if (!track) return;
    const UiRect r = track->rect();
    const Vec2 local = track->ScreenToLocal(screen);
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return;
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float span = horizontal ? r.width : r.height;
    if (span <= 0) return;
    float n = horizontal ? (local.x - r.x) / span : (local.y - r.y) / span;
    n = std::clamp(n, 0.0f, 1.0f);
    // Mirrored so the value grows away from the starting edge: a press a quarter from the left of
    // a RightToLeft slider gives 0.75.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
    Set(min_ + n * (max_ - min_), true);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        if (reversed)
            lo[axis] = 1 - n;
        else
            hi[axis] = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // Equal anchors pin the handle to a point on this axis, while across it the handle spans
        // the track.
        lo[axis] = hi[axis] = reversed ? 1 - n : n;
        handle->SetAnchors(lo, hi);
    }
}

} // namespace engine

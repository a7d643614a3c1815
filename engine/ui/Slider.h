#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value in [minValue, maxValue] set by pressing or dragging along the slider. The fill
// rectangle stretches from the start to the value and the handle sits at the value.
//
// onValueChanged fires only for changes the player makes. SetValue (code) never fires it: scene
// code that loads a stored volume into a slider must not trigger the slider's "save the volume"
// handler.
class Slider : public Selectable {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;

    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    float normalizedValue() const;

    // Clamped (and rounded for whole numbers); not-a-number is refused with an error line.
    void SetValue(float v);
    void SetNormalizedValue(float n);
    // A reversed range is put in order with an error line; the value is re-clamped silently.
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);

    void OnPointerDown(const PointerEventData& e) override { SetFromPointer(e.position); }
    void OnDrag(const PointerEventData& e) override { SetFromPointer(e.position); }
    // The release point counts too: a move and a release can arrive in one frame. A cancelled
    // press (focus loss) leaves the value where the last drag put it.
    void OnPointerUp(const PointerEventData& e) override {
        if (!e.canceled && IsInteractable()) SetFromPointer(e.position);
    }
    void Start() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void SetFromPointer(Vec2 screen);
    void UpdateVisuals();

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
};

} // namespace engine

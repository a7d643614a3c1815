#include "engine/ui/PressSink.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

void PressSink::Update() {
    const auto* control = gameObject()->GetComponent<Selectable>();
    const bool down = control && control->isPressed() && control->IsInteractable();
    if (down == sunk_) return;
    if (down) Sink();
    else Rise();
}

void PressSink::OnDisable() {
    if (sunk_) Rise();
}

void PressSink::Sink() {
    Transform& t = gameObject()->transform();
    before_ = t.localScale();
    sunkTo_ = {before_.x * pressedScale, before_.y * pressedScale, before_.z};
    t.SetLocalScale(sunkTo_);
    sunk_ = true;
}

void PressSink::Rise() {
    // Only the sunk scale is ours: a tween that grew the control meanwhile keeps what it set.
    Transform& t = gameObject()->transform();
    if (t.localScale() == sunkTo_) t.SetLocalScale(before_);
    sunk_ = false;
}

} // namespace engine

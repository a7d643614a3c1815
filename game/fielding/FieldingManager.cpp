/*
 * Puts the fielders on their marks for the chosen preset and sends one of them after a ball nobody
 * is chasing. Each change of field goes through SetFielding, which records the index in i, moves
 * the marks and then resets the fielders. A new delivery gets there only if the kind of bowling or
 * the striker's hand has changed. Update keeps its own clock, unchased_, apart from all this.
 */
#include "game/fielding/FieldingManager.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/delivery/Ball.h"
#include "game/fielding/Fielder.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/events/DeliveryEvents.h"

void FieldingManager::OnEnable() {
    newBall_ = DeliveryEvents::OnNewBall.Add(this, [this] { OnNewBall(); });
    fieldChosen_ = BowlingUiManager::OnFieldChosen.Add(this, [this](int i) { SetFielding(i); });
}

void FieldingManager::OnDisable() {
    DeliveryEvents::OnNewBall.Remove(newBall_);
    BowlingUiManager::OnFieldChosen.Remove(fieldChosen_);
}

void FieldingManager::Start() {
    if (_fieldingPresets.empty() && !pacePresets.empty()) _fieldingPresets = pacePresets;
    SetFielding(i);
}

void FieldingManager::OnNewBall() {
    unchased_ = 0;
    const bool spin = spinBowling && spinBowling();
    const bool left = leftHandedStriker && leftHandedStriker();
    if (spin == spin_ && left == leftHanded_) return;
    spin_ = spin;
    leftHanded_ = left;
    const auto& set = spin ? spinPresets : pacePresets;
    // The copied presets still point at the same scene marks. The index i carries over to the new
    // set, and SetFielding falls back to 0 if that set is shorter.
    if (!set.empty()) _fieldingPresets = set;
    SetFielding(i);
}

void FieldingManager::PlacePositions(Field& field) {
    // A left-hander's field is the right-hander's mirrored across the line of the pitch.
    const float sign = leftHanded_ ? -1.0f : 1.0f;
    // Positions are worked out from places, never from where the mark stands now, so repeated
    // calls don't flip it back: x = 20 gives -20 for a left-hander each time.
    for (size_t k = 0; k < field.fieldingPos.size() && k < field.places.size(); ++k) {
        if (!field.fieldingPos[k]) continue;
        const engine::Vec3 p = field.places[k];
        field.fieldingPos[k]->transform().SetPosition({p.x * sign, p.y, p.z});
    }
}

void FieldingManager::SetFielding(int FieldType) {
    // Also keeps size() - 1 in the message below from wrapping round on an empty list.
    if (_fieldingPresets.empty()) return;
    if (FieldType < 0 || FieldType >= int(_fieldingPresets.size())) {
        engine::Log::Error(fmt::format("fielding preset {} does not exist (0..{}); using 0", FieldType,
                                       _fieldingPresets.size() - 1));
        FieldType = 0;
    }
    i = FieldType;
    Field& field = _fieldingPresets[size_t(i)];
    if (_fieldingNameText) _fieldingNameText->SetText(field.PresetName);
    PlacePositions(field);
    if (!_fielders.empty() && field.fieldingPos.size() < _fielders.size())
        engine::Log::Error(fmt::format("fielding preset \"{}\" has {} places for {} fielders; the rest keep theirs",
                                       field.PresetName, field.fieldingPos.size(), _fielders.size()));
    // The marks have already moved, so ResetPos runs against the new placing. A fielder beyond the
    // preset's list keeps his old mark but is still reset.
    for (size_t k = 0; k < _fielders.size(); ++k) {
        if (!_fielders[k]) continue;
        if (k < field.fieldingPos.size()) _fielders[k]->_fieldPos = field.fieldingPos[k];
        _fielders[k]->ResetPos();
    }
}

void FieldingManager::NextFielding() {
    if (_fieldingPresets.empty()) return;
    // Stops at the last preset instead of wrapping: with three, 2 stays 2, though SetFielding
    // still runs again.
    i = std::min(i + 1, int(_fieldingPresets.size()) - 1);
    SetFielding(i);
}

void FieldingManager::PreFielding() {
    if (_fieldingPresets.empty()) return;
    i = std::max(i - 1, 0);
    SetFielding(i);
}

// A live ball that stops in a gap between the fielders' ranges would otherwise lie there until the
// delivery times out. Once it has been left alone for a moment, the nearest free fielder goes.
void FieldingManager::Update() {
    if (!Ball::_ball || !Fielder::BallLiveForFielding() || Ball::_ball->_balldata.hitbyBoundry ||
        Ball::_ball->_balldata.LegBeforeWicket || Ball::_ball->_balldata.hitByWicket) {
        unchased_ = 0;
        return;
    }
    Fielder* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Fielder* f : _fielders) {
        if (!f || !f->isActiveAndEnabled()) continue;
        // One fielder already going for the ball restarts the clock, so the wait has to be
        // unbroken.
        if (f->myState == Fielder::State::Chase || f->myState == Fielder::State::Pick || f->picking) {
            unchased_ = 0;
            return;
        }
        if (f->throwing) continue;
        const float d = glm::length(f->transform().position() - Ball::_ball->transform().position());
        if (d < best) {
            best = d;
            nearest = f;
        }
    }
    // Runs even when no fielder is free; past the limit, the first one to become free is sent at
    // once.
    unchased_ += engine::Time::deltaTime;
    if (nearest && unchased_ > unchasedLimit) {
        nearest->myState = Fielder::State::Chase;
        unchased_ = 0;
    }
}

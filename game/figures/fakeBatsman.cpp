/*
 * Walks a figure on or off the field: EnterGround and ExitGround snap it to its start point,
 * trigger the animation and start Run, which waits, turns and steps to the target.
 */
#include "game/figures/fakeBatsman.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

void fakeBatsman::PlaceAt(const engine::Ref<engine::GameObject>& point) {
    if (!point) return;
    transform().SetPositionAndRotation(point->transform().position(), point->transform().rotation());
}

void fakeBatsman::EnterGround() {
    ++entries;
    PlaceAt(entrypos);
    if (_anim) {
        _anim->SetInteger("InType", engine::Random::Range(0, 5));
        _anim->SetTrigger("in");
    }
    // On an inactive object or without a target no walk starts, though the entry is already
    // counted.
    if (_batsmanPos && gameObject()->activeInHierarchy())
        StartRoutine(Run(_batsmanPos->transform().position(), settings.enterDelay));
}

void fakeBatsman::ExitGround() {
    ++exits;
    PlaceAt(_batsmanPos);
    if (_anim) {
        _anim->SetInteger("exitType", engine::Random::Range(0, 4));
        _anim->SetTrigger("out");
    }
    if (exitpos && gameObject()->activeInHierarchy())
        StartRoutine(Run(exitpos->transform().position(), settings.exitDelay));
}

// The target is a copy taken at the start, so a point that moves later is not followed.
engine::Routine fakeBatsman::Run(engine::Vec3 target, float _wait) {
    running = true;
    co_await engine::WaitForSeconds(_wait);
    if (_anim) _anim->SetTrigger("walk");
    transform().FaceTowardsYaw(target);
    // Each frame walks by its own time, so a frozen game only pauses the walk.
    while (engine::math::Distance(transform().position(), target) > settings.arrive) {
        co_await engine::EndOfFrame();
        // At 2 m/s a frame of 0.05 s covers 0.1 m.
        transform().MoveTowards(target, settings.walkSpeed * engine::Time::deltaTime);
    }
    if (_anim) _anim->SetTrigger("ready");
    running = false;
}

// A stopped Run never reaches its last line, so the flag is cleared here.
void fakeBatsman::OnDisable() {
    StopAllRoutines();
    running = false;
}

/*
 * Counts visits once in Start and taps or swipes in Update, keeping the totals in the key-value
 * store rather than in the component. A gesture is judged only on release, from the distance to
 * the remembered press.
 */
#include "game/demo/DemoProgress.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

using namespace engine;

namespace {
constexpr const char* kVisits = "demoVisits";
constexpr const char* kTaps = "demoTaps";
constexpr const char* kSwipes = "demoSwipes";
} // namespace

void DemoProgress::Create() { GameObject::Create("Progress")->AddComponent<DemoProgress>(); }

void DemoProgress::Start() {
    auto& store = KeyValueStore::Main();
    const int visits = store.GetInt(kVisits, 0) + 1;
    store.SetInt(kVisits, visits);
    store.Save();
    Log::Info(fmt::format("Demo: visit {} (so far {} taps, {} swipes)", visits, store.GetInt(kTaps, 0),
                          store.GetInt(kSwipes, 0)));
}

void DemoProgress::Update() {
    if (Input::PointerDown()) {
        pressedAt_ = Input::PointerPosition();
        pressed_ = true;
    }
    // A release counts only if its press was seen here. Press and release in one frame still
    // count, as the press is handled first.
    if (!Input::PointerUp() || !pressed_) return;
    pressed_ = false;
    // Multiplying before dividing matters, since 5 / 100 in whole numbers is 0. A height of 1080
    // gives 54 pixels.
    const float threshold = static_cast<float>(Input::screenHeight() * swipePercentOfHeight / 100);
    const bool swipe = glm::length(Input::PointerPosition() - pressedAt_) >= threshold;
    auto& store = KeyValueStore::Main();
    const char* key = swipe ? kSwipes : kTaps;
    const int count = store.GetInt(key, 0) + 1;
    store.SetInt(key, count);
    const bool saved = store.Save();
    Log::Info(fmt::format("Demo: {} {}{}", swipe ? "swipe" : "tap", count, saved ? " saved" : " not saved"));
}

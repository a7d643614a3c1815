#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

// A fresh engine on a virtual clock with a 1920x1080 screen, a quiet captured log, and helpers
// that author widgets the way scene code does.
class UiTest : public ::testing::Test {
protected:
    UiTest() : runner(engine) {
        engine::Log::SetConsoleEnabled(false);
        engine::Time::timeScale = 1;
        input().SetScreenSize(1920, 1080);
    }
    ~UiTest() override {
        engine::Time::timeScale = 1;
        engine::Log::SetConsoleEnabled(true);
    }

    engine::InputSystem& input() { return engine.System<engine::InputSystem>(); }
    engine::UiSystem& ui() { return engine.System<engine::UiSystem>(); }

    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto* g = engine::GameObject::Create(name);
        engine::RectTransform::Of(*g);
        auto* c = g->AddComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // A widget anchored at `anchor` (both anchors), pivot at its centre, placed `pos` from the
    // anchor, `size` big.
    engine::RectTransform* MakeRect(const std::string& name, engine::Component* parent, engine::Vec2 anchor,
                                    engine::Vec2 pos, engine::Vec2 size) {
        auto* g = engine::GameObject::Create(name, &parent->transform());
        auto& rt = engine::RectTransform::Of(*g);
        rt.SetAnchors(anchor, anchor);
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return &rt;
    }

    engine::Image* MakeImage(const std::string& name, engine::Component* parent, engine::Vec2 anchor,
                             engine::Vec2 pos, engine::Vec2 size) {
        return MakeRect(name, parent, anchor, pos, size)->gameObject()->AddComponent<engine::Image>();
    }

    engine::Button* MakeButton(const std::string& name, engine::Component* parent, engine::Vec2 anchor,
                               engine::Vec2 pos, engine::Vec2 size, int* clicks = nullptr) {
        auto* img = MakeImage(name, parent, anchor, pos, size);
        auto* b = img->gameObject()->AddComponent<engine::Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // A full tap: down this frame, up the next, then one more frame to settle.
    void Tap(engine::Vec2 p) {
        input().InjectPointerDown(p.x, p.y);
        input().InjectPointerUp(p.x, p.y);
        runner.Step(3);
    }
    static engine::Vec2 Center(const engine::Component* c) {
        return c->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect().center();
    }

    engine::LogCapture log;
    engine::Engine engine;
    engine::HeadlessRunner runner;
};

#pragma once
// A fresh engine on a virtual clock for the economy and ad tests: a memory-only store, a fixed
// device clock, a seeded generator, no network unless a test turns it on, a quiet captured log
// and a canvas to build panels on. Everything global is put back when the test ends.
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/AdSdk.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/DateTime.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/Network.h"
#include "engine/device/Url.h"
#include "engine/input/InputSystem.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsManager.h"
#include "game/ads/CustomAdsPanel.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EconomyPanels.h"
#include "game/data/AppController.h"

class EconomyTest : public ::testing::Test {
protected:
    EconomyTest() : runner(engine) {
        engine::Log::SetConsoleEnabled(false);
        engine::Time::timeScale = 1;
        engine::KeyValueStore::SetMain(engine::KeyValueStore::InMemory());
        engine::DeviceClock::SetFixed(kStart);
        engine::Random::Seed(20261224);
        engine::Network::SetReachable(false);
        engine::Url::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        AdsManager::isFirstOpen = true;
        CustomAdsPanel::AdShown = 0;
        AppController::ResetToDefaults();
        input().SetScreenSize(1920, 1080);
        canvas = EconomyPanels::BuildCanvas("TestUi");
    }
    ~EconomyTest() override {
        engine::Time::timeScale = 1;
        engine::Url::SetOpener(nullptr);
        engine::Network::SetReachable(false);
        engine::DeviceClock::UseSystemClock();
        CurrencyManager::coinsChangedEvent.Clear();
        AppController::ResetToDefaults();
        engine::Log::SetConsoleEnabled(true);
    }

    static inline const engine::DateTime kStart{2026, 12, 24, 9, 0, 0};

    engine::InputSystem& input() { return engine.System<engine::InputSystem>(); }
    engine::AdSdk& sdk() { return engine.System<engine::AdSdk>(); }
    engine::KeyValueStore& store() { return engine::KeyValueStore::Main(); }
    engine::Transform& ui() { return canvas->transform(); }

    // A coin store whose first run is already behind it, holding `coins`.
    CurrencyManager* Coins(int coins) {
        store().SetInt("firstTimeUpdate", 1);
        store().SetInt("Coins", coins);
        store().Save();
        return EconomyPanels::BuildCoinStore();
    }

    // Seconds of real time on the virtual clock.
    void Run(double seconds) { runner.RunFor(seconds); }

    // A full tap on a control, delivered through the pointer like a finger.
    void Tap(engine::Component* c) {
        const engine::Vec2 p = c->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect().center();
        input().InjectPointerDown(p.x, p.y);
        runner.Step();
        input().InjectPointerUp(p.x, p.y);
        runner.Step(2);
    }

    // The first object with this name under `root` (hidden ones included).
    static engine::GameObject* Child(engine::GameObject* root, const std::string& name) {
        engine::GameObject* found = nullptr;
        for (auto* t : root->GetComponentsInChildren<engine::RectTransform>())
            if (!found && t->gameObject()->name == name) found = t->gameObject();
        return found;
    }

    engine::LogCapture log;
    engine::Engine engine;
    engine::HeadlessRunner runner;
    engine::Canvas* canvas = nullptr;
    std::vector<std::string> opened;
};

#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Quality.h"
#include "engine/input/InputSystem.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/CustomAdsPanel.h"
#include "game/data/AppController.h"
#include "game/data/AssetPaths.h"
#include "game/data/Team.h"
#include "game/data/TeamsData.h"
#include "game/menus/ModeHooks.h"
#include "game/menus/GameScenes.h"

// What the match scene saw when it was loaded, and what it does before going home. The match
// itself is another team's work; this stand-in records the settings it was started with and
// writes the result keys the real match flow writes.
struct MatchSeen {
    int loads = 0;
    int T1 = -1, T2 = -1, mode = -1, overs = -1, stadium = -1, pitch = -1, tournamentMatch = -1, challenge = -1;
    double prize = -1, bet = -1;
};

class MatchStandIn : public engine::Component {
public:
    static inline MatchSeen seen;
    static inline std::function<void()> result;  // writes the keys of the match's end
    void Start() override {
        ++seen.loads;
        seen.T1 = AppController::T1, seen.T2 = AppController::T2, seen.mode = AppController::mode;
        seen.overs = AppController::overs, seen.stadium = AppController::stadium, seen.pitch = AppController::pitch;
        seen.tournamentMatch = AppController::_tournamentmatchID, seen.challenge = AppController::challenge;
        seen.prize = AppController::matchPrize, seen.bet = AppController::betAmount;
        if (result) result();
        AppController::showRateUs = true;
        engine::SceneManager::LoadScene(1);
    }
};

// A fresh engine on a virtual clock with a 1920x1080 screen, the game's scenes registered (the
// match stand-in as scene 2), a store in memory (or on disk, for restarts) and a quiet log.
class ModesTest : public ::testing::Test {
protected:
    explicit ModesTest(std::filesystem::path storeFile = {}) {
        engine::Log::SetConsoleEnabled(false);
        engine::AudioSystem::preferNullBackend = true;
        engine::KeyValueStore::SetMain(storeFile.empty() ? engine::KeyValueStore::InMemory()
                                                         : std::make_unique<engine::KeyValueStore>(storeFile));
        Reset();
        engine_ = std::make_unique<engine::Engine>();
        runner_ = std::make_unique<engine::HeadlessRunner>(*engine_);
        engine_->System<engine::InputSystem>().SetScreenSize(1920, 1080);
    }
    ~ModesTest() override {
        runner_.reset();
        engine_.reset();
        engine::SceneManager::Unregister(2);
        Reset();
        // Squad changes and renames live in the shared team data: each test starts from the file.
        TeamsData::ResetShared();
        engine::KeyValueStore::SetMain(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }
    static void Reset() {
        engine::Time::timeScale = 1;
        AppController::ResetToDefaults();
        ModeHooks::Current() = ModeHooks{};
        engine::Quality::Reset();
        engine::AudioMixer::Main().ResetToDefaults();
        engine::Random::Seed(7);
        MatchStandIn::seen = {};
        CustomAdsPanel::AdShown = 0;  // a fresh run of the game
        MatchStandIn::result = nullptr;
        GameScenes::Register();
        engine::SceneManager::Register(2, {"MatchStandIn", [] {
            engine::GameObject::Create("Match")->AddComponent<MatchStandIn>();
        }, 2});
    }

    // The authored teams cut down to the first `count` (and each team to `players` players).
    static void UseTeams(int count, int players = 11) {
        auto data = TeamsData::Load(AssetPaths::Resolve("teams.json"));
        data->_teams.resize(count);
        data->_squads.resize(count);
        for (Team* t : data->_teams)
            if (static_cast<int>(t->_players.size()) > players) t->_players.resize(players);
        TeamsData::SetShared(std::move(data));
    }
    engine::KeyValueStore& store() { return engine::KeyValueStore::Main(); }
    engine::HeadlessRunner& runner() { return *runner_; }
    void Step(int frames = 1) { runner_->Step(frames); }
    int Scene() const { return engine::SceneManager::ActiveSceneIndex(); }
    bool RunUntilScene(int index, double seconds = 10) {
        return runner_->RunUntil([&] { return Scene() == index; }, seconds);
    }
    // After a start control: waits for the match scene to load and send the player home.
    bool PlayedAndBack(double seconds = 15) {
        const int before = MatchStandIn::seen.loads;
        const bool ok = runner_->RunUntil([&] { return MatchStandIn::seen.loads > before && Scene() == 1; }, seconds);
        Step(2);
        // Back from a match, the menu asks for a rating until one of three stars or more is given.
        if (ok && store().GetInt("StarRating", 0) <= 2 && !Shown("RateUsDialogue")) return false;
        if (Shown("RateUsDialogue")) DismissRating();
        return ok;
    }
    // The rating prompt's one dismiss control, shown two seconds after the prompt.
    void DismissRating() {
        ASSERT_TRUE(runner_->RunUntil([] { return Shown("RateCloseBtn"); }, 5)) << "the rating prompt has no close";
        Tap("RateCloseBtn");
        ASSERT_FALSE(Shown("RateUsDialogue"));
    }
    // Launch: the splash, then the menu once the splash and the loading screen are done.
    void BootToMenu() {
        engine::SceneManager::LoadScene(0);
        ASSERT_EQ(Scene(), 0);
        ASSERT_TRUE(RunUntilScene(1)) << "the splash never reached the menu";
        Step(2);
    }
    static engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name); }
    static bool Shown(const std::string& name) {
        auto* g = Find(name);
        return g && g->activeInHierarchy();
    }
    static std::string TextOf(const std::string& name) {
        auto* g = Find(name);
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string("<no text " + name + ">");
    }
    // A press and release on the named control, as a finger would do it.
    void Tap(const std::string& name) {
        engine::GameObject* g = Find(name);
        ASSERT_NE(g, nullptr) << "no control " << name;
        ASSERT_TRUE(g->activeInHierarchy()) << name << " is hidden";
        engine::UiRect r = g->GetComponent<engine::RectTransform>()->ScreenRect();
        auto& input = engine_->System<engine::InputSystem>();
        input.InjectPointerDown(r.center().x, r.center().y);
        input.InjectPointerUp(r.center().x, r.center().y);
        Step(3);
    }

    bool LogHas(const std::string& part) const {
        for (const auto& t : log.Texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HeadlessRunner> runner_;
};

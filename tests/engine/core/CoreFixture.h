#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

// A fresh engine on a virtual clock (1/60 s frames) with a quiet, captured log.
class CoreTest : public ::testing::Test {
protected:
    CoreTest() : runner(engine) {
        engine::Log::SetConsoleEnabled(false);
        engine::Random::Seed(1234);
    }
    ~CoreTest() override { engine::Log::SetConsoleEnabled(true); }

    engine::LogCapture log;
    // Declared before the engine: recorders still write into it during the final teardown.
    std::vector<std::string> j;
    engine::Engine engine;
    engine::HeadlessRunner runner;
};

// Writes every lifecycle callback it receives into a shared journal as "<tag>.<Callback>".
class Recorder : public engine::Component {
public:
    explicit Recorder(std::vector<std::string>* journal, std::string tagName = "R")
        : journal_(journal), tag_(std::move(tagName)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { ++updates; if (logUpdates) Note("Update"); }
    void FixedUpdate() override { ++fixedUpdates; if (logUpdates) Note("FixedUpdate"); }
    void LateUpdate() override { if (logUpdates) Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int updates = 0;
    int fixedUpdates = 0;
    bool logUpdates = false;

private:
    void Note(const char* what) { journal_->push_back(tag_ + "." + what); }
    std::vector<std::string>* journal_;
    std::string tag_;
};

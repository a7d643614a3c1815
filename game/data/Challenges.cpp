/*
 * Builds a challenge list that has an entry at each index below kMinimumCount whatever the file
 * holds, and reads how far the player has got. Load checks the entries one by one and puts
 * BuiltIn(i) in the place of a bad one, so later entries keep their numbers. An unreadable file
 * gives the whole built-in list, and a short one is topped up from it. Shared keeps the first
 * result until ResetShared drops it.
 */
#include "game/data/Challenges.h"

#include <array>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/AssetPaths.h"
#include "game/data/JsonFields.h"
#include "game/data/JsonFile.h"

using nlohmann::json;

namespace {

// Indexed by the value of challengeType, so the order must match the enum. The JSON has to spell
// these texts exactly.
constexpr std::array<std::string_view, 6> kNames{"ScoreRuns", "HitBoundaries", "HitSixes",
                                                 "HitFours", "TakeWickets", "RestrictRuns"};

// A built-in challenge for an index: goals in rotation, overs growing from 1 to 10 and targets
// kept reachable (runs 6 an over, a four per over, a six every other over, generous run limits).
challengeStats BuiltIn(size_t index) {
    challengeStats c;
    c._myChallenge = static_cast<challengeType>(index % kNames.size());
    // Integer division: indexes 0 to 4 get 1 over, 5 to 9 get 2, and from 45 on it is 10.
    c.overs = std::min<int32_t>(10, 1 + static_cast<int32_t>(index) / 5);
    // Runs from 100 at index 0 to 1472 at index 49.
    c._prize = 100 + static_cast<int32_t>(index) * 28;
    switch (c._myChallenge) {
    case challengeType::ScoreRuns: c._target = 6 * c.overs; break;
    case challengeType::HitBoundaries: c._target = std::max(1, c.overs); break;
    case challengeType::HitSixes: c._target = std::max(1, c.overs / 2); break;
    case challengeType::HitFours: c._target = std::max(1, c.overs); break;
    case challengeType::TakeWickets: c._target = std::min(10, std::max(1, c.overs)); break;
    case challengeType::RestrictRuns: c._target = 12 * c.overs; break;
    }
    return c;
}

std::unique_ptr<Challenges>& SharedSlot() {
    static std::unique_ptr<Challenges> shared;
    return shared;
}

} // namespace

std::string_view ToString(challengeType v) {
    // A negative value becomes a huge size_t, so the one comparison below covers both ends.
    const auto i = static_cast<size_t>(v);
    return i < kNames.size() ? kNames[i] : std::string_view{"?"};
}

std::optional<challengeType> ParseChallengeType(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<challengeType>(i);
    return std::nullopt;
}

Challenges Challenges::Fallback() {
    Challenges c;
    for (size_t i = 0; i < kMinimumCount; ++i) c._challengeStats.push_back(BuiltIn(i));
    return c;
}

Challenges Challenges::Load(const std::filesystem::path& path) {
    const std::string file = path.string();
    std::string problem;
    std::optional<json> parsed = JsonFile::Read(path, problem);
    if (!parsed) {
        engine::Log::Error(file + ": " + problem + "; using the built-in challenges");
        return Fallback();
    }
    const json& root = *parsed;
    if (!root.is_object() || !root.contains("_challengeStats") || !root["_challengeStats"].is_array()) {
        engine::Log::Error(file + ": `_challengeStats`: missing or not an array; using the built-in challenges");
        return Fallback();
    }
    Challenges out;
    const json& list = root["_challengeStats"];
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = file + ": challenge " + std::to_string(i);
        bool ok = true;
        challengeStats c;
        // No separate range handler is passed, so an out-of-range number also lands here and
        // clears ok, just like a wrong type.
        JsonFields f(list[i], [&](const std::string& field, const std::string& problem) {
            engine::Log::Error(where + " `" + field + "`: " + problem);
            ok = false;
        });
        std::string goal;
        if (f.String("_myChallenge", goal)) {
            if (auto g = ParseChallengeType(goal))
                c._myChallenge = *g;
            else {
                engine::Log::Error(where + " `_myChallenge`: unknown value \"" + goal + "\"");
                ok = false;
            }
        }
        // The goal is read first because it decides the upper limit of the target: 10 for wickets,
        // 1000 for the rest.
        const bool wickets = c._myChallenge == challengeType::TakeWickets;
        f.Int("_target", c._target, 1, wickets ? kLimits.maxWickets : kLimits.maxTarget);
        f.Int("overs", c.overs, 1, kLimits.maxOvers);
        // A missing prize keeps the default of 100, but one that is present and out of range still
        // gets the whole entry replaced.
        f.Int("_prize", c._prize, 1, kLimits.maxPrize, false);
        // Challenge numbers are positions, so a bad entry is replaced rather than dropped.
        if (!ok) {
            engine::Log::Error(where + ": replaced by the built-in challenge of that number");
            c = BuiltIn(i);
        }
        out._challengeStats.push_back(c);
    }
    if (out._challengeStats.size() < kMinimumCount) {
        engine::Log::Error(file + ": `_challengeStats`: has " + std::to_string(out._challengeStats.size()) +
                           " challenges, needs " + std::to_string(kMinimumCount) + "; the rest are built-in");
        // With 12 entries in the file this adds BuiltIn(12) to BuiltIn(49). A list longer than the
        // minimum is kept whole.
        for (size_t i = out._challengeStats.size(); i < kMinimumCount; ++i) out._challengeStats.push_back(BuiltIn(i));
    }
    return out;
}

const Challenges& Challenges::Shared() {
    auto& slot = SharedSlot();
    // Callers get a reference into the slot, so it must not be used after ResetShared.
    if (!slot) slot = std::make_unique<Challenges>(Load(AssetPaths::Resolve("challenges.json")));
    return *slot;
}

void Challenges::ResetShared() { SharedSlot().reset(); }

int Challenges::CompletedCount() {
    const int stored = engine::KeyValueStore::Main().GetInt("challengesCompleted", 0);
    const int last = static_cast<int>(kMinimumCount);
    if (stored >= 0 && stored <= last) return stored;
    // A stored -3 counts as 0 and 75 as 50; the stored value itself is not rewritten.
    const int clamped = stored < 0 ? 0 : last;
    engine::Log::Error(fmt::format("stored challengesCompleted {} is out of range; counting {}", stored, clamped));
    return clamped;
}

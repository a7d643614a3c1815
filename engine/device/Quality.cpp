/*
 * Holds the level names and the current index in one function-local static, built on first use.
 * SetLevel and SetNames both keep the index inside the list, which is what lets LevelName index it
 * unchecked.
 */
#include "engine/device/Quality.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fmt/format.h>

namespace engine {
namespace {

constexpr int kDefaultLevel = 2;

std::vector<std::string> DefaultNames() { return {"Very Low", "Low", "Medium", "High"}; }

struct State {
    std::vector<std::string> names = DefaultNames();
    int level = kDefaultLevel;
};

State& S() {
    static State state;
    return state;
}

} // namespace

const std::vector<std::string>& Quality::Names() { return S().names; }
int Quality::Count() { return static_cast<int>(S().names.size()); }
int Quality::Level() { return S().level; }
const std::string& Quality::LevelName() { return S().names[static_cast<size_t>(S().level)]; }

void Quality::SetLevel(int index) {
    const int last = Count() - 1;
    if (index < 0 || index > last) {
        // Clamping needs last to be at least 0, which holds because SetNames refuses an empty
        // list.
        const int clamped = std::clamp(index, 0, last);
        Log::Error(fmt::format("Quality: level {} is out of range 0..{}; using {} (\"{}\")", index,
                               last, clamped, S().names[static_cast<size_t>(clamped)]));
        index = clamped;
    }
    S().level = index;
}

void Quality::SetNames(std::vector<std::string> names) {
    if (names.empty()) {
        Log::Error("Quality: refused an empty list of quality levels");
        return;
    }
    S().names = std::move(names);
    // Must follow the assignment, as Count() reads the new list: level 3 with two names becomes
    // min(3, 1) = 1.
    S().level = std::min(S().level, Count() - 1);
}

void Quality::Reset() {
    S().names = DefaultNames();
    S().level = kDefaultLevel;
}

} // namespace engine

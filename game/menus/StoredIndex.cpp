/*
 * Guards stored numbers before they are used as indices, and builds the keys they are kept under.
 */
#include "game/menus/StoredIndex.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

#include <fmt/format.h>

int StoredIndex::Read(std::string_view key, int fallback, int count) {
    auto& store = engine::KeyValueStore::Main();
    // A missing key is normal and stays silent. The fallback is returned unchecked, so callers
    // must pass a usable one.
    if (!store.HasKey(key)) return fallback;
    const int v = store.GetInt(key, fallback);
    if (v >= 0 && v < count) return v;
    engine::Log::Error(fmt::format("Stored value {} of \"{}\" is out of range 0..{}; using {}", v, key, count - 1, fallback));
    return fallback;
}

std::string StoredIndex::Key(std::string_view prefix, int a) { return fmt::format("{}{}", prefix, a); }

std::string StoredIndex::Key(std::string_view prefix, int a, int b) { return fmt::format("{}{}{}", prefix, a, b); }

/*
 * Hands out clip sets from one slot per language, filled on demand. Language asks for the pack on
 * each call until it is ready or has failed, then loads or gives up and marks the slot settled;
 * later calls return the same set without further work. An empty set may therefore just be early,
 * and Settled tells a caller whether to ask again. LoadLanguage and Load bypass the slots and read
 * directly from the root they are given.
 */
#include "game/commentary/CommentryLibrary.h"

#include <fmt/format.h>

#include "engine/core/AssetPacks.h"
#include "engine/core/Log.h"
#include "game/data/AssetPaths.h"

namespace {

struct Slot {
    Commentry set;
    // Kept apart from the set being empty, because a failed language is final too and must not be
    // requested again.
    bool settled = false;
};

std::array<Slot, CommentryLibrary::kLanguages>& Slots() {
    static std::array<Slot, CommentryLibrary::kLanguages> slots;
    return slots;
}

} // namespace

std::string CommentryLibrary::PackName(int language) { return fmt::format("commentary-{}", language); }

void CommentryLibrary::Prefetch(int language) {
    if (language >= 0 && language < kLanguages) engine::AssetPacks::Request(PackName(language));
}

const Commentry& CommentryLibrary::Language(int language) {
    static const Commentry none;
    if (language < 0 || language >= kLanguages) {
        engine::Log::Error(fmt::format("commentary: no language {} (0..{}); silent", language, kLanguages - 1));
        return none;
    }
    Slot& slot = Slots()[size_t(language)];
    if (slot.settled) return slot.set;
    switch (engine::AssetPacks::Request(PackName(language))) {
    case engine::AssetPacks::State::Loading:
        return slot.set;  // still empty: silent until the clips are here
    case engine::AssetPacks::State::Failed:
        engine::Log::Error(fmt::format("commentary: the {} clips never arrived; the commentary stays silent",
                                       kLanguageNames[size_t(language)]));
        break;
    case engine::AssetPacks::State::Ready:
        slot.set = LoadLanguage(AssetPaths::Resolve("audio/commentary"), language);
        break;
    }
    slot.settled = true;
    return slot.set;
}

bool CommentryLibrary::Settled(int language) {
    // An index out of range counts as settled, so a caller that polls stops asking.
    return language < 0 || language >= kLanguages || Slots()[size_t(language)].settled;
}

// Assigns over the slots in place: references handed out by Language stay valid but now see an
// empty set.
void CommentryLibrary::Forget() { Slots() = {}; }

Commentry CommentryLibrary::LoadLanguage(const std::filesystem::path& root, int language) {
    Commentry set;
    const auto dir = root / std::to_string(language);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        engine::Log::Error(fmt::format("commentary: no clips for language {} ({} is missing); it stays silent",
                                       language, dir.string()));
        return set;
    }
    for (const auto& list : Commentry::kLists) {
        auto& clips = set.*(list.clips);
        // Numbering must have no gaps: with four_0, four_1 and four_3 on disk, four_3 is never
        // reached.
        for (int n = 0;; ++n) {
            const auto file = dir / fmt::format("{}_{}.ogg", list.name, n);
            if (!std::filesystem::exists(file, ec)) break;
            // A clip that fails to decode is logged by the decoder and left out of its list.
            if (auto clip = engine::AudioClip::Load(file.string())) clips.push_back(std::move(clip));
        }
    }
    return set;
}

std::vector<Commentry> CommentryLibrary::Load(const std::filesystem::path& root) {
    std::vector<Commentry> sets;
    for (int lang = 0; lang < kLanguages; ++lang) sets.push_back(LoadLanguage(root, lang));
    return sets;
}

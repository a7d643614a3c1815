#include "game/commentary/CommentryLibrary.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/data/AssetPaths.h"

std::vector<Commentry> CommentryLibrary::Load(const std::filesystem::path& root) {
    std::vector<Commentry> sets(kLanguages);
    for (int lang = 0; lang < kLanguages; ++lang) {
        const auto dir = root / std::to_string(lang);
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) {
            engine::Log::Error(fmt::format("commentary: no clips for language {} ({} is missing); it stays silent",
                                           lang, dir.string()));
            continue;
        }
        for (const auto& list : Commentry::kLists) {
            auto& clips = sets[size_t(lang)].*(list.clips);
            for (int n = 0;; ++n) {
                const auto file = dir / fmt::format("{}_{}.ogg", list.name, n);
                if (!std::filesystem::exists(file, ec)) break;
                // A clip that fails to decode is logged by the decoder and left out of its list.
                if (auto clip = engine::AudioClip::Load(file.string())) clips.push_back(std::move(clip));
            }
        }
    }
    return sets;
}

const std::vector<Commentry>& CommentryLibrary::Shared() {
    static const std::vector<Commentry> sets = Load(AssetPaths::Resolve("audio/commentary"));
    return sets;
}

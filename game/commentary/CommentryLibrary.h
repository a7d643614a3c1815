#pragma once
#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include "game/commentary/Commentry.h"

// The commentary clip sets, one per language, read from assets/audio/commentary/<language>/
// <list>_<n>.ogg (n from 0 up to the first missing number). Loaded once per run and shared by every
// match scene, since decoding ~150 clips is not free.
class CommentryLibrary {
public:
    // Languages in index order, as the clip folders hold them: 0 Hindi, 1 English (the default).
    // The stored "commentryId" is this index; whatever names a language (the options' buttons)
    // takes its name from here.
    static constexpr int kLanguages = 2;
    static constexpr int kDefaultLanguage = 1;
    static constexpr std::array<std::string_view, kLanguages> kLanguageNames{"Hindi", "English"};

    // The shared sets from the game's assets folder (loaded on first use).
    static const std::vector<Commentry>& Shared();
    // Reads the sets under `root`; a missing language folder gives an empty set and an error line.
    static std::vector<Commentry> Load(const std::filesystem::path& root);
};

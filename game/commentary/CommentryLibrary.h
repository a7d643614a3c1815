#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/commentary/Commentry.h"

// The commentary clip sets, one per language, read from assets/audio/commentary/<language>/
// <list>_<n>.ogg (n from 0 up to the first missing number). Each language is decoded once per run,
// when first spoken, and shared by every match scene, since decoding ~75 clips is not free. Each
// language's folder is an asset pack of its own (engine/core/AssetPacks): the browser build
// downloads only the chosen language, after its first frame, and another one when the player
// chooses it.
class CommentryLibrary {
public:
    // Languages in index order, as the clip folders hold them: 0 Hindi, 1 English (the default).
    // The stored "commentryId" is this index; whatever names a language (the options' buttons)
    // takes its name from here.
    static constexpr int kLanguages = 2;
    static constexpr int kDefaultLanguage = 1;
    static constexpr std::array<std::string_view, kLanguages> kLanguageNames{"Hindi", "English"};

    // The pack holding a language's clips: "commentary-<language>".
    static std::string PackName(int language);
    // Starts fetching a language's clips where the build ships them apart, without decoding them
    // (the menus ask for the chosen language, the options for a newly chosen one).
    static void Prefetch(int language);
    // The shared set of one language from the game's assets, decoded at the first call once its
    // clips are there. Empty (silent) while they are still on their way, and for good when they
    // never came or the language does not exist (each said once on the error line).
    static const Commentry& Language(int language);
    // Whether Language(language) is final: decoded, or known never to come.
    static bool Settled(int language);
    // Forgets the decoded sets (tests; the asset packs are reset apart).
    static void Forget();

    // Reads one language's set under root/<language>; a missing folder gives an empty set and an
    // error line.
    static Commentry LoadLanguage(const std::filesystem::path& root, int language);
    // Every language's set under `root`.
    static std::vector<Commentry> Load(const std::filesystem::path& root);
};

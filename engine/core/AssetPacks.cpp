#include "engine/core/AssetPacks.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <map>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

struct Packs {
    std::map<std::string, AssetPacks::State> states;
    AssetPacks::Fetcher fetcher;
    bool fetcherSet = false;
};

Packs& packs() {
    static Packs p;
    return p;
}

#ifdef __EMSCRIPTEN__
// The page downloads NAME.pack beside the program and unpacks it into the file system
// (korvalenPacks in web/pre.js), then calls korvalen_asset_pack_arrived; under node the game
// reads it from its folder before this returns. A program without the page's script (the test
// programs under node, on the real disk) has every pack in its assets folder already.
void FetchFromPage(const std::string& name) {
    const int page = EM_ASM_INT({
        if (typeof korvalenPacks === 'undefined') return 0;
        korvalenPacks.load(UTF8ToString($0));
        return 1;
    }, name.c_str());
    if (!page) AssetPacks::Arrived(name, true);
}
#endif

AssetPacks::Fetcher& fetcher() {
    Packs& p = packs();
#ifdef __EMSCRIPTEN__
    if (!p.fetcherSet) p.fetcher = FetchFromPage;
#endif
    return p.fetcher;
}

} // namespace

AssetPacks::State AssetPacks::Request(const std::string& name) {
    auto& states = packs().states;
    if (auto it = states.find(name); it != states.end()) return it->second;
    const Fetcher& fetch = fetcher();
    if (!fetch) return states[name] = State::Ready;
    states[name] = State::Loading;
    fetch(name);  // may report at once
    return states[name];
}

void AssetPacks::Arrived(const std::string& name, bool ok, const std::string& reason) {
    auto& states = packs().states;
    auto it = states.find(name);
    if (it == states.end() || it->second != State::Loading) {
        Log::Error(fmt::format("Assets: pack '{}' arrived without being asked for; ignored", name));
        return;
    }
    it->second = ok ? State::Ready : State::Failed;
    if (!ok)
        Log::Error(fmt::format("Assets: pack '{}' could not be loaded ({}); going on without it", name,
                                reason.empty() ? "no reason given" : reason));
}

void AssetPacks::SetFetcher(Fetcher f) {
    packs().fetcher = std::move(f);
    packs().fetcherSet = true;
}

void AssetPacks::Reset() {
    packs() = Packs{};
}

} // namespace engine

#ifdef __EMSCRIPTEN__
// The page's report of a download's end (web/pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE void korvalen_asset_pack_arrived(const char* name, int ok, const char* reason) {
    engine::AssetPacks::Arrived(name ? name : "", ok != 0, reason ? reason : "");
}
#endif

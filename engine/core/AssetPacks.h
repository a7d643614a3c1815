#pragma once
#include <functional>
#include <string>

namespace engine {

// Parts of the assets that a build may ship apart from the rest and fetch only when first asked
// for: the browser build downloads each pack in the background (web/pre.js), so the page's first
// frame waits only for what every scene needs. Natively every pack is in the assets folder
// already and ready at once. A pack that fails to arrive stays failed for the run, said once on
// the error line: whatever needed it goes without (a silent commentary), never down.
class AssetPacks {
public:
    enum class State { Loading, Ready, Failed };

    // Where `name` stands; the first call starts its download.
    static State Request(const std::string& name);
    // The download's end, reported by whatever fetched it: its files are in place (ok) or not
    // (`reason` says why).
    static void Arrived(const std::string& name, bool ok, const std::string& reason = {});

    // Starts fetching a pack; Arrived reports its end (maybe before this returns). Without one
    // every pack is ready at once, as natively. The browser build sets the page's own.
    using Fetcher = std::function<void(const std::string& name)>;
    static void SetFetcher(Fetcher fetcher);
    // Forgets every request and the fetcher (tests).
    static void Reset();
};

} // namespace engine

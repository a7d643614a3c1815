#include "engine/device/Url.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fmt/format.h>

namespace engine {
namespace {
Url::Opener& OpenerSlot() {
    static Url::Opener opener;
    return opener;
}
} // namespace

bool Url::Open(std::string_view url) {
    // A newline or escape in an address would forge log lines and is never part of a real link.
    const bool control = std::any_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
    if (url.empty() || control) {
        Log::Error(fmt::format("Url: refused to open an address of {} characters{}", url.size(),
                               control ? " with control characters" : ""));
        return false;
    }
    std::string address(url);
    Log::Info(address);
    auto& opener = OpenerSlot();
    return opener ? opener(address) : false;
}

void Url::SetOpener(Opener opener) { OpenerSlot() = std::move(opener); }

} // namespace engine

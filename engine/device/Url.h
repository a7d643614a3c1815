#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Opens web and app-store addresses. The address is always logged; it is handed to the platform
// (a browser or the store app) only when the front end has installed an opener. The address is
// never passed to a shell.
class Url {
public:
    // Returns true when the platform accepted the address.
    using Opener = std::function<bool(const std::string& url)>;

    // Logs `url` as an info line (the exact address, nothing added) and passes it to the opener.
    // An empty address or one with control characters is refused with an error line. Returns
    // true when an opener took it.
    static bool Open(std::string_view url);
    // Installs the platform's opener; nullptr removes it (headless runs only log).
    static void SetOpener(Opener opener);
};

} // namespace engine

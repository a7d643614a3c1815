#pragma once

namespace engine {

// Whether the device can reach the internet. There is no network service to ask on this
// platform, so reachability is a setting: off unless the front end, a test or the sim turns it on.
// The game only asks "is any network there" once at start.
class Network {
public:
    // True when some network is reachable.
    static bool IsReachable();
    // Sets what IsReachable reports from now on.
    static void SetReachable(bool reachable);
};

} // namespace engine

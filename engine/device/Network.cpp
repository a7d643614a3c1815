/*
 * Keeps reachability in one atomic flag, so threads can set and read it.
 */
#include "engine/device/Network.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> g_reachable{false};
}

bool Network::IsReachable() { return g_reachable.load(); }
void Network::SetReachable(bool reachable) { g_reachable.store(reachable); }

} // namespace engine

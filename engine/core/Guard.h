#pragma once
#include <string_view>
#include <utility>

namespace engine {

namespace detail {
// Logs the exception being handled as "<what> failed: <reason>". Call only inside a catch block.
void LogCurrentException(std::string_view what);
} // namespace detail

// Runs a callback that game code supplied (an event handler, an invoke, a UI listener, a contact
// callback, an animation event) so that nothing it throws ends the process: an exception is
// logged as "<what> failed: <reason>" and swallowed. Returns true when the callback returned
// normally. Costs nothing on the path that does not throw.
template <class F>
bool CallGuarded(std::string_view what, F&& fn) {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (...) {
        detail::LogCurrentException(what);
        return false;
    }
}

} // namespace engine

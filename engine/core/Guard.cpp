/*
 * Turns the exception being handled into one error line, falling back to "unknown exception" for
 * types not derived from std::exception.
 */
#include "engine/core/Guard.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

void LogCurrentException(std::string_view what) {
    std::string reason = "unknown exception";
    try {
        // Rethrows to recover the type; with no exception in flight this would terminate.
        throw;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
    }
    std::string line(what);
    line += " failed: ";
    line += reason;
    Log::Error(line);
}

} // namespace engine::detail

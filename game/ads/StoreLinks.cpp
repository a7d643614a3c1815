/*
 * Turns a package identifier into a store address and opens it, once OpenDetails has checked the
 * identifier with IsPackageId.
 */
#include "game/ads/StoreLinks.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/device/Url.h"

StoreLinks::Settings StoreLinks::settings;

bool StoreLinks::IsPackageId(std::string_view id) {
    if (id.empty() || id.size() > 200) return false;
    // Characters with a meaning in a query, such as '&' and '=', are refused, so the identifier
    // can be appended unescaped: a.b_1 passes, a-b does not. The cast keeps bytes above 127 from
    // reaching isalnum as negative values.
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') return false;
    return true;
}

std::string StoreLinks::DetailsPage(std::string_view packageId) {
    // Nothing is checked here, so a caller other than OpenDetails must test the identifier first.
    return settings.detailsPage + "?id=" + std::string(packageId);
}

bool StoreLinks::OpenDetails(std::string_view packageId) {
    if (!IsPackageId(packageId)) {
        engine::Log::Error("Not a store package identifier: '" + std::string(packageId) + "'");
        return false;
    }
    engine::Url::Open(DetailsPage(packageId));
    return true;
}

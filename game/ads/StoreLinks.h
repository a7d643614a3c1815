#pragma once
#include <string>
#include <string_view>

// App-store pages of games by package identifier: ours for the rating, our other games for the
// house ads and the cross-promotion. Only authored identifiers are ever opened, and only through
// the device's URL service.
class StoreLinks {
public:
    struct Settings {
        std::string detailsPage = "store://details";       // the store's details-page address
        std::string ownPackage = "games.korvalen.cricket";  // this game
    };
    static Settings settings;

    // The details-page address with the query key id set to the identifier.
    static std::string DetailsPage(std::string_view packageId);
    // Opens the details page; an identifier with anything but letters, digits, '.' and '_' is
    // refused with an error line. Returns whether the address was handed on.
    static bool OpenDetails(std::string_view packageId);
    static bool IsPackageId(std::string_view packageId);
};

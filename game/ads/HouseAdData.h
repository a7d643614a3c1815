#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

// One of our other games on a rotating house-ad banner (a record of CV_CustomAdData).
struct AdData {
    std::string _name;
    std::string _link;          // store package identifier
    std::string _bannerSprite;  // sprite name
    engine::Color _color{1, 1, 1, 1};
};

// The banner's list of games (a data asset).
struct CV_CustomAdData {
    std::vector<AdData> _ads;
};

// One game of the cross-promotion panel (a data asset).
struct CVS_AdData {
    std::string gameName;
    std::string adImage;        // sprite names
    std::string gameIconImage;
    std::string adURL;          // store package identifier
};

// Our own made-up catalogue of other games, for scenes that are not authored with their own.
struct HouseAdCatalogue {
    // One game of the house-ad panel: its name, a line about it and its store package.
    struct HouseAd {
        std::string title, tagLine, link;
    };
    static CV_CustomAdData Banners();
    static std::vector<HouseAd> Panel();
    static std::vector<CVS_AdData> Promotions();
};

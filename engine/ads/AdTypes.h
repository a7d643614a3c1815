#pragma once
#include <cstdint>
#include <string>

namespace engine {

enum class AdFormat { Banner, Interstitial, AppOpen, Rewarded };
const char* AdFormatName(AdFormat format);

// What the operating system tells an app about itself: in front of the player or not.
enum class AppState { Foreground, Background };
const char* AppStateName(AppState state);

// Where a banner strip is anchored on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner's size in screen pixels.
struct AdSize {
    int width = 320;
    int height = 50;
    // The adaptive size for a strip as wide as `screenWidth` pixels in the current orientation:
    // roughly an eighth of the width tall, between 50 and 90 pixels.
    static AdSize AnchoredAdaptive(int screenWidth);
};

// Targeting for one request. The game sends empty requests; the type exists so call sites read
// like they would against a real network.
struct AdRequest {};

struct AdError {
    // The device has no network: offline, no ad can load, which is ordinary rather than a fault.
    static constexpr int kNoConnection = 2;

    int code = 0;
    std::string message;

    bool NoConnection() const { return code == kNoConnection; }
};

// Revenue reported for one impression: micros of `currencyCode`.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

struct AdReward {
    double amount = 0;
    std::string type;
};

} // namespace engine

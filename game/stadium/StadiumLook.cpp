#include "game/stadium/StadiumLook.h"

namespace {

std::vector<StadiumLook> Make() {
    std::vector<StadiumLook> all;

    // A harbour-side oval: one white bowl all round, blue seats, four floodlight masts.
    StadiumLook harbour;
    harbour.name = "Harbour Oval";
    harbour.shape = StadiumLook::Shape::Bowl;
    harbour.standsInner = 84;
    harbour.standsOuter = 112;
    harbour.standsHeight = 24;
    harbour.standSections = 8;
    harbour.structure = {0.92f, 0.93f, 0.95f, 1};
    harbour.trim = {0.1f, 0.32f, 0.62f, 1};
    harbour.crowdTint = {0.9f, 0.95f, 1.08f, 1};
    harbour.crowdSeed = 11;
    harbour.floodlightTowers = 4;
    harbour.bigScreenDegrees = 24;
    harbour.billboards = 4;
    harbour.adColours = {{0.85f, 0.12f, 0.1f, 1}, {0.1f, 0.3f, 0.8f, 1}, {0.95f, 0.78f, 0.1f, 1}, {0.1f, 0.55f, 0.3f, 1}};
    all.push_back(harbour);

    // A county ground: low stands apart on grass banks with trees between them, and the members'
    // pavilion behind the far sight screen under its red roof. No lights: it plays by day.
    StadiumLook park;
    park.name = "Northgate Park";
    park.shape = StadiumLook::Shape::Pavilions;
    park.standsInner = 84;
    park.standsOuter = 100;
    park.standsHeight = 10;
    park.standSections = 4;
    park.structure = {0.93f, 0.9f, 0.8f, 1};
    park.trim = {0.16f, 0.36f, 0.2f, 1};
    park.roof = {0.62f, 0.16f, 0.12f, 1};
    park.crowdTint = {1.05f, 1.0f, 0.92f, 1};
    park.crowdSeed = 29;
    park.floodlightTowers = 0;
    park.bigScreenDegrees = 26;
    park.billboards = 0;
    park.trees = true;
    park.adColours = {{0.1f, 0.4f, 0.2f, 1}, {0.95f, 0.95f, 0.92f, 1}, {0.55f, 0.12f, 0.15f, 1}};
    park.skyTop = {0.32f, 0.55f, 0.88f};
    park.skyHorizon = {0.86f, 0.9f, 0.92f};
    park.sunColor = {1.0f, 0.95f, 0.82f};
    park.ambient = {0.45f, 0.46f, 0.44f};
    park.fogColor = {0.8f, 0.85f, 0.88f};
    all.push_back(park);

    // A modern arena: two tiers in dark steel and orange seats under a cantilever roof ring with
    // its lamps along the edge, glowing boards, played into the evening.
    StadiumLook kestrel;
    kestrel.name = "Kestrel Bowl";
    kestrel.shape = StadiumLook::Shape::DoubleTier;
    kestrel.standsInner = 84;
    kestrel.standsOuter = 120;
    kestrel.standsHeight = 34;
    kestrel.standSections = 6;
    kestrel.structure = {0.3f, 0.31f, 0.35f, 1};
    kestrel.trim = {0.95f, 0.45f, 0.08f, 1};
    kestrel.roof = {0.78f, 0.79f, 0.82f, 1};
    kestrel.crowdTint = {1.1f, 0.92f, 0.8f, 1};
    kestrel.crowdSeed = 47;
    kestrel.floodlightTowers = 0;
    kestrel.roofLights = true;
    kestrel.bigScreenDegrees = 30;
    kestrel.billboards = 6;
    kestrel.adColours = {{0.95f, 0.45f, 0.05f, 1}, {0.08f, 0.08f, 0.1f, 1}, {0.2f, 0.75f, 0.95f, 1}, {0.9f, 0.1f, 0.5f, 1}};
    kestrel.ledBoards = true;
    kestrel.skyTop = {0.1f, 0.14f, 0.35f};
    kestrel.skyHorizon = {0.93f, 0.6f, 0.4f};
    kestrel.sunColor = {1.0f, 0.82f, 0.62f};
    kestrel.ambient = {0.38f, 0.38f, 0.45f};
    kestrel.fogColor = {0.55f, 0.5f, 0.55f};
    all.push_back(kestrel);
    return all;
}

} // namespace

const std::vector<StadiumLook>& StadiumLook::All() {
    static const std::vector<StadiumLook> all = Make();
    return all;
}

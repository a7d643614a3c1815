#pragma once
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}  // namespace engine

// For tools that watch the match window from outside and cannot time a moment of play by
// themselves: one line in an events file at each moment (the ball's release, a shot starting with
// its timing grade, the ball off the bat, a catch, a throw, the keeper taking a throw, the toss
// coin going up, what each delivery came to and each wicket), and for the kinds of moment asked for, the frame saved as a PNG by the game
// itself a set time after the moment. It only watches the play; it changes nothing.
class EventShots : public engine::Component {
public:
    struct Settings {
        float hitPictureAfter = 0.4f;      // after the bat meets the ball: its first ten metres, from above
        float timingPictureAfter = 0.35f;  // after the bat meets the ball: the timing word is up
        float catchPictureAfter = 0.1f;    // after the catch is taken: the ball in the fielder's hands
        float throwPictureAfter = 0.2f;    // after the throw is marked (0.1 s after its release): mid-flight
        float keeperPictureAfter = 0.05f;  // after the keeper takes a throw: the ball in his gloves
        float tossPictureAfter = 0.5f;     // after the coin leaves the hand: near the top of its flight
        int picturesPerKind = 3;           // pictures kept of each kind of moment
        // The fielding moments are pictured from close by, toward the field camera from the ball
        // and above it: from the field camera a ball in a fielder's hands is a pixel or two.
        float closeDistance = 5.5f;        // metres from the ball
        float closeHeight = 1.5f;          // metres above the ball
        float closeFieldOfView = 40;       // degrees
        // The ball off the bat is pictured from straight above the striker's end, the bowler's
        // end at the top, so the direction it went reads as on a field chart.
        float aboveHeight = 32;            // metres over the striker's crease
        float aboveFieldOfView = 50;       // degrees: some 30 m of field top to bottom
    };
    Settings settings;

    // The kinds of moment, as written in the events file and asked for in the picture list.
    static constexpr const char* kKinds[] = {"release", "shot", "hit", "timing", "catch", "throw", "keeper", "toss"};

    std::string eventsPath;            // empty: no events file
    std::string pictureDir = ".";      // where the pictures go, as <kind>-<n>.png
    std::set<std::string> pictureKinds;

    // What is seen of the play in one frame.
    struct Seen {
        bool swinging = false;      // the striker's swing is on
        bool hit = false;           // the ball came off the bat
        bool caught = false;        // a fielder holds a ball he took on the full
        bool thrown = false;        // the ball was thrown in
        bool keeperHas = false;     // the keeper holds the ball
        bool coinFlying = false;    // the toss coin is in the air
    };
    // The moments between two frames' sights, in the order of `kKinds`.
    static std::vector<std::string> Moments(const Seen& before, const Seen& now);

    // Parses "catch,throw, keeper" into kinds; an unknown kind gets an error line and is skipped.
    static std::set<std::string> ParseKinds(std::string_view list);

    // Creates the watcher (kept across scene loads) when the environment asks for one:
    // KORVALEN_EVENTS_FILE for the events, KORVALEN_SHOT_EVENTS and KORVALEN_SHOT_DIR for the
    // pictures. Returns it, or null when neither is set.
    static EventShots* InstallFromEnvironment();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Where a kind of moment is pictured from: the field camera, close by the ball, or above.
    enum class View { Field, Close, Above };
    static View ViewFor(const std::string& kind);

    // Lines written so far, and pictures asked for, by kind.
    int Count(const std::string& kind) const;

private:
    struct Due {
        std::string path;
        double at;
        View view;
    };
    Seen Look() const;
    void Write(const std::string& line);
    void Note(const std::string& kind, const std::string& detail);

    engine::EventToken release_, finished_, scored_;
    double releasedAt_ = -1;  // game time of the last release
    bool aiBatting_ = false;
    Seen last_;
    std::vector<Due> due_;
    std::vector<std::pair<std::string, int>> counts_, pictures_;
    engine::Ref<engine::Camera> closeCam_;
    View viewThisFrame_ = View::Field;
    std::FILE* file_ = nullptr;
    bool fileFailed_ = false;
};

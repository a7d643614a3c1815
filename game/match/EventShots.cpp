/*
 * Turns the state of play into a log of moments and a queue of timed pictures. Update takes a
 * snapshot with Look, compares it with the last one through Moments and passes each change to
 * Note, while delivery events call Note directly for releases, outcomes and wickets. Note counts
 * the moment, writes its line and may queue a picture in due_. When a picture falls due, Update
 * asks the renderer for the next frame and sets viewThisFrame_, which LateUpdate reads in the same
 * frame to place the extra camera; the next Update switches that camera off.
 */
#include "game/match/EventShots.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/data/BallData.h"
#include "engine/render/RenderSystem.h"
#include "game/batting/BattingUiManager.h"
#include "game/delivery/Ball.h"
#include "game/delivery/Bowler.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/batting/BatsmanController.h"
#include "game/data/FieldGeometry.h"
#include "game/match/MatchSceneRig.h"
#include "game/match/TossManager.h"
#include "game/events/DeliveryEvents.h"

namespace {

const char* kGrades[] = {"EARLY", "PERFECT", "LATE"};
const char* kDirections[] = {"SquareLeg", "Point", "Cover",  "LongOff",  "Straight",
                             "LongOn",    "MidWicket", "FineLeg", "ThirdMan", "Back"};

// Uses _currentShot as an index into kDirections, so the table must keep the order of its values.
// A missing striker or bat, or a value outside 0 to 9, gives "none".
std::string DirectionName() {
    BatsmanController* s = BatsmanController::_striker.Get();
    if (!s || !s->_bat) return "none";
    const int i = static_cast<int>(s->_bat->_currentShot);
    return i >= 0 && i < int(std::size(kDirections)) ? kDirections[i] : "none";
}

// Adds the key at zero when it is new. A later call that adds another key can move the vector's
// storage, so the returned reference must be used at once and not kept.
int& CountOf(std::vector<std::pair<std::string, int>>& counts, const std::string& key) {
    for (auto& c : counts)
        if (c.first == key) return c.second;
    counts.emplace_back(key, 0);
    return counts.back().second;
}

// The shot moments are counted apart for the player's and the computer's batting: a picture of
// the player's timing word is not used up by the computer's innings.
bool PerBattingSide(const std::string& kind) { return kind == "shot" || kind == "hit" || kind == "timing"; }

}  // namespace

// A moment is a flag that was false in the last frame and is true in this one, so a flag that
// stays up is reported once. A hit and a catch first seen in the same frame give hit, timing,
// catch in that order.
std::vector<std::string> EventShots::Moments(const Seen& before, const Seen& now) {
    std::vector<std::string> out;
    if (now.swinging && !before.swinging) out.push_back("shot");
    if (now.hit && !before.hit) {
        out.push_back("hit");
        out.push_back("timing");  // the bat shows its grade as it meets the ball
    }
    if (now.caught && !before.caught) out.push_back("catch");
    if (now.thrown && !before.thrown) out.push_back("throw");
    // Only a throw taken counts: the keeper gathering a delivery is every other ball.
    if (now.keeperHas && !before.keeperHas && now.thrown) out.push_back("keeper");
    if (now.coinFlying && !before.coinFlying) out.push_back("toss");
    return out;
}

EventShots::View EventShots::ViewFor(const std::string& kind) {
    if (kind == "catch" || kind == "throw" || kind == "keeper") return View::Close;
    if (kind == "hit") return View::Above;
    return View::Field;
}

std::set<std::string> EventShots::ParseKinds(std::string_view list) {
    std::set<std::string> kinds;
    size_t at = 0;
    // With <= an empty list still takes one pass, which finds an empty word and adds nothing. For
    // "catch, throw" the words are cut at 0 to 5 and 6 to 12, the space is trimmed, and at = 13
    // ends the loop.
    while (at <= list.size()) {
        size_t end = list.find(',', at);
        if (end == std::string_view::npos) end = list.size();
        std::string_view word = list.substr(at, end - at);
        while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
        if (!word.empty()) {
            bool known = false;
            for (const char* k : kKinds) known = known || word == k;
            if (known) kinds.insert(std::string(word));
            else engine::Log::Error(fmt::format("EventShots: no moment called '{}' to picture; skipped", word));
        }
        at = end + 1;
    }
    return kinds;
}

EventShots* EventShots::InstallFromEnvironment() {
    const char* events = std::getenv("KORVALEN_EVENTS_FILE");
    const char* kinds = std::getenv("KORVALEN_SHOT_EVENTS");
    const bool wantEvents = events && *events, wantPictures = kinds && *kinds;
    if (!wantEvents && !wantPictures) return nullptr;
    engine::GameObject* g = engine::GameObject::Create("EventShots");
    engine::DontDestroyOnLoad(g);
    auto* shots = g->AddComponent<EventShots>();
    if (wantEvents) shots->eventsPath = events;
    if (wantPictures) shots->pictureKinds = ParseKinds(kinds);
    if (const char* dir = std::getenv("KORVALEN_SHOT_DIR"); dir && *dir) shots->pictureDir = dir;
    return shots;
}

void EventShots::OnEnable() {
    release_ = DeliveryEvents::OnThrowBall.Add(this, [this] {
        releasedAt_ = engine::Time::time;
        BattingUiManager* ui = MatchSceneRig::Current().batting.ui.Get();
        // Fixed at the release and kept until the next one, so the shot and hit that follow are
        // counted under the side that was batting. It must be set before the note below is built
        // from it.
        aiBatting_ = ui && ui->BattingAi;
        // The release force tells a watcher the delivery's pace (the ball's time to the crease).
        const BowlingUiManager* bowling = BowlingUiManager::_bowlingUiManager.Get();
        const Bowler* bowler = bowling ? bowling->_bowler.Get() : nullptr;
        Note("release", fmt::format("ai={} force={:.1f}", aiBatting_ ? 1 : 0, bowler ? bowler->releaseForce : 0.0f));
    });
    // What each delivery came to, for tools that time the match's pace by outcome.
    finished_ = DeliveryEvents::OnBallFinished.Add([this](BallData& d) {
        Note("outcome", fmt::format("runs={} bat={} wide={} noball={}", d._ScoreToAdd + d.runningScore, d.hitbyBat ? 1 : 0,
                                    d._wideball ? 1 : 0, d._noBall ? 1 : 0));
    });
    scored_ = DeliveryEvents::OnHitEvent.Add([this](DeliveryEvents::cricketeventType kind, float) {
        if (kind == DeliveryEvents::cricketeventType::Out || kind == DeliveryEvents::cricketeventType::RunOut)
            Note("wicket", "");
    });
}

void EventShots::OnDisable() {
    DeliveryEvents::OnThrowBall.Remove(release_);
    DeliveryEvents::OnBallFinished.Remove(finished_);
    DeliveryEvents::OnHitEvent.Remove(scored_);
}

void EventShots::OnDestroy() {
    // Closed here and not in OnDisable, because opening the file again would empty it; lines after
    // a re-enable carry on in the same file.
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

EventShots::Seen EventShots::Look() const {
    Seen s;
    if (BatsmanController* striker = BatsmanController::_striker.Get()) s.swinging = striker->hitting;
    if (Ball* ball = Ball::_ball.Get()) {
        const BallData& b = ball->_balldata;
        s.hit = b.hitbyBat;
        // A fielder who picks up a ball off the bat that has not touched the ground holds a catch.
        s.caught = b.pickedUp && b.hitbyBat && !b.hitbyGround && !b.hitByKeeper && !b.throwBall;
        s.thrown = b.throwBall;
        s.keeperHas = b.hitByKeeper;
    }
    if (TossManager* toss = TossManager::instance.Get(); toss && toss->isActiveAndEnabled() && toss->TossCoin &&
                                                          toss->TossCoin->activeInHierarchy()) {
        auto* rb = toss->TossCoin->GetComponent<engine::Rigidbody>();
        s.coinFlying = rb && !rb->isKinematic() && !toss->landed;
    }
    return s;
}

void EventShots::Write(const std::string& line) {
    // One failed open stops later attempts, so the error is logged once and not at each moment.
    if (eventsPath.empty() || fileFailed_) return;
    if (!file_) {
        file_ = std::fopen(eventsPath.c_str(), "w");
        if (!file_) {
            fileFailed_ = true;
            engine::Log::Error("EventShots: cannot write the events file " + eventsPath);
            return;
        }
    }
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);  // a watcher acts on each line as it comes
}

void EventShots::Note(const std::string& kind, const std::string& detail) {
    const std::string key = PerBattingSide(kind) ? kind + (aiBatting_ ? "-computer" : "-player") : kind;
    // Counted before the write and the picture checks, so Count also works with no events file and
    // for kinds that are not pictured.
    ++CountOf(counts_, key);
    Write(fmt::format("{} t={:.3f} wall={:.3f}{}{}", kind, engine::Time::time, engine::Time::realtimeSinceStartup,
                      detail.empty() ? "" : " ", detail));
    // The pictures are counted by key: with picturesPerKind at 3, the fourth hit-player finds 3
    // already taken and is skipped, while hit-computer has its own three.
    if (!pictureKinds.count(kind) || CountOf(pictures_, key) >= settings.picturesPerKind) return;
    const float after = kind == "hit"      ? settings.hitPictureAfter
                        : kind == "timing" ? settings.timingPictureAfter
                        : kind == "catch"  ? settings.catchPictureAfter
                        : kind == "throw"  ? settings.throwPictureAfter
                        : kind == "keeper" ? settings.keeperPictureAfter
                        : kind == "toss"   ? settings.tossPictureAfter
                                           : 0.0f;
    // With the default settings, the player's first hit at t=10.0 queues ./hit-player-1.png for
    // 10.4, and the timing picture of the same contact for 10.35.
    const int n = ++CountOf(pictures_, key);
    due_.push_back({fmt::format("{}/{}-{}.png", pictureDir, key, n), engine::Time::time + after, ViewFor(kind)});
}

int EventShots::Count(const std::string& kind) const {
    int n = 0;
    // The dash keeps the match to whole kinds: "hit" adds up hit-player and hit-computer, so 4 and
    // 2 give 6, and a kind kept under its plain name matches exactly.
    for (const auto& c : counts_)
        if (c.first == kind || c.first.rfind(kind + "-", 0) == 0) n += c.second;
    return n;
}

void EventShots::Update() {
    if (viewThisFrame_ != View::Field) {
        viewThisFrame_ = View::Field;
        if (engine::Camera* cam = closeCam_.Get()) cam->SetEnabled(false);
    }
    const Seen now = Look();
    for (const std::string& kind : Moments(last_, now)) {
        std::string detail;
        if (kind == "shot") {
            // The grade is an index into kGrades, with "?" for a value outside it. A ball released
            // at 20.0 and swung at 20.65 logs after=0.650; before any release it logs -1.
            const int g = BatsmanController::Timing;
            detail = fmt::format("grade={} after={:.3f} dir={} ai={}", g >= 0 && g <= 2 ? kGrades[g] : "?",
                                 releasedAt_ >= 0 ? engine::Time::time - releasedAt_ : -1.0, DirectionName(),
                                 aiBatting_ ? 1 : 0);
        } else if (kind == "hit") {
            detail = "dir=" + DirectionName();
        }
        Note(kind, detail);
    }
    last_ = now;

    auto* render = engine::Engine::Get().FindSystem<engine::RenderSystem>();
    // Entries are not sorted by time, because kinds wait different delays, so the whole list is
    // walked. erase returns the next entry, so ++it belongs just to the branch that keeps one. A
    // moment with no delay that was noted above comes due in this same pass.
    for (auto it = due_.begin(); it != due_.end();) {
        if (engine::Time::time < it->at) {
            ++it;
            continue;
        }
        if (render) render->CaptureNextFrame(it->path);
        if (it->view != View::Field) viewThisFrame_ = it->view;
        Write(fmt::format("picture t={:.3f} file={}", engine::Time::time, it->path));
        it = due_.erase(it);
    }
}

void EventShots::LateUpdate() {
    if (viewThisFrame_ == View::Field) return;
    Ball* ball = Ball::_ball.Get();
    if (viewThisFrame_ == View::Close && !ball) return;
    engine::Camera* cam = closeCam_.Get();
    if (!cam) {
        engine::GameObject* g = engine::GameObject::Create("EventShotsCloseView", &transform());
        cam = g->AddComponent<engine::Camera>();
        cam->nearClipPlane = 0.05f;
        cam->farClipPlane = 800.0f;
        cam->depth = 30;  // over the field cameras, for the one frame pictured
        closeCam_ = cam;
    }
    if (viewThisFrame_ == View::Above) {
        const engine::Vec3 crease{0, 0, FieldGeometry::kStrikerCreaseZ};
        cam->fieldOfView = settings.aboveFieldOfView;
        cam->transform().SetPosition(crease + engine::Vec3(0, settings.aboveHeight, 0));
        // Looking straight down, the usual up axis (0, 1, 0) would lie along the view and give no
        // orientation, so -z serves as up.
        cam->transform().LookAt(crease, {0, 0, -1});  // the bowler's end at the top
        cam->SetEnabled(true);
        return;
    }
    cam->fieldOfView = settings.closeFieldOfView;
    const engine::Vec3 at = ball->transform().position();
    // Direction from the ball to the field camera, flattened to the ground. The -z default stays
    // when there is no other main camera, or when it is almost straight over the ball and the flat
    // vector is too short to normalize. With the ball at the origin and the camera at (30, 20,
    // 40), toward is (0.6, 0, 0.8) and the default settings put the close camera at (3.3, 1.5,
    // 4.4).
    engine::Vec3 toward{0, 0, -1};
    if (engine::Camera* field = engine::Camera::main(); field && field != cam) {
        engine::Vec3 d = field->transform().position() - at;
        d.y = 0;
        if (glm::length(d) > 0.01f) toward = glm::normalize(d);
    }
    cam->transform().SetPosition(at + toward * settings.closeDistance + engine::Vec3(0, settings.closeHeight, 0));
    cam->transform().LookAt(at);
    cam->SetEnabled(true);
}

#include "game/ads/CVS_Prromo.h"
#include "game/sim/ScreenWalk.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCheck.h"
#include "engine/ui/UiSystem.h"
#include "game/data/AppController.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/ads/CVS_Prromo.h"
#include "game/economy/EconomyShowcase.h"
#include "game/match/MatchAutopilot.h"
#include "game/match/MatchManager.h"
#include "game/match/MatchScene.h"
#include "game/match/MatchSceneRig.h"
#include "game/match/ScorecardReview.h"
#include "game/menus/GameScenes.h"
#include "game/menus/SceneShots.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"

namespace {

using engine::GameObject;

bool Up(const GameObject* g) { return g && g->activeInHierarchy(); }
bool Up(const engine::Ref<GameObject>& g) { return Up(g.Get()); }

// An object shown now, by its path from a root: "AdOverlay/Close".
GameObject* FindPath(const std::string& path) {
    const size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* t = root->transform().Find(path.substr(slash + 1));
    return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
}

// A picture's pixel as the renderer would sample it, so a label is judged against the colour of
// the sector or icon it sits on rather than the white tint of a coloured picture.
std::optional<engine::Color> SpritePixel(const std::string& name, engine::Vec2 uv) {
    const engine::Sprite sprite = engine::AssetLibrary::Instance().GetSprite(name);
    const engine::Texture* tex = sprite.texture.get();
    if (!tex || tex->Width() <= 0 || tex->Height() <= 0 || tex->Pixels().empty()) return std::nullopt;
    const glm::vec2 at = sprite.uv0 + (sprite.uv1 - sprite.uv0) * uv;
    const int x = std::clamp(int(at.x * float(tex->Width())), 0, tex->Width() - 1);
    const int y = std::clamp(int(at.y * float(tex->Height())), 0, tex->Height() - 1);
    const glm::u8vec4 p = tex->GetPixel(x, y);
    return engine::Color{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

// One engine for one scene: the screen size, the real font's measures, pictures on request.
class Stage {
public:
    Stage(const ScreenWalkOptions& o, std::ostream& out, ScreenWalkResult& result)
        : o_(o), out_(out), result_(result), runner_(engine_) {
        engine::AudioSystem::preferNullBackend = true;
        const auto [w, h] = o.sizes.front();
        input().SetScreenSize(w, h);
        // Nothing is drawn unless pictures are asked for: the renderer's frame costs more than
        // the whole game's.
        if (!o.picturesDir.empty() && target_.Open(w, h)) {
            pictures_ = true;
            engine_.System<engine::RenderSystem>().SetScreenSize(w, h);
        }
    }
    ~Stage() {
        engine::SceneManager::Unregister(MatchScene::kBuildIndex);
        engine::KeyValueStore::SetMain(nullptr);
    }

    engine::Engine& engine() { return engine_; }
    engine::HeadlessRunner& runner() { return runner_; }
    engine::InputSystem& input() { return engine_.System<engine::InputSystem>(); }

    void Build(const std::function<void()>& build) {
        engine_.BeginConstruction();
        if (build) build();
        engine_.EndConstruction();
    }

    // Checks what is on the canvases now at every size, then puts the first size back.
    void Check(const std::string& screen) {
        result_.screens.push_back(screen);
        auto* ui = engine_.FindSystem<engine::UiSystem>();
        if (!ui) {
            out_ << "screen " << screen << ": no canvas\n";
            ++result_.findings;
            return;
        }
        if (!dynamic_cast<const engine::FontTextMeasurer*>(&ui->textMeasurer()))
            if (auto font = engine::AssetLibrary::Instance().GetFont(""))
                ui->SetTextMeasurer(std::make_shared<engine::FontTextMeasurer>(font));
        for (const auto& [w, h] : o_.sizes) {
            input().SetScreenSize(w, h);
            ui->UpdateLayout(true);
            engine::ScreenCheck::Settings settings;
            settings.spritePixel = SpritePixel;
            const engine::ScreenCheck::Report report = engine::ScreenCheck::Run(*ui, settings);
            engine::ScreenCheck::Print(out_, screen, {float(w), float(h)}, report);
            result_.findings += int(report.findings.size());
        }
        const auto [w, h] = o_.sizes.front();
        input().SetScreenSize(w, h);
        ui->UpdateLayout(true);
        if (pictures_) Picture(screen);
    }

    // A press and release at a control's centre, through the input the window feeds.
    void Tap(const GameObject* control) {
        if (!control) return;
        const engine::Vec2 c = engine::RectTransform::Of(*const_cast<GameObject*>(control)).ScreenRect().center();
        input().InjectPointerDown(c.x, c.y);
        runner_.Step(1);
        input().InjectPointerUp(c.x, c.y);
        runner_.Step(1);
    }

private:
    void Picture(const std::string& screen) {
        std::string file;
        for (char ch : screen) file += std::isalnum(static_cast<unsigned char>(ch)) ? char(std::tolower(ch)) : '_';
        auto& rs = engine_.System<engine::RenderSystem>();
        rs.SetBackend(&target_.backend());
        runner_.Step(1);
        target_.WritePng(o_.picturesDir + "/" + file + ".png");
        rs.SetBackend(nullptr);
    }

    const ScreenWalkOptions& o_;
    std::ostream& out_;
    ScreenWalkResult& result_;
    engine::OffscreenRenderer target_;
    bool pictures_ = false;
    engine::Engine engine_;
    engine::HeadlessRunner runner_;
};

// A press a player makes on a screen, and the name of the screen it leads to.
struct Press {
    std::string control;  // a path from a root object
    std::string leadsTo;
    int steps = 90;  // frames the screen it leads to takes to settle
};

void WalkScene(const ScreenWalkOptions& o, std::ostream& out, ScreenWalkResult& result, const std::string& screen,
               const std::function<void()>& build, const std::vector<Press>& presses = {}) {
    if (!build) {
        out << "screen " << screen << ": not built\n";
        ++result.findings;
        return;
    }
    Stage stage(o, out, result);
    stage.Build(build);
    stage.runner().Step(90);  // the panel's own opening steps and fades
    stage.Check(screen);
    for (const Press& press : presses) {
        GameObject* control = FindPath(press.control);
        if (!control) {
            out << "screen " << screen << ": " << press.control << " is not there to press\n";
            ++result.findings;
            return;
        }
        stage.Tap(control);
        stage.runner().Step(press.steps);
        stage.Check(press.leadsTo);
    }
}

// What a player presses next on the economy's screens: the daily reward claimed (its reward box),
// the ads closed by their close button, back to what they covered.
std::vector<Press> EconomyPresses(const std::string& name) {
    // The reward box counts its coins up before it offers OK.
    if (name == "daily") return {{"EconomyUi/DailyRewardsPanel/Claim", "economy: daily claimed", 400}};
    if (name == "interstitial" || name == "rewarded") return {{"AdOverlay/Close", "economy: " + name + " closed"}};
    return {};
}

// What the match shows now, by the boxes and controls that are up.
std::string MatchScreen(MatchManager& f) {
    // One of our other games, over the end box: a screen of its own until it is closed.
    if (CVS_Prromo* promo = CVS_Prromo::_instance.Get(); promo && Up(promo->adPanel)) return "our other game";
    // The finished match's cards, looked at from the end box, by page.
    if (ScorecardReview* r = f._scorecardReview; r && r->Up())
        return fmt::format("end box scorecard {}", r->CurrentPage() + 1);
    std::string s;
    auto add = [&s](bool up, const std::string& name) {
        if (up) s += (s.empty() ? "" : " + ") + name;
    };
    add(Up(f._StartMatchSummaryBox), "pre-match summary");
    add(Up(f._TossBox), "toss call");
    add(Up(f._tossbox2), "toss result");
    add(Up(f._MatchIntroBox), "intro box");
    add(Up(f.TeamShowSkipBtn), "team show");
    int n = 1;
    for (BattingScorecard* c : {f._battingScoreCard1, f._battingScoreCard2}) {
        add(c && Up(c->_panel), fmt::format("batting card {}", n));
        add(c && Up(c->_battingStatsBox), "batsman's card");
        ++n;
    }
    n = 1;
    for (BowlingScoreCard* c : {f._bowlingScoreCard1, f._bowlingScoreCard2}) {
        add(c && Up(c->_panel), fmt::format("bowling card {}", n));
        ++n;
    }
    add(Up(f.InningSummaryBox), "innings break");
    add(Up(f._pauseBox), "pause box");
    add(Up(f.MatchEndBox), "end box");
    if (s.empty()) {
        BowlingUiManager* bowl = BowlingUiManager::_bowlingUiManager.Get();
        const bool shown = f._battingUI && Up(f._battingUI->gameObject()) && f._battingUI->alpha > 0.5f;
        add(shown, "batting controls");
        add(f._bowlingUI && Up(f._bowlingUI->gameObject()) && bowl && bowl->_BowlBtn && Up(bowl->_BowlBtn->gameObject()),
            "bowling controls");
    }
    return s;
}

void WalkMatch(const ScreenWalkOptions& o, std::ostream& out, ScreenWalkResult& result) {
    Stage stage(o, out, result);
    engine::Random::Seed(o.seed);
    engine::Time::timeScale = 1;
    engine::KeyValueStore::SetMain(engine::KeyValueStore::InMemory());
    engine::Network::SetReachable(false);
    AppController::ResetToDefaults();
    AppController::T1 = 0;
    AppController::T2 = 1;
    AppController::mode = AppController::kQuickPlay;
    AppController::overs = o.overs;
    // The player's side is left to its controls: the autopilot answers the boxes and presses bowl,
    // nobody swipes.
    // Figures and stadium pictures change no box or control; they are put on only for pictures.
    const bool looks = !o.picturesDir.empty();
    MatchSceneRig::Options rig;
    rig.autopilot = true;
    rig.characters = looks;
    MatchSceneRig::Install(rig);
    MatchScene::Options scene;
    scene.stadiumLooks = looks;
    MatchScene::Register(scene);
    engine::SceneManager::LoadScene(MatchScene::kBuildIndex);
    stage.runner().Step(1);
    MatchManager* flow = MatchSceneRig::Current().flow;
    auto* pilot = flow ? flow->gameObject()->GetComponent<MatchAutopilot>() : nullptr;
    if (!flow || !pilot) {
        out << "screen match: the match scene has no flow\n";
        ++result.findings;
        return;
    }
    std::set<std::string> seen;
    std::set<std::string> pausedFrom;  // the controls the pause button was pressed over
    std::string last;
    int still = 0;
    constexpr int kSettle = 20;  // frames a screen stays as it is before it is looked at
    const double limit = 600.0 + o.overs * 2 * 6 * 40.0;
    bool ended = false, reviewed = false;
    // Game time stands still while a box holds the clock: the frames are counted too.
    long frames = 0;
    const long frameLimit = long(limit * 60 * 2);
    while (engine::Time::time < limit && ++frames < frameLimit && !ended) {
        stage.runner().Step(1);
        const std::string now = MatchScreen(*flow);
        still = now == last ? still + 1 : 0;
        last = now;
        if (now.empty() || still != kSettle) continue;
        if (!seen.count(now)) {
            seen.insert(now);
            stage.Check("match: " + now);
        }
        if (now == "end box") {
            // Its SCORECARD first, page by page, and back: the end box is looked at again then.
            if (!reviewed) {
                reviewed = true;
                seen.erase(now);
                stage.Tap(flow->_scorecardBtn);
                if (!flow->_scorecardReview || !flow->_scorecardReview->Up()) {
                    out << "screen match: SCORECARD did not open the cards\n";
                    ++result.findings;
                    ended = true;
                }
            } else {
                ended = true;
            }
        } else if (now.rfind("end box scorecard", 0) == 0) {
            ScorecardReview* r = flow->_scorecardReview;
            stage.Tap(Up(r->nextBtn) ? r->nextBtn.Get() : GameObject::Find("ReviewBackBtn"));
        }
        // From each side's controls, the pause box through its own button, and back to play.
        if ((now == "batting controls" || now == "bowling controls") && !pausedFrom.count(now)) {
            pausedFrom.insert(now);
            stage.Tap(flow->_pauseBtn);
            if (!flow->Paused()) {
                out << "screen match: " << now << ": the pause button did not open the pause box\n";
                ++result.findings;
            }
        } else if (now.rfind("batting card", 0) == 0) {
            // The card's own CONTINUE, as the player would press it: while the player bowls it
            // leads to the bowling card and its choice of the next bowler.
            for (BattingScorecard* c : {flow->_battingScoreCard1, flow->_battingScoreCard2})
                if (c && Up(c->_panel))
                    for (engine::Transform* child : c->_panel->transform().children())
                        if (child->gameObject()->name == "CONTINUEBtn") stage.Tap(child->gameObject());
        } else if (now == "our other game") {
            stage.Tap(GameObject::Find("PromoCloseBtn"));
        } else if (now == "pause box") {
            stage.Tap(GameObject::Find("ResumeBtn"));
            if (flow->Paused()) {
                out << "screen match: RESUME did not close the pause box\n";
                ++result.findings;
                flow->Resume();
            }
        }
    }
    if (!ended) {
        out << fmt::format("screen match: the match (seed {}, {} overs) never reached its end box (at {:.0f} s of play, {} frames: '{}', time scale {})\n",
                           o.seed, o.overs, engine::Time::time, frames, last, engine::Time::timeScale);
        ++result.findings;
    }
    for (const char* needed : {"batting controls", "bowling controls"})
        if (!pausedFrom.count(needed)) {
            out << "screen match: the " << needed << " never came up\n";
            ++result.findings;
        }
}

}  // namespace

ScreenWalkResult WalkScreens(const ScreenWalkOptions& o, std::ostream& out) {
    ScreenWalkResult result;
    if (o.sizes.empty()) return result;
    if (o.menus) {
        GameScenes::Register();
        for (const std::string& panel : SceneShots::PanelNames())
            WalkScene(o, out, result, "menu: " + panel, SceneShots::Builder("menu", panel));
        WalkScene(o, out, result, "splash", SceneShots::Builder("splash", ""));
    }
    if (o.economy)
        for (const std::string& name : EconomyShowcase::Names())
            WalkScene(o, out, result, "economy: " + name, EconomyShowcase::For(name), EconomyPresses(name));
    if (o.match) WalkMatch(o, out, result);
    out << fmt::format("screen walk: {} screens at {} sizes, {} found\n", result.screens.size(), o.sizes.size(), result.findings);
    return result;
}

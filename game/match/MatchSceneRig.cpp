#include "game/match/MatchSceneRig.h"
#include "game/match/ShowSkipper.h"
#include "game/stadium/CrowdAmbience.h"
#include "game/match/FirstMatchTutorial.h"

#include "engine/audio/AudioClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/CVS_Prromo.h"
#include "game/batting/BattingUiManager.h"
#include "game/delivery/HitDistance.h"
#include "game/delivery/LBWCheck.h"
#include "game/economy/BetManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EconomyPanels.h"
#include "game/economy/RewardAdPanels.h"
#include "game/economy/ShopSkins.h"
#include "game/ads/RewardedAdController.h"
#include "game/fielding/Fielder.h"
#include "game/fielding/FieldPresets.h"
#include "game/fielding/FieldingManager.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/batting/BatsmanController.h"
#include "game/delivery/Bowler.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/figures/CharacterStats.h"
#include "game/commentary/Commentator.h"
#include "game/match/MatchManager.h"
#include "game/scoring/BattingScorecard.h"
#include "game/data/Team.h"
#include "game/events/MatchState.h"
#include "game/figures/ShowPlayer.h"
#include "game/figures/TeamBadges.h"
#include "game/data/AppController.h"
#include "game/data/AssetPaths.h"
#include "game/data/FieldGeometry.h"
#include "game/data/Team.h"
#include "game/data/Teams.h"
#include "game/fielding/HandHold.h"
#include "game/match/MatchAutopilot.h"
#include "game/match/MatchPanels.h"
#include "game/match/MatchPresentation.h"
#include "game/presentation/InstantReplay.h"
#include "game/match/PauseKeys.h"
#include "game/match/TossManager.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/stadium/CrowdManager.h"
#include "game/presentation/CricketParticles.h"
#include "game/presentation/Umpire.h"
#include "game/stadium/StadiumSet.h"
#include "game/events/MatchState.h"

#include <cctype>

using engine::GameObject;
using engine::Vec3;

namespace {

MatchSceneRig::Options gOptions;
MatchSceneRig::Live gLive;

Team* TeamAt(int id) { return Teams::instance ? Teams::instance->TeamAt(id) : nullptr; }

HumanoidLook KitOf(Team* team, bool batting) {
    HumanoidLook look;
    if (!team) return look;
    const engine::Color c = team->_teamColor;
    look.shirt = {c.r, c.g, c.b, 1};
    look.kit = {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1};
    look.pants = {0.93f, 0.93f, 0.9f, 1};
    look.batsmanKit = batting;
    return look;
}

engine::Text* Label(const std::string& name, engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 pos,
                    engine::Vec2 size, int fontSize, const std::string& text) {
    GameObject* g = GameObject::Create(name, &parent);
    auto& r = engine::RectTransform::Of(*g);
    r.SetAnchors(anchor, anchor);
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    auto* t = g->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

void Batting(MatchScene::Parts& p) {
    BattingRig::Options o;
    o.characters = gOptions.characters;
    o.leftWideCollider = p.field.leftHanded.root;
    o.rightWideCollider = p.field.rightHanded.root;
    gLive.batting = BattingRig::Build(o);
    // The leg-before check rides on each batsman's pads.
    for (auto& pads : gLive.batting.pads)
        if (GameObject* g = pads.Get()) g->AddComponent<LBWCheck>();
    MatchSceneRig::ConnectComputerBatsman();
    MatchSceneRig::DressBoughtSkins(gLive.batting, p.field);
}

void Fielding(MatchScene::Parts& p) {
    std::vector<GameObject*> stumps;
    for (size_t i = 0; i < p.field.stumps.size() && i < 3; ++i) stumps.push_back(p.field.stumps[i].Get());
    FieldingRig::Settings s;
    s.withModels = gOptions.characters;
    // The computer's side fields first in the look; the flow dresses both sides per innings.
    gLive.fielding = FieldingRig::Build(s, KitOf(TeamAt(AppController::T2), false), stumps);
    HandHold::AttachAll(gLive.fielding);  // a held ball sits in the figures' hands
    // The keeper's own volume, on his glove, takes the ball; the field's fixed one would take
    // every ball that passed, reaching or not.
    if (GameObject* fixed = p.field.keeperVolume.Get()) fixed->SetActive(false);
    // The bowler becomes a fielder once the ball is hit.
    if (Bowler* bowler = p.delivery.bowler.Get()) {
        if (auto* f = bowler->gameObject()->GetComponent<Fielder>()) {
            GameObject* place = GameObject::Create("BowlerFieldPosition");
            place->transform().SetPosition({0, 0, FieldGeometry::kBowlerStumpsZ - 3});
            GameObject* hand = GameObject::Create("BowlerThrowHand", &bowler->transform());
            hand->transform().SetLocalPosition({0.3f, 1.25f, 0.25f});
            f->Target = gLive.fielding.throwTarget;
            f->Fielderwait = s.fielderReaction;
            f->_fieldPos = place;
            f->_ref = &hand->transform();
            f->_anim = bowler->_anim.Get();
        }
    }
    if (BowlingUiManager* ui = p.delivery.ui.Get()) {
        ui->_fielderAnim = engine::AnimatorController::Load(AssetPaths::Resolve("animators/fielder.json").string());
        // The preset buttons carry the presets' names; the field in use is named under them.
        const auto& presets = FieldPresets::Pace();
        for (size_t i = 0; i < ui->_fieldButtonLabels.size() && i < presets.size(); ++i)
            if (engine::Text* t = ui->_fieldButtonLabels[i].Get()) {
                std::string name = presets[i].name;
                for (char& ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
                t->SetText(name);
            }
        if (FieldingManager* m = gLive.fielding.manager) m->_fieldingNameText = ui->_fieldNameText.Get();
    }
}

// A "CONTINUE" control under each scorecard panel: the batting card leads to the bowling card
// when the player bowls (to pick the next bowler), else straight back to play.
// The carry of a hit in the air, in metres, high in the middle of the picture while it flies.
void CarryLabel(engine::Transform& canvas) {
    GameObject* box = GameObject::Create("CarryBox", &canvas);
    auto& r = engine::RectTransform::Of(*box);
    r.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    r.anchoredPosition = {0, -250};
    r.sizeDelta = {260, 90};
    auto* back = box->AddComponent<engine::Image>();
    back->color = {0.02f, 0.05f, 0.12f, 0.7f};
    back->raycastTarget = false;
    engine::Text* text = Label("CarryText", box->transform(), {0.5f, 0.5f}, {0, 0}, {260, 90}, 60, "");
    text->color = {1.0f, 0.85f, 0.2f, 1};
    box->SetActive(false);
    HitDistance::sceneText = text;
    HitDistance::sceneBox = box;
}

void PanelControls(BattingScorecard& bat, BowlingScoreCard& bowl) {
    auto button = [](GameObject* panel, const char* text, std::function<void()> fn) {
        if (panel) MatchPanels::Button(std::string(text) + "Btn", panel->transform(), {0.5f, 0}, {0, 60}, text, std::move(fn));
    };
    BattingScorecard* b = &bat;
    BowlingScoreCard* w = &bowl;
    button(bat._panel.Get(), "CONTINUE", [b, w] {
        b->ClosePanel();
        if (!MatchState::_1stTeamBat) w->ShowPanel();
        else w->ClosePanel();
    });
    button(bowl._panel.Get(), "PLAY", [w] { w->ClosePanel(); });
}

GameObject* Coin(TossManager& toss) {
    GameObject* coin = GameObject::Create("TossCoin");
    coin->tag = "TossCoin";
    coin->transform().SetPosition({0.6f, 1.4f, 1.0f});
    coin->transform().SetLocalScale({0.05f, 0.005f, 0.05f});
    auto* r = coin->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::MeshFactory::Box({1, 1, 1});
    toss.HeadsTex = std::make_shared<engine::Material>("CoinHeads", engine::Vec4(0.95f, 0.8f, 0.3f, 1));
    toss.TailsTex = std::make_shared<engine::Material>("CoinTails", engine::Vec4(0.75f, 0.75f, 0.78f, 1));
    r->SetSharedMaterial(toss.TailsTex);
    coin->AddComponent<engine::SphereCollider>()->radius = 0.02f;
    auto* rb = coin->AddComponent<engine::Rigidbody>();
    rb->SetMass(0.5f);
    rb->SetIsKinematic(true);
    toss.TossCoin = coin;
    toss.CoinsMesh = r;
    return coin;
}

void Flow(MatchScene::Parts& p) {
    if (!Teams::instance) GameObject::Create("Teams")->AddComponent<Teams>();
    // Every team's flag and logo, for the bar, the cards and the boxes that name a team.
    TeamBadges::Register();
    if (!CurrencyManager::instance) {
        auto* coins = GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
        (void)coins;
    }
    GameObject* root = GameObject::Create("MatchFlow");
    GameObject* canvasObj = GameObject::Create("MatchCanvas");
    engine::RectTransform::Of(*canvasObj);
    // Above the batting and bowling controls: the flow's boxes and the scorecards cover them.
    canvasObj->AddComponent<engine::Canvas>()->sortingOrder = 50;
    engine::Transform& canvas = canvasObj->transform();

    // Commentary and reactions.
    GameObject* voice = GameObject::Create("Commentator", &root->transform());
    voice->AddComponent<engine::AudioSource>();
    voice->AddComponent<Commentator>(Commentator::FromLibrary{});
    GameObject* crowd = GameObject::Create("Crowd", &root->transform());
    auto* crowdAudio = crowd->AddComponent<engine::AudioSource>();
    auto* cm = crowd->AddComponent<CrowdManager>();
    cm->_ac = crowdAudio;
    cm->_clapping1 = engine::AudioClip::Load(AssetPaths::Resolve("audio/sfx/applause.ogg").string());
    // The crowd's murmur under play, and its roar on a boundary or a wicket.
    GameObject* murmur = GameObject::Create("CrowdAmbience", &crowd->transform());
    auto* murmurLoop = murmur->AddComponent<engine::AudioSource>();
    murmurLoop->clip = engine::AudioClip::Load(AssetPaths::Resolve("audio/sfx/crowd_ambience.ogg").string());
    murmurLoop->outputGroup = "Sfx";
    auto* roar = murmur->AddComponent<engine::AudioSource>();
    roar->outputGroup = "Sfx";
    auto* ambience = murmur->AddComponent<CrowdAmbience>();
    ambience->loop = murmurLoop;
    ambience->roar = roar;
    ambience->roarClip = engine::AudioClip::Load(AssetPaths::Resolve("audio/sfx/roar.ogg").string());
    GameObject* umpire = GameObject::Create("UmpireSignals", &root->transform());
    umpire->AddComponent<Umpire>();
    umpire->AddComponent<CricketParticles>();

    // Scoring, on the batsmen, the bowler and the walk-on figure.
    GameObject* celebration = GameObject::Create("CelebratingBatsman", &root->transform());
    auto* celebStats = celebration->AddComponent<CharacterStats>();
    auto* celebShow = celebration->AddComponent<ShowPlayer>();
    celebShow->_captain = celebStats;
    celebration->SetActive(false);
    ScoringRig::Inputs in;
    in.parent = &root->transform();
    in.canvas = &canvas;
    if (BatsmanController* s = gLive.batting.striker.Get()) in.batsman1 = s->gameObject()->GetComponent<CharacterStats>();
    if (BatsmanController* s = gLive.batting.nonStriker.Get())
        in.batsman2 = s->gameObject()->GetComponent<CharacterStats>();
    if (Bowler* b = p.delivery.bowler.Get()) in.bowler = b->gameObject()->GetComponent<CharacterStats>();
    in.walkOn = gLive.batting.walkOn;
    in.celebration = celebShow;
    in.bowlingUi = p.delivery.ui;
    in.fielding = gLive.fielding.manager;
    in.stadiums = int(p.field.stadiums.stadiums.size());
    // The boundary show switches off the camera the match is drawn through.
    in.mainCamera = (p.options.broadcastCamera ? p.field.broadcastCamera : p.field.bowlerEndCamera).Get();
    gLive.scoring = ScoringRig::Build(in);
    BattingScorecard* bat[2] = {gLive.scoring.batting[0].Get(), gLive.scoring.batting[1].Get()};
    BowlingScoreCard* bowl[2] = {gLive.scoring.bowling[0].Get(), gLive.scoring.bowling[1].Get()};
    for (int i = 0; i < 2; ++i) PanelControls(*bat[i], *bowl[i]);

    // The flow.
    auto* flow = root->AddComponent<MatchManager>();
    gLive.flow = flow;
    flow->_scManager = gLive.scoring.scoring.Get();
    flow->_battingScoreCard1 = bat[0];
    flow->_battingScoreCard2 = bat[1];
    flow->_bowlingScoreCard1 = bowl[0];
    flow->_bowlingScoreCard2 = bowl[1];
    flow->_bowlingUiManager = p.delivery.ui.Get();
    flow->PitchBoxCol = p.field.PitchBoxCol.Get();
    flow->_pitchPhysicsMat = p.field.pitchMaterials;
    flow->_pitchMat = p.field.pitchLooks;
    if (GameObject* look = p.field.pitchLook.Get()) flow->_pitch = look->GetComponent<engine::MeshRenderer>();
    // The stadiums (the chosen one shown after the set-up's wait), the outfield's looks and the
    // crowd the flow stills at the end; the crowd guard looks under the stadium shown.
    flow->_stadium = p.field.stadiums.Roots();
    flow->_groundMat = p.field.stadiums.groundLooks;
    if (GameObject* g = p.field.groundLook.Get()) flow->_ground = g->GetComponent<engine::MeshRenderer>();
    flow->_AllStadiumsANimCrowd = p.field.stadiums.AllCrowd();
    StadiumSet::AddAudienceOptimizer(p.field.stadiums, root->transform());
    MatchPanels::Build(*flow, canvas);
    CarryLabel(canvas);
    // The batting and bowling controls come up when play starts (the intro's end), so nothing
    // can be bowled or swiped during the summary, the toss or the intro.
    auto controls = [](GameObject* g) -> engine::CanvasGroup* {
        if (!g) return nullptr;
        auto* group = g->GetComponent<engine::CanvasGroup>();
        if (!group) group = g->AddComponent<engine::CanvasGroup>();
        g->SetActive(false);
        return group;
    };
    flow->_battingUI = controls(gLive.batting.canvas.Get());
    // The score bar too comes with play, and only then.
    flow->_scoreUI = gLive.scoring.scoreUi.Get();
    if (flow->_scoreUI) flow->_scoreUI->gameObject()->SetActive(false);
    root->AddComponent<PauseKeys>()->flow = flow;
    flow->_bowlingUI = controls(GameObject::Find("BowlingUI"));
    for (int i = 0; i < 2; ++i) {
        bat[i]->_battingUi = flow->_battingUI;
        bat[i]->_bowlUi = flow->_bowlingUI;
        bowl[i]->_battingUi = flow->_battingUI;
        bowl[i]->_bowlUi = flow->_bowlingUI;
    }
    const bool bothSides = gOptions.computerBothSides;
    flow->setBattingAi = [bothSides](bool ai) {
        if (BattingUiManager* ui = gLive.batting.ui.Get()) ui->BattingAi = ai || bothSides;
    };
    flow->setBowlingAi = [bothSides](bool ai) {
        if (BowlingUiManager* ui = BowlingUiManager::_bowlingUiManager.Get()) ui->BowlingAi = ai || bothSides;
    };
    flow->payPrize = [](double prize) {
        if (CurrencyManager* c = CurrencyManager::instance.Get()) c->PayMatchPrize(prize);
    };
    flow->multiplyPrize = [](double prize, int factor) {
        if (CurrencyManager* c = CurrencyManager::instance.Get()) c->MultiplyPrize(prize, factor);
    };
    flow->takeStake = [](double) { return BetManager::TryTakeStake(); };
    flow->loadScene = [](int index) { engine::SceneManager::LoadScene(index); };
    flow->showInterstitial = [] {
        if (AdsManager* a = AdsManager::instance.Get()) a->ShowInterstitialAd();
    };
    flow->showPromotion = [] { return CVS_Prromo::_instance && CVS_Prromo::_instance->ShowRandomAd(); };
    // The player's rewarded offers in the match: the second chance after his dismissal and the
    // multiplied prize. Nobody watches an ad when the computer plays both sides.
    if (!bothSides) {
        if (!RewardedAdController::_instance)
            GameObject::Create("RewardedAdController", &root->transform())->AddComponent<RewardedAdController>();
        GameObject* offersCanvas = GameObject::Create("OffersCanvas");
        engine::RectTransform::Of(*offersCanvas);
        // Above the flow's boxes: the offer covers the dismissal's moment.
        offersCanvas->AddComponent<engine::Canvas>()->sortingOrder = 60;
        if (RewardAdPanels* offers =
                EconomyPanels::BuildRewardPanels(offersCanvas->transform(), RewardedAdController::_instance.Get())) {
            offers->Reward2x = [flow] { flow->Reward2x(); };
            offers->Reward3x = [flow] { flow->Reward3x(); };
        }
        // The cross-promotion the match's end shows half the time.
        EconomyPanels::BuildPromotion(offersCanvas->transform());
    }
    // The prize is multiplied only when the ad is watched to its end.
    flow->offerMultiplier = [](int factor) {
        RewardAdPanels* offers = RewardAdPanels::Instance.Get();
        if (!offers) {
            engine::Log::Error("No rewarded offers in this match: the prize stays as it is");
            return;
        }
        if (factor == 3) offers->_TripleCoinsAD();
        else offers->_DoubleCoinsAD();
    };
    // Players on the field are shown by the intro's end.
    for (auto& b : {gLive.batting.striker, gLive.batting.nonStriker})
        if (BatsmanController* c = b.Get()) flow->_BattingTeam.push_back(c->gameObject());

    // The toss: the coin's landing volume in front of the umpire at the middle.
    GameObject* tossZone = GameObject::Create("TossZone", &root->transform());
    tossZone->transform().SetPosition({0, 0.05f, 0});
    auto* zone = tossZone->AddComponent<engine::BoxCollider>();
    zone->isTrigger = true;
    zone->size = {20, 0.1f, 20};
    auto* toss = tossZone->AddComponent<TossManager>();
    Coin(*toss);
    gLive.toss = toss;

    root->AddComponent<ShowSkipper>();
    // The first match's prompts, for the player's side only.
    if (!gOptions.computerBothSides) FirstMatchTutorial::Build(gLive.batting.ui.Get());
    if (gOptions.autopilot) root->AddComponent<MatchAutopilot>()->flow = flow;
    // The umpire, the cameras, the intro, the shadows and the ceremony are for the eye only.
    if (gOptions.characters) {
        MatchPresentation::Built b = MatchPresentation::Build(p, gLive);
        if (InstantReplay* replay = b.replay.Get(); replay && !gOptions.instantReplay) replay->SetEnabled(false);
    }
}

}  // namespace

MatchSceneRig::Live& MatchSceneRig::Current() { return gLive; }

void MatchSceneRig::DressBoughtSkins(const BattingRig::Built& batting, const MatchField::Refs& field) {
    for (const auto& b : {batting.striker, batting.nonStriker}) {
        BatsmanController* c = b.Get();
        engine::Transform* figure = c ? c->transform().Find("Model/Figure") : nullptr;
        if (figure) ShopSkins::DressBat(*figure->gameObject());
    }
    std::vector<GameObject*> stumps;
    for (const auto& s : field.stumps) stumps.push_back(s.Get());
    ShopSkins::DressStumps(stumps);
}

void MatchSceneRig::ConnectComputerBatsman() {
    BattingUiManager::releaseForceSource = [] { return Bowler::_bowler ? Bowler::_bowler->releaseForce : 25.0f; };
    BattingUiManager::bowlingAimXSource = [] {
        GameObject* aim = BowlingUiManager::sBowlingAim.Get();
        // The marker's own x in its length-and-line frame: how far up the pitch it is aimed.
        return aim ? aim->transform().localPosition().x : 0.0f;
    };
    BattingUiManager::strikerRoleSource = []() -> std::optional<PlayerStats::playerRole> {
        const MatchManager* flow = MatchManager::instance.Get();  // none in the nets
        const BattingScorecard* card =
            !flow ? nullptr : MatchState::_inning == 1 ? flow->_battingScoreCard1 : flow->_battingScoreCard2;
        if (!card || !card->_t) return std::nullopt;
        const int32_t id = card->StrikerID();
        const auto& players = card->_t->_players;
        if (id < 0 || id >= int32_t(players.size()) || !players[size_t(id)]) return std::nullopt;
        return players[size_t(id)]->_playerRole;
    };
}

void MatchSceneRig::Install(const Options& options) {
    gOptions = options;
    MatchScene::battingBuilder = [](MatchScene::Parts& p) {
        // The team registry first: every character is dressed from it as it is built.
        if (!Teams::instance) GameObject::Create("Teams")->AddComponent<Teams>();
        gLive = Live{};
        gLive.parts = &p;
        Batting(p);
    };
    MatchScene::fieldingBuilder = Fielding;
    MatchScene::flowBuilder = Flow;
}

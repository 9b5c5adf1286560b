#include "app/Autoplay.h"
#include "app/ReportLines.h"

#include <string>

#include "battle/GameManager.h"
#include "battle/UIManager.h"
#include "data/AppController.h"
#include "data/Counts.h"
#include "data/PlayerType.h"
#include "data/SaveKeys.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "progression/MapSelectBtn.h"

namespace app {
namespace {

constexpr int kMaps = Counts::kMaps;

bool Active(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeInHierarchy();
}

}  // namespace

Autoplay::Autoplay(unsigned seed, AutoplayFighter::Skill skill)
    : input_(std::make_unique<engine::ScriptedInput>()), luck_(seed), fighter_(seed + 1, skill) {}
Autoplay::~Autoplay() = default;

bool Autoplay::Waited(double seconds) {
    return engine::Time::unscaledTime() - sceneStart_ >= seconds;
}

bool Autoplay::Tap(std::string_view name) {
    for (engine::GameObject* go : engine::Runtime::Get().activeScene().objects()) {
        if (go->name != name || !go->activeInHierarchy()) continue;
        if (auto* b = go->GetComponent<engine::Button>(); b && b->interactable)
            return engine::UiSystem::Click(*b);
    }
    return false;
}

bool Autoplay::Shown(std::string_view name) {
    for (engine::GameObject* go : engine::Runtime::Get().activeScene().objects())
        if (go->name == name && go->activeInHierarchy()) return true;
    return false;
}

bool Autoplay::Type(std::string_view field, std::string_view text) {
    for (engine::GameObject* go : engine::Runtime::Get().activeScene().objects()) {
        if (go->name != field || !go->activeInHierarchy()) continue;
        auto* input = go->GetComponent<engine::InputField>();
        if (!input || !input->IsInteractable()) continue;
        input->ActivateInputField();
        input->TypeText(text);
        input->Confirm();
        return true;
    }
    return false;
}

void Autoplay::BeginFrame() {
    engine::Runtime& rt = engine::Runtime::Get();
    const int scene = rt.activeScene().buildIndex();
    if (openMaps_ < 0) NoteOpenedMaps();
    if (WatchAd()) return;
    if (rt.sceneLoadCount() != sceneLoad_) {
        sceneLoad_ = rt.sceneLoadCount();
        sceneStart_ = engine::Time::unscaledTime();
        panelSince_ = -1.0;
        endTapped_ = false;
        menuTapped_ = false;
        reviveAsked_ = false;
        fighter_.Reset();
        Steer(engine::Vec3(0.f));
    }
    if (scene == 3)
        Battle();
    else
        Menu(scene);
}

namespace {

// The kind of a full-screen ad as a player sees it; both networks' interstitials are alike.
const char* KindName(engine::AdFormat format) {
    switch (format) {
        case engine::AdFormat::Rewarded:
        case engine::AdFormat::PlacementRewarded:
            return "rewarded";
        case engine::AdFormat::AppOpen:
            return "app-open";
        default:
            return "interstitial";
    }
}

}  // namespace

// An ad on screen: the bot lets an interstitial play a moment and closes it, and watches a
// rewarded one to its end, as a player after the reward would.
bool Autoplay::WatchAd() {
    engine::AdService* ads = engine::AdService::TryGet();
    if (!ads || !ads->overlay().showing()) {
        adSince_ = -1.0;
        return false;
    }
    Steer(engine::Vec3(0.f));
    const double now = engine::Time::unscaledTime();
    const engine::AdOverlay& overlay = ads->overlay();
    if (adSince_ < 0.0) {
        adSince_ = now;
        if (engine::AdOverlay::IsRewarded(overlay.format())) ++rewardedShown_;
        std::printf("ad: shown kind=%s\n", KindName(overlay.format()));
    }
    pickedAt_ = now;  // a fighter picked for this ad is waited for from its close
    const bool done = engine::AdOverlay::IsRewarded(overlay.format())
                          ? overlay.watched() && now - adSince_ > 0.5
                          : now - adSince_ > 2.0;
    if (done)
        if (engine::Button* close = overlay.closeButton()) engine::UiSystem::Click(*close);
    return true;
}

void Autoplay::Menu(int scene) {
    if (!Waited(1.0) || menuTapped_) return;  // let the player see the screen
    if (scene == 1) {
        // The first run opens the name box: the bot types a name and saves it, then plays.
        if (Type("name field", "Autoplay Bot")) {
            Tap("save name");
            return;
        }
        // The day's rewards and the settings first, then a character the coins now buy, then
        // a cap for it.
        const auto tap = [this](std::string_view name) { return Tap(name); };
        if (errands_.Step(
                tap, [this](std::string_view name) { return Shown(name); }, rewardedShown_))
            return;
        if (shopper_.Step([this](std::string_view name) { return Tap(name); })) return;
        // Through level selection, where the bot picks its map (PLAY would start the next
        // open level of the map last played).
        menuTapped_ = Tap("levels");
    } else if (scene == 2) {
        // One tap a beat, like a player: the map to play, its newest open chapter, START
        // (which plays the highest open level).
        const double now = engine::Time::unscaledTime();
        if (now - lastMenuTap_ < 0.5) return;
        lastMenuTap_ = now;
        if (Tap("start")) {
            menuTapped_ = true;
            return;
        }
        NoteOpenedMaps();
        for (int c = 2; c >= 0; --c)
            if (Tap("chapter " + std::to_string(c))) return;
        const int map = MapToPlay();
        if (Tap("map " + std::to_string(map))) {
            triedMaps_ |= 1 << map;
            return;
        }
        for (int m = kMaps - 1; m >= 0; --m)
            if (Tap("map " + std::to_string(m))) return;
    }
}

int Autoplay::MapToPlay() const {
    const engine::SettingsStore& store = engine::SettingsStore::Instance();
    int best = 0, furthest = -1;
    for (int m = 0; m < kMaps; ++m) {
        if (store.GetInt(SaveKeys::Mode(m), 0) != 1 && m != 0) continue;
        if (!(triedMaps_ & (1 << m))) return m;  // a new map: see what it is like
        const int progress = store.GetInt(SaveKeys::ULevels(m), 0);
        if (progress >= furthest && progress < Counts::kLevelsPerMap) {
            furthest = progress;
            best = m;
        }
    }
    return best;
}

void Autoplay::NoteOpenedMaps() {
    const engine::SettingsStore& store = engine::SettingsStore::Instance();
    int open = 1;
    for (int m = 1; m < kMaps; ++m)
        if (store.GetInt(SaveKeys::Mode(m), 0) == 1) open |= 1 << m;
    if (openMaps_ >= 0)  // the first look, at the run's start, only learns what is open
        for (int m = 1; m < kMaps; ++m)
            if ((open & ~openMaps_) & (1 << m)) {
                ReportLines::Say("menu: map unlocked map=" + std::to_string(m));
            }
    openMaps_ = open;
}

void Autoplay::Steer(engine::Vec3 dir) {
    engine::Camera* cam = engine::Camera::main();
    float h = 0.f, v = 0.f;
    const engine::Vec3 flat{dir.x, 0.f, dir.z};  // only the ground part steers
    if (cam && glm::dot(flat, flat) > 1e-6f) {
        engine::Vec3 f = cam->transform().forward();
        f.y = 0.f;
        if (glm::dot(f, f) < 1e-6f) f = engine::kForward;
        f = glm::normalize(f);
        const engine::Vec3 r{f.z, 0.f, -f.x};
        const engine::Vec3 d = glm::normalize(flat);
        v = glm::dot(d, f);
        h = glm::dot(d, r);
    }
    // The camera stays put unless the fighter turns it after this.
    input_->Now().Axis("Horizontal", h).Axis("Vertical", v).Axis("Mouse X", 0.f);
}

// A win's offer to double its prize is taken one time in two; the line says what it paid once
// the ad's reward is in (or that none came). True while the bot waits on it.
bool Autoplay::DoublePrize(bool won, double now) {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    if (won && !doubleTried_ && Shown("double prize")) {
        doubleTried_ = true;
        if (engine::Random::Int(luck_, 0, 2) == 0 && Tap("double prize")) {
            doubleFrom_ = store.GetInt(SaveKeys::Coins, 0);
            doubleAt_ = now;
            return true;
        }
    }
    if (doubleFrom_ < 0) return false;
    const int gained = store.GetInt(SaveKeys::Coins, 0) - doubleFrom_;
    if (gained <= 0 && now - doubleAt_ < 20.0) return true;
    ReportLines::Say(gained > 0 ? "ad: double prize coins=+" + std::to_string(gained)
                                : std::string("ad: double prize no reward"));
    doubleFrom_ = -1;
    return false;
}

void Autoplay::Battle() {
    GameManager* gm = GameManager::Instance.get();
    UIManager* ui = UIManager::Instance.get();
    if (!gm || !ui) return;
    const double now = engine::Time::unscaledTime();

    // The end panels: wait for the win sequence's stars, then go on.
    const bool won = Active(ui->LevelCompletePanel), lost = Active(ui->LevelFailedPanel);
    if (won || lost) {
        Steer(engine::Vec3(0.f));
        if (panelSince_ < 0.0) panelSince_ = now;
        if (now - panelSince_ < 3.0 || endTapped_) return;
        if (DoublePrize(won, now)) return;
        // A win that has just opened the next map takes the bot home, to play on from the maps;
        // so do coins that buy something it wants, and a battle on a map it only tried.
        const int progress = engine::SettingsStore::Instance().GetInt(
            SaveKeys::ULevels(AppController::SelectedEnvironment), 0);
        const bool mapOpened = won && AppController::SelectedEnvironment + 1 < kMaps &&
                               progress == MapSelectBtn::kOpensAbove + 1;
        const bool goHome = mapOpened || AutoplayShopper::WantsSomething() ||
                            MapToPlay() != AppController::SelectedEnvironment;
        // A finished map has no Next: home too.
        bool home = false;
        if (goHome) home = Tap("home");
        if (!home && won) {
            endTapped_ = Tap("next");
            if (!endTapped_) home = Tap("home");
        }
        if (home) {
            ReportLines::Say("menu: home");
        }
        endTapped_ = endTapped_ || home || Tap("restart");
        return;
    }
    panelSince_ = -1.0;
    endTapped_ = false;
    doubleTried_ = false;

    if (Active(ui->MaincharImg)) {
        Steer(engine::Vec3(0.f));
        if (!Waited(2.0) || menuTapped_) return;
        // A fighter just bought plays its first battle; now and then a fighter of its own
        // choosing; each through the ad that picks it, and a random one when no ad came.
        const int fresh = adPicked_ ? -1 : shopper_.TakeFreshCharacter();
        if (fresh >= 0) {
            adPicked_ = Tap(PlayerTypeName(static_cast<PlayerType>(fresh)));
            pickedAt_ = now;
        } else if (!adPicked_ && engine::Random::Int(luck_, 0, 3) == 0) {
            const auto type = static_cast<PlayerType>(engine::Random::Int(luck_, 0, 7));
            adPicked_ = Tap(PlayerTypeName(type));
            pickedAt_ = now;
        } else if (!adPicked_ || now - pickedAt_ > 3.0) {
            menuTapped_ = Tap("random");
        }
        return;
    }
    adPicked_ = false;
    if (Active(gm->RevivePanel)) {
        Steer(engine::Vec3(0.f));
        // Until one revive has paid, every offer is worth the ad; the next offer is turned down
        // (one ad was enough for now); after that half of them. No thanks once the ad is not
        // wanted or did not come (each tap a loss).
        if (!reviveTried_ && Active(gm->RevBtn)) {
            reviveTried_ = true;
            const bool want =
                revives_ == 0 || (declinedOffers_ > 0 && engine::Random::Int(luck_, 0, 2) == 0);
            if (!want) ++declinedOffers_;
            if (want && Tap("revive")) {
                reviveAsked_ = true;
                return;
            }
        }
        if (!declined_) declined_ = Tap("no thanks");
        return;
    }
    declined_ = false;
    reviveTried_ = false;
    if (reviveAsked_ && gm->_isGameRunning) {
        ++revives_;
        ReportLines::Say("ad: revive map=" + std::to_string(AppController::SelectedEnvironment) +
                         " level=" + std::to_string(AppController::SelectedLevelId));
    }
    reviveAsked_ = false;
    if (!gm->_isGameRunning || !gm->ActivePlayer) {
        Steer(engine::Vec3(0.f));
        fighter_.Reset();
        return;
    }
    fighter_.Play(
        *gm, now, [this](engine::Vec3 d) { Steer(d); },
        [this](float x) { input_->Now().Axis("Mouse X", x); }, [this] { input_->Now().Hit(); },
        [this](std::string_view name) { return Tap(name); });
}

}  // namespace app

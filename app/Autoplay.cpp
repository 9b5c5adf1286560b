#include "app/Autoplay.h"

#include <cstdio>
#include <limits>
#include <string>

#include "battle/Collectible.h"
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/PlayerCollections.h"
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

// Strike reach and the distance at which a hiding defender turns invisible.
constexpr float kReach = 2.2f;
constexpr float kHideDistance = 5.f;
constexpr long kStrikeEveryFrames = 20;
constexpr double kHideEverySeconds = 12.0;
constexpr float kFetchDistance = 40.f;
constexpr float kHesitation = 0.6f;  // share of strike chances let pass
constexpr int kMaps = Counts::kMaps;

bool Active(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeInHierarchy();
}

}  // namespace

Autoplay::Autoplay() : input_(std::make_unique<engine::ScriptedInput>()) {}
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
    if (WatchAd()) return;
    if (rt.sceneLoadCount() != sceneLoad_) {
        sceneLoad_ = rt.sceneLoadCount();
        sceneStart_ = engine::Time::unscaledTime();
        panelSince_ = -1.0;
        endTapped_ = false;
        menuTapped_ = false;
        Steer(engine::Vec3(0.f));
    }
    if (scene == 3)
        Battle();
    else
        Menu(scene);
}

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
    if (adSince_ < 0.0) {
        adSince_ = now;
        ++adsShown_;
    }
    pickedAt_ = now;  // a fighter picked for this ad is waited for from its close
    const engine::AdOverlay& overlay = ads->overlay();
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
                tap, [this](std::string_view name) { return Shown(name); }, adsShown_))
            return;
        if (shopper_.Step([this](std::string_view name) { return Tap(name); })) return;
        menuTapped_ = Tap("play");
    } else if (scene == 2) {
        // One tap a beat, like a player: the newest open map, its newest open chapter, START
        // (which plays the highest open level).
        const double now = engine::Time::unscaledTime();
        if (now - lastMenuTap_ < 0.5) return;
        lastMenuTap_ = now;
        if (Tap("start")) {
            menuTapped_ = true;
            return;
        }
        for (int c = 2; c >= 0; --c)
            if (Tap("chapter " + std::to_string(c))) return;
        for (int m = kMaps - 1; m >= 0; --m)
            if (Tap("map " + std::to_string(m))) return;
    }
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
    input_->Now().Axis("Horizontal", h).Axis("Vertical", v);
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
        // A win that has just opened the next map takes the bot home, to play on from the maps;
        // so do coins that buy something it wants.
        const int progress = engine::SettingsStore::Instance().GetInt(
            SaveKeys::ULevels(AppController::SelectedEnvironment), 0);
        const bool mapOpened = won && AppController::SelectedEnvironment + 1 < kMaps &&
                               progress == MapSelectBtn::kOpensAbove + 1;
        const bool goHome = mapOpened || AutoplayShopper::WantsSomething();
        // A finished map has no Next: home too.
        bool home = false;
        if (goHome) home = Tap("home");
        if (!home && won) {
            endTapped_ = Tap("next");
            if (!endTapped_) home = Tap("home");
        }
        if (home) {
            std::printf("menu: home\n");
            std::fflush(stdout);
        }
        endTapped_ = endTapped_ || home || Tap("restart");
        return;
    }
    panelSince_ = -1.0;
    endTapped_ = false;

    if (Active(ui->MaincharImg)) {
        Steer(engine::Vec3(0.f));
        if (!Waited(2.0) || menuTapped_) return;
        // A fighter just bought plays its first battle; now and then a fighter of its own
        // choosing; each through the ad that picks it, and a random one when no ad came.
        const int fresh = adPicked_ ? -1 : shopper_.TakeFreshCharacter();
        if (fresh >= 0) {
            adPicked_ = Tap(PlayerTypeName(static_cast<PlayerType>(fresh)));
            pickedAt_ = now;
        } else if (!adPicked_ && std::uniform_int_distribution<int>(0, 2)(luck_) == 0) {
            const auto type =
                static_cast<PlayerType>(std::uniform_int_distribution<int>(0, 6)(luck_));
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
        // Half the time the revive ad first; no thanks once it is offered (each tap a loss).
        if (!reviveTried_ && Active(gm->RevBtn)) {
            reviveTried_ = true;
            if (std::uniform_int_distribution<int>(0, 1)(luck_) == 0 && Tap("revive")) return;
        }
        if (!declined_) declined_ = Tap("no thanks");
        return;
    }
    declined_ = false;
    reviveTried_ = false;
    if (!gm->_isGameRunning || !gm->ActivePlayer) {
        Steer(engine::Vec3(0.f));
        return;
    }

    // Nearest opponent of the player's team.
    const engine::Vec3 me = gm->ActivePlayer->transform().position();
    const Enemy* target = nullptr;
    float best = std::numeric_limits<float>::max();
    // Its own list of the fighters, made again only when objects come or go.
    engine::Runtime& rt = engine::Runtime::Get();
    if (rt.objectCount() != fightersAtCount_ || rt.sceneLoadCount() != fightersAtLoad_) {
        fightersAtCount_ = rt.objectCount();
        fightersAtLoad_ = rt.sceneLoadCount();
        fighters_.clear();
        for (Enemy* e : rt.FindObjectsOfType<Enemy>(true))
            fighters_.emplace_back(e);
    }
    for (const engine::Ref<Enemy>& ref : fighters_) {
        Enemy* e = ref.get();
        if (!e || !e->isActiveAndEnabled() || e->Team == gm->PlayerTeam || !e->alive) continue;
        const float d = glm::distance(e->transform().position(), me);
        if (d < best) {
            best = d;
            target = e;
        }
    }
    if (!target) {
        Steer(engine::Vec3(0.f));
        return;
    }
    engine::Vec3 toTarget = target->transform().position() - me;
    // An empty-handed defender with no attacker close first fetches a weapon lying nearby.
    if (gm->PlayerTeam == teamtype::isDefender && best > kHideDistance) {
        auto* hands = gm->ActivePlayer->GetComponent<PlayerCollections>();
        if (hands && !hands->currentCollectible) {
            float nearest = kFetchDistance;
            for (Collectible* c : engine::Runtime::Get().FindObjectsOfType<Collectible>()) {
                const float d = glm::distance(c->transform().position(), me);
                if (d < nearest) {
                    nearest = d;
                    toTarget = c->transform().position() - me;
                }
            }
            if (nearest < kFetchDistance) {
                Steer(toTarget);
                return;
            }
        }
    }
    if (gm->PlayerTeam == teamtype::isDefender && best < kHideDistance &&
        now - lastHide_ > kHideEverySeconds && Tap("invisible"))
        lastHide_ = now;
    Steer(best > kReach * 0.6f ? toTarget : engine::Vec3(0.f));
    const long frame = engine::Time::frameCount();
    if (best < kReach && frame - lastStrikeFrame_ >= kStrikeEveryFrames) {
        lastStrikeFrame_ = frame;
        // A human-like bot: it sometimes hesitates, so battles are lost as well as won.
        if (std::uniform_real_distribution<float>(0.f, 1.f)(luck_) > kHesitation)
            input_->Now().Hit();
    }
}

}  // namespace app

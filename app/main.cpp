#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/Autoplay.h"
#include "app/BattleSummary.h"
#include "app/DeveloperKeys.h"
#include "app/FrameRate.h"
#include "app/FrameStats.h"
#include "app/Options.h"
#include "app/PlayerLog.h"
#include "app/ReportLines.h"
#include "app/SaveSummary.h"
#include "app/ScreenWatch.h"
#include "app/ShowcaseScene.h"
#include "app/StartingQuality.h"
#include "app/StoreFlush.h"
#include "app/WindowFailure.h"
#include "battle/BattleDifficulty.h"
#include "battle/GameManager.h"
#include "content/AdCreatives.h"
#include "content/GameAssets.h"
#include "content/Scenes.h"
#include "content/SurvivingManagers.h"
#include "data/AppController.h"
#include "data/Assets.h"
#include "data/SaveKeys.h"
#include "engine/ads/AdService.h"
#include "engine/ads/AppStateNotifier.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/platform/Window.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/store/SettingsStore.h"
#include "engine/system/AddressOpener.h"
#include "engine/system/FrameLoop.h"
#include "engine/system/Network.h"
#include "engine/system/WallClock.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"
#include "frontend/rewards/PendingReward.h"
#include "frontend/settings/KeyBindings.h"
#include "frontend/settings/TextSize.h"
#include "progression/PlayerProgress.h"

namespace {

// Headless runs step this exact delta, so a seed always plays out the same.
constexpr float kHeadlessDelta = 1.f / 60.f;

// Ctrl+C or a polite kill ends the loop, so the save is flushed on the way out.
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) {
    stopRequested = 1;
}

bool LimitReached(const app::Options& o, long frames) {
    if (stopRequested) return true;
    if (o.frames && frames >= *o.frames) return true;
    if (o.seconds && engine::Time::unscaledTime() >= *o.seconds - 1e-9) return true;
    return false;
}

bool IsLastFrame(const app::Options& o, long frames) {
    if (o.frames) return frames + 1 >= *o.frames;
    return engine::Time::unscaledTime() + kHeadlessDelta >= *o.seconds - 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseOptions(argc, argv);
    if (parsed.exitCode >= 0) return parsed.exitCode;
    const app::Options& o = parsed.options;

    if (!o.logFile.empty() && !engine::Log::AddFileSink(o.logFile)) {
        std::fprintf(stderr, "zorbul-arena: cannot write the log file %s\n", o.logFile.c_str());
        return 2;
    }
    // Checked now, so a run that cannot keep its statistics says so before it is played.
    if (!o.frameStats.empty() && !std::ofstream(o.frameStats)) {
        std::fprintf(stderr, "zorbul-arena: cannot write the frame statistics file %s\n",
                     o.frameStats.c_str());
        return 2;
    }
    // A windowed game is a player's: its lines go to a log file they can send, with any crash
    // report beside it, and the terminal shows only problems. Headless runs are scripts' and
    // tests': every line stays on the terminal.
    if (!o.headless) app::OpenPlayerLog(o.verbose);
    engine::Random::Seed(o.seed);
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    // Authored data is checked before anything opens: a fault is one line and no game.
    AssetStatus status = Assets::CheckDataDir();
    if (status.ok()) status = content::LoadGameAssets();
    if (!status.ok()) {
        std::fprintf(stderr, "zorbul-arena: %s\n", status.error.c_str());
        return 1;
    }

    std::unique_ptr<engine::Clock> clock;
    if (o.headless) clock = std::make_unique<engine::ManualClock>();
    engine::Runtime runtime(std::move(clock));

    // A given start makes the calendar replay with the run: the same --now, the same lines.
    if (o.now) engine::WallClock::Install(std::make_unique<engine::RunWallClock>(*o.now));
    engine::Network::SetReachable(!o.offline);
    // Headless runs only record the addresses they would open.
    engine::AddressOpener::SetMode(o.headless ? engine::AddressOpener::Mode::Record
                                              : engine::AddressOpener::Mode::Spawn);

    engine::SettingsStore& store = engine::SettingsStore::Instance();
    store.OpenDefault(o.saveDir);
    // The game's saves go to the store's writer, so no frame waits for the disk; the lines
    // that report them wait instead (ReportLines).
    store.SetSavesWait(false);
    KeyBindings::Load();
    TextSize::Load();
    // Arenas look the same every battle: their navigation meshes are built once and kept, with
    // the user's caches rather than beside the save (where they were kept before), and they give
    // way to the save when its disk is full.
    engine::NavMeshCache::DeleteFiles(std::filesystem::path(o.saveDir) / "navmesh");
    if (const std::string cache = app::DefaultCacheDir(); !cache.empty())
        engine::NavMeshCache::SetFolder(std::filesystem::path(cache) / "navmesh");
    store.SetSpaceReclaimer([] { return engine::NavMeshCache::DeleteFiles(); });

    // System order is frame order within each hook: the bot scripts input before the input
    // system plays it; the window pumps events before anything reads them.
    if (o.autoplay)
        runtime.AddSystem(std::make_unique<app::Autoplay>(
            static_cast<unsigned>(o.seed), app::AutoplayFighter::ParseSkill(o.botSkill)
                                               .value_or(app::AutoplayFighter::Skill::Average)));
    runtime.AddSystem(std::make_unique<engine::InputSystem>());
    engine::Window::Options windowOptions;
    // Headless runs draw off-screen only when a screenshot is wanted: software GL is slow.
    windowOptions.mode = !o.headless            ? engine::Window::Mode::Windowed
                         : o.screenshot.empty() ? engine::Window::Mode::Null
                                                : engine::Window::Mode::Offscreen;
    windowOptions.width = o.width;
    windowOptions.height = o.height;
    // F11 is remembered; --fullscreen or --windowed decide for this run only.
    windowOptions.fullscreen =
        !o.headless && o.fullscreen.value_or(store.GetInt(SaveKeys::Fullscreen, 0) == 1);
    engine::InputEvents::SetMappingFile(Assets::DataFile("gamecontrollers.txt").string());
    engine::Font::fallbackDirectory = (Assets::Root() / "fonts").string() + "/";
    auto& window = runtime.AddSystem(std::make_unique<engine::Window>(windowOptions));
    if (const std::string why = app::WindowFailure(window); !why.empty()) {
        std::fprintf(stderr, "zorbul-arena: %s\n", why.c_str());
        return 1;
    }
    if (window.mode() == engine::Window::Mode::Windowed) {
        window.SetIcon((Assets::Root() / "icons" / "64x64.png").string());
        // A desktop starts with a mouse in hand: prompts say "click" until a key or pad is used.
        engine::Input::SetLastDevice(engine::InputDevice::Mouse);
    }
    // Losing focus is no kill on a desktop: the writer has it on disk a moment later.
    window.onFocusLost.Add([&store] { store.SaveInBackground(); });
    window.onFullscreenToggled.Add([&store](bool on) {
        store.SetInt(SaveKeys::Fullscreen, on ? 1 : 0);
        store.Save();
    });
    auto& renderer = runtime.AddSystem(std::make_unique<engine::Renderer>(window));
    renderer.AddOverlayPass(&engine::UiSystem::Install(runtime).overlay());
    runtime.AddSystem(std::make_unique<engine::AudioSystem>(
        engine::AudioSystem::Options{.headless = o.headless}));
    runtime.AddSystem(std::make_unique<app::StoreFlush>());
    auto& reports = runtime.AddSystem(std::make_unique<app::ReportLines>(o.headless));
    runtime.AddSystem(std::make_unique<app::DeveloperKeys>());
    // The simulated ad networks: a worker thread answers in a window; headless, answers count
    // on the runtime's clock so the same --seed and --ads replay the same ads.
    engine::AdService::Install(
        runtime,
        {.fill = o.adFill, .latency = o.adLatency, .seed = o.seed, .threaded = !o.headless});
    content::InstallAdCreatives();
    window.onFocusLost.Add([] { engine::AppStateNotifier::Notify(engine::AppState::Background); });
    // Only a real return from the background is the app coming back; an alt-tab is not.
    window.onReturned.Add([] { engine::AppStateNotifier::Notify(engine::AppState::Foreground); });

    // Each battle reports itself once, when its end panel shows.
    GameManager::battleEnded.Add(
        [](const BattleResult& result) { app::ReportLines::Say(app::BattleSummary(result)); });

    // Levels reached and quests done say what they paid.
    PlayerProgress::rewarded.Add([](const std::string& line) { app::ReportLines::Say(line); });

    if (o.difficulty) BattleDifficulty::SetOverride(BattleDifficulty::Parse(*o.difficulty));

    content::RegisterScenes(runtime);
    // The engine showcase sits past the game's scenes, where no game button can load it.
    constexpr int kShowcaseScene = 4;
    app::RegisterShowcaseScene(runtime, kShowcaseScene, true);
    const int firstScene = o.sceneDemo ? kShowcaseScene : o.scene.value_or(0);
    // The quality level is settled before the first screen is drawn; an unseen arena it may
    // draw to measure the levels is the scene after the showcase, replaced by the first one.
    const bool measurable = window.mode() == engine::Window::Mode::Windowed && renderer.hasGl();
    app::StartingQuality::Settle(
        measurable ? app::StartingQuality::ArenaProbe(runtime, renderer, kShowcaseScene + 1)
                   : app::StartingQuality::Measure{});
    if (o.map) AppController::SelectedEnvironment = *o.map;
    if (o.level) AppController::SelectedLevelId = *o.level;
    // Started past the start scene: make what it would have made.
    if (firstScene != 0) content::EnsureSurvivingManagers();
    runtime.LoadSceneNow(firstScene);

    // Software GL is slow: a headless run with a limit draws only the frame it will keep.
    const bool lastFrameOnly = o.headless && (o.frames || o.seconds);
    // Without a limit a headless run is a demo to watch in the log: it keeps real time. A
    // headless run with a limit steps fixed frames as fast as it can, paced by nothing.
    const bool paced = o.headless && !o.frames && !o.seconds;
    app::FrameStats frameStats;
    app::ScreenWatch screenWatch;
    engine::SteadyClock realTime;
    engine::FramePacer pacer(realTime);
    const app::FrameRate frameRate{.cap = o.fpsCap.value_or(app::FrameRate::kFollowDisplay)};
    if (o.vsync) engine::QualitySettings::SetVSyncCount(*o.vsync ? 1 : 0);
    long frames = 0;
    bool shotTaken = false, shotWritten = false;
    const auto frame = [&]() -> bool {
        if (runtime.quitRequested() || LimitReached(o, frames)) return false;
        if (lastFrameOnly) renderer.drawing = IsLastFrame(o, frames);
        if (o.headless)
            runtime.StepFrame(kHeadlessDelta);
        else
            runtime.RunFrame();
        ++frames;
        // A window's frame can be read only until it is shown.
        if (!o.screenshot.empty() && (runtime.quitRequested() || LimitReached(o, frames))) {
            shotWritten = renderer.Screenshot(o.screenshot);
            shotTaken = true;
        }
        window.Present();
        if (!o.frameStats.empty()) frameStats.FrameShown(screenWatch.Current());
        // The one place the loop waits for its next frame.
        if (paced) {
            pacer.SetInterval(kHeadlessDelta);
        } else if (!o.headless) {
            // Menus, pauses and full-screen ads have little that moves.
            const bool calm = runtime.suspended() || engine::Time::timeScale() == 0.f ||
                              runtime.activeScene().buildIndex() < content::kBattleScene;
            pacer.SetInterval(frameRate.Interval(window.refreshRate(), calm, !window.focused()));
        }
        return true;
    };
    const auto wait = [&] {
        if (!lastFrameOnly) pacer.Wait();
    };
    const auto finish = [&]() -> int {
        int exitCode = 0;
        if (!o.screenshot.empty() && !shotTaken) shotWritten = renderer.Screenshot(o.screenshot);
        if (!o.screenshot.empty() && !shotWritten) {
            std::fprintf(stderr, "zorbul-arena: no screenshot written to %s\n",
                         o.screenshot.c_str());
            exitCode = 1;  // a script that asked for the picture must not take silence for success
        }
        if (!o.frameStats.empty()) {
            std::ofstream out(o.frameStats);
            for (const std::string& line : frameStats.Lines())
                out << line << "\n";
            out << app::FrameStats::StoreLine(store.saveCost().saves,
                                              store.saveCost().longestCallMs)
                << "\n";
            out.close();  // a full disk shows only when the buffer is written out
            if (!out) {
                std::fprintf(stderr, "zorbul-arena: cannot write the frame statistics file %s\n",
                             o.frameStats.c_str());
                exitCode = 1;
            }
        }
        // A reward still counting is paid now, or the teardown would pay it after the closing
        // line had told the balance without it.
        PendingReward::PayLeftOver(false);
        // The closing line tells what is kept: after a failed last save, what is on disk.
        if (!store.FlushIfDirty() && store.IsPersistent()) {
            std::fprintf(stderr,
                         "zorbul-arena: the last changes could not be saved to %s; the save line "
                         "shows what is on disk\n",
                         store.Path().string().c_str());
            store.Reload();
            exitCode = 1;
        }
        reports.Finish();
        if (o.autoplay) std::printf("%s\n", app::SaveSummary().c_str());
        engine::Log::Flush();
        return exitCode;
    };
    // In the browser the page's animation frames pace a window's frames instead of `wait`;
    // headless runs loop everywhere.
    return engine::FrameLoop::Run(
        o.headless ? engine::FrameLoop::Pace::Free : engine::FrameLoop::Pace::Display, frame, wait,
        finish);
}

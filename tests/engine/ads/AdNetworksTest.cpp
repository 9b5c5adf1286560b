/*
 * Drives the ad service and the networks built on it through a runtime whose clock is moved by
 * hand, so latencies, time-outs and ad lengths pass in exact frame counts. A load or show is asked
 * for, frames are stepped, and the callbacks that arrive are compared with those expected. Calls
 * reach the game inside a frame, so the tests step again after an action before reading its
 * events. The last group uses a real worker thread and real sleeps, to check that answers still
 * arrive on the main thread.
 */
#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdService.h"
#include "engine/ads/AppOpenAd.h"
#include "engine/ads/AppStateNotifier.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/PlacementAdNetwork.h"
#include "engine/ads/PlacementInitListener.h"
#include "engine/ads/PlacementLoadListener.h"
#include "engine/ads/PlacementShowListener.h"
#include "engine/ads/RewardedAd.h"
#include "engine/ads/UnitAdNetwork.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/system/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Shows whether game code is running: its count stands still while the runtime is suspended. It
// also serves as the owner of many requests, and it goes when its game object is destroyed.
struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

// Reachability is set through static calls and outlives a single test, so the destructor turns it
// back on even when an assertion leaves the test early.
struct Offline {
    Offline() { Network::SetReachable(false); }
    ~Offline() { Network::SetReachable(true); }
};

class AdNetworksTest : public ::testing::Test {
protected:
    // A fill of 1 and a show failure of 0 make every load and show succeed, so a test sees
    // failures only where it provokes them. Derived fixtures pass other options.
    explicit AdNetworksTest(AdService::Options o = {.fill = 1.0,
                                                    .latency = 0.5,
                                                    .showFailure = 0.0})
        : service(AdService::Install(rt, o)) {
        UiSystem::Install(rt);
    }
    // A frame is 0.1 s, so ten steps make a second and the default latency of 0.5 s takes five.
    void Step(int frames = 1) { rt.StepFrames(frames, 0.1f); }

    // The order of these members matters, since they are built from top to bottom: the service is
    // installed into the runtime, and the counter is added to the owner.
    Runtime rt{std::make_unique<ManualClock>()};
    AdService& service;
    GameObject& owner = GameObject::Create("owner");
    Counter& counter = owner.AddComponent<Counter>();
};

// --- loads: latency, fill, offline, owners -------------------------------------------------

TEST_F(AdNetworksTest, ALoadAnswersAfterTheLatencyAtAFrameStart) {
    std::shared_ptr<InterstitialAd> got;
    InterstitialAd::Load("unit", {}, counter, [&](auto ad, auto error) {
        EXPECT_FALSE(error);
        got = ad;
    });
    Step(4);  // 0.4 s
    EXPECT_FALSE(got);
    Step(2);  // due at the end of the frame that passes 0.5 s, run at the next one's start
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->CanShowAd());
    EXPECT_NE(got->ResponseInfo().find("unit"), std::string::npos);
}

// A network that never answers: every load is given up at the time-out with an error, so
// nothing waits for ever and retries do not pile up.
class SilentNetwork : public AdNetworksTest {
protected:
    // The latency is far beyond the time-out, so the time-out is what ends each load.
    SilentNetwork() : AdNetworksTest({.fill = 1.0, .latency = 1e9, .showFailure = 0.0}) {}
};

TEST_F(SilentNetwork, LoadsTimeOutAndAreDropped) {
    int failures = 0;
    std::optional<AdError> last;
    for (int i = 0; i < 50; ++i)
        InterstitialAd::Load("unit", {}, counter, [&](auto ad, auto error) {
            EXPECT_FALSE(ad);
            ++failures;
            last = error;
        });
    auto rewarded = RewardedAd::Create("unit", owner);
    int rewardedFailures = 0;
    // Rewarded ads report through events on the ad object, not through a callback given to the
    // load, so their time-out is counted separately.
    rewarded->OnAdFailedToLoad.Add([&](const AdError& e) {
        ++rewardedFailures;
        EXPECT_EQ(e.code, AdError::Code::TimedOut);
    });
    rewarded->LoadAd({});
    // The 50 interstitial loads and the one rewarded load.
    EXPECT_EQ(service.waitingCount(), 51);
    // At ten steps a second this stops 0.5 s short of the time-out. The next 10 steps carry the
    // clock 0.5 s past it, so the two checks enclose the limit without depending on the exact
    // frame.
    Step(int(AdService::kLoadTimeout * 10) - 5);
    EXPECT_EQ(failures, 0) << "not before the time-out";
    Step(10);
    EXPECT_EQ(failures, 50);
    EXPECT_EQ(rewardedFailures, 1);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->code, AdError::Code::TimedOut);
    EXPECT_EQ(service.waitingCount(), 0);
}

// An error without a value means that the load must succeed.
struct FillCase {
    double fill;
    bool offline;
    std::optional<AdError::Code> error;
};
class LoadOutcome : public ::testing::TestWithParam<FillCase> {};

TEST_P(LoadOutcome, FillAndReachabilityDecide) {
    const FillCase c = GetParam();
    // Builds its own runtime instead of using the fixture, because the fill differs from case to
    // case.
    Runtime rt{std::make_unique<ManualClock>()};
    AdService::Install(rt, {.fill = c.fill, .latency = 0.1});
    GameObject& owner = GameObject::Create("owner");
    // Optional, so that the network is cut only when the case asks for it; it comes back when the
    // test ends.
    std::optional<Offline> offline;
    if (c.offline) offline.emplace();
    bool done = false, rewardedLoaded = false;
    std::optional<AdError> error;
    InterstitialAd::Load("unit", {}, owner, [&](auto ad, auto e) {
        done = true;
        error = e;
        // Exactly one of the two arrives: an ad without an error, or an error with a null ad.
        EXPECT_EQ(ad == nullptr, e.has_value());
    });
    auto rewarded = RewardedAd::Create("unit", owner);
    rewarded->OnAdLoaded.Add([&] { rewardedLoaded = true; });
    rewarded->LoadAd({});
    // Half a second, well past the latency of 0.1 s, so both loads have been answered.
    rt.StepFrames(5, 0.1f);
    ASSERT_TRUE(done);
    EXPECT_EQ(error ? std::optional(error->code) : std::nullopt, c.error);
    EXPECT_EQ(rewardedLoaded, !c.error);
    EXPECT_EQ(rewarded->IsLoaded(), !c.error);
}
// The last case keeps the fill at 1 and is still refused, which shows that an unreachable network
// outweighs the fill and has its own error code.
INSTANTIATE_TEST_SUITE_P(Ads, LoadOutcome,
                         ::testing::Values(FillCase{1.0, false, std::nullopt},
                                           FillCase{0.0, false, AdError::Code::NoFill},
                                           FillCase{1.0, true, AdError::Code::NoNetwork}));

// The first three requests belong to the counter, which goes with its game object, and the
// rewarded ads belong to that object directly. Ten steps are twice the latency, so a callback that
// outlived its owner would have been counted by then.
TEST_F(AdNetworksTest, NoCallbackOnceItsOwnerOrItsAdIsGone) {
    int called = 0;
    InterstitialAd::Load("unit", {}, counter, [&](auto, auto) { ++called; });
    AppOpenAd::Load("unit", ScreenOrientation::LandscapeLeft, {}, counter,
                    [&](auto, auto) { ++called; });
    UnitAdNetwork::Initialize(counter, [&] { ++called; });
    auto first = RewardedAd::Create("unit", owner);
    first->OnAdLoaded.Add([&] { ++called; });
    first->LoadAd({});
    auto second = RewardedAd::Create("unit", owner);  // replaces the first
    int secondLoaded = 0;
    second->OnAdLoaded.Add([&] { ++secondLoaded; });
    second->LoadAd({});
    // Drops the first ad while its load is still waiting, so its handler must not run even apart
    // from the loss of the owner.
    first.reset();
    Destroy(owner);  // the scene that asked is gone
    Step(10);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(secondLoaded, 0);  // its owner went too
}

TEST(AdServiceTest, TheSameSeedDrawsTheSameFills) {
    auto draws = [](std::uint64_t seed) {
        // Built directly and without a runtime, since only the sequence of draws matters. With 64
        // draws at even odds, two different seeds are most unlikely to agree by chance.
        AdService s({.fill = 0.5, .seed = seed});
        std::vector<bool> out;
        for (int i = 0; i < 64; ++i)
            out.push_back(s.DrawFill());
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

// --- showing ---------------------------------------------------------------------------------

std::shared_ptr<RewardedAd> LoadedRewarded(AdNetworksTest* t, Component& owner, Runtime& rt) {
    (void)t;
    // Seven steps are 0.7 s, enough for the fixture's latency of 0.5 s and for the shorter one of
    // FailingShows, so the ad comes back loaded.
    auto ad = RewardedAd::Create("unit", owner);
    ad->LoadAd({});
    rt.StepFrames(7, 0.1f);
    return ad;
}

TEST_F(AdNetworksTest, AFullScreenAdSuspendsTheGameAndTakesEveryTap) {
    // Headless, so the test can ask whether sound is paused without needing an audio device.
    AudioSystem& audio =
        rt.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Options{.headless = true}));
    auto ad = LoadedRewarded(this, counter, rt);
    ASSERT_TRUE(ad->IsLoaded());
    int opened = 0;
    ad->OnAdOpening.Add([&] { ++opened; });
    ad->Show();
    AdOverlay& overlay = service.overlay();
    ASSERT_TRUE(overlay.showing());
    EXPECT_TRUE(rt.suspended());
    // Both values are read after the ad has come up, so an update or a tick of game time during
    // the next five frames would show as a difference.
    const int updates = counter.updates;
    const double gameTime = Time::time();
    Step(5);
    EXPECT_EQ(counter.updates, updates);
    EXPECT_DOUBLE_EQ(Time::time(), gameTime);
    EXPECT_EQ(opened, 1);  // callbacks still arrive while the game is suspended
    EXPECT_TRUE(audio.paused()) << "no sound under a full-screen ad";
    // Every point of the window lands on the overlay.
    for (Vec2 p : {Vec2{5.f, 5.f}, Vec2{960.f, 540.f}, Vec2{1900.f, 1070.f}})
        EXPECT_NE(UiSystem::Raycast(p), nullptr);
    // An ASSERT, because the next line dereferences the button.
    ASSERT_NE(overlay.closeButton(), nullptr);
    EXPECT_TRUE(UiSystem::Click(*overlay.closeButton()));
    EXPECT_FALSE(overlay.showing());
    EXPECT_FALSE(rt.suspended());
    // One frame is enough for the counter to move again and for the sound to come back.
    Step();
    EXPECT_GT(counter.updates, updates);
    EXPECT_FALSE(audio.paused());
}

TEST_F(AdNetworksTest, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    // The same ad flow runs twice, closed halfway and then watched to the end. Each round loads a
    // new ad, because a show uses up the load.
    for (const bool watch : {false, true}) {
        auto ad = LoadedRewarded(this, counter, rt);
        std::vector<std::string> events;
        ad->OnUserEarnedReward.Add([&](AdReward) { events.push_back("earned"); });
        ad->OnAdClosed.Add([&] { events.push_back("closed"); });
        ad->OnAdFailedToShow.Add([&](AdError) { events.push_back("failed"); });
        ad->Show();
        EXPECT_FALSE(ad->IsLoaded());  // one show per load
        const float duration = AdOverlay::Duration(AdFormat::Rewarded);
        // With ten steps a second, duration * 10 + 1 runs one frame past the full length and
        // duration * 5 stops halfway. An ad of 15 s would give 151 or 75 steps.
        Step(static_cast<int>(watch ? duration * 10 + 1 : duration * 5));
        EXPECT_EQ(service.overlay().watched(), watch);
        EXPECT_TRUE(service.overlay().showing());  // up until the player closes it
        service.overlay().Close();
        // Gives the events time to arrive, since they are delivered in a frame and not inside
        // Close.
        Step(2);
        // The order counts: the reward comes before the closing, so a game that moves on when the
        // ad closes already has it.
        const std::vector<std::string> want = watch ? std::vector<std::string>{"earned", "closed"}
                                                    : std::vector<std::string>{"closed"};
        EXPECT_EQ(events, want);
    }
}

TEST_F(AdNetworksTest, ShowFailures) {
    auto ad = LoadedRewarded(this, counter, rt);
    auto other = LoadedRewarded(this, counter, rt);
    std::vector<AdError::Code> failed;
    // Both ads write to one list, so the order of the codes tells which show failed first.
    for (auto* a : {ad.get(), other.get()})
        a->OnAdFailedToShow.Add([&](AdError e) { failed.push_back(e.code); });
    ad->Show();
    other->Show();  // one ad on screen at a time
    service.overlay().Close();
    ad->Show();  // already shown: not loaded any more
    Step(2);
    // The first code is from the other ad, refused while one is on screen; the second is from the
    // ad whose only load was spent. The refused show does not use up a load, so the other ad is
    // still loaded.
    EXPECT_EQ(failed, (std::vector{AdError::Code::ShowFailed, AdError::Code::NotReady}));
    EXPECT_TRUE(other->IsLoaded());

    std::shared_ptr<InterstitialAd> inter;
    InterstitialAd::Load("unit", {}, counter, [&](auto a, auto) { inter = a; });
    Step(7);
    ASSERT_TRUE(inter);
    std::vector<std::string> events;
    inter->OnAdFullScreenContentOpened.Add([&] { events.push_back("opened"); });
    inter->OnAdFullScreenContentClosed.Add([&] { events.push_back("closed"); });
    inter->OnAdFullScreenContentFailed.Add([&](AdError) { events.push_back("failed"); });
    inter->Show();
    // Lets the opened event arrive before the ad is dropped.
    Step();
    // Dropped while on screen (the game asks for the next one on open): the shown one still
    // reports its closing.
    inter->Destroy();
    // A weak pointer lets the test see how long the ad lives without keeping it alive itself.
    std::weak_ptr<InterstitialAd> weak = inter;
    inter.reset();
    // The test holds no reference any more, yet the ad must last until its closing is reported.
    // Two steps after Close it must be gone, so shown ads do not pile up.
    EXPECT_FALSE(weak.expired());
    service.overlay().Close();
    Step(2);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
}

class FailingShows : public AdNetworksTest {
protected:
    // Loads still succeed, so the failure comes from the show alone.
    FailingShows() : AdNetworksTest({.fill = 1.0, .latency = 0.1, .showFailure = 1.0}) {}
};

TEST_F(FailingShows, AShowThatFailsRaisesItsEventAndLeavesTheGameRunning) {
    auto ad = LoadedRewarded(this, counter, rt);
    int failed = 0;
    ad->OnAdFailedToShow.Add([&](AdError) { ++failed; });
    ad->Show();
    // Checked before any step, because a failed show must not suspend the game even for a moment.
    // The event is counted only after the steps that deliver it.
    EXPECT_FALSE(service.overlay().showing());
    EXPECT_FALSE(rt.suspended());
    Step(2);
    EXPECT_EQ(failed, 1);
}

// --- banners ---------------------------------------------------------------------------------

TEST_F(AdNetworksTest, ABannerShowsOnceLoadedAndGoesWithItsView) {
    auto banner =
        BannerView::Create(UnitAdNetwork::kTestBannerUnit, BannerView::AdSize::FullWidthAdaptive(),
                           BannerView::AdPosition::Top, counter);
    banner->LoadAd({});
    // Asking for a banner puts nothing on screen; it appears once the load has been answered.
    EXPECT_EQ(service.overlay().bannerCount(), 0);
    Step(7);
    EXPECT_EQ(service.overlay().bannerCount(), 1);
    EXPECT_TRUE(banner->visible());
    banner->Destroy();
    EXPECT_EQ(service.overlay().bannerCount(), 0);

    auto dropped = BannerView::Create("unit", {}, BannerView::AdPosition::Top, counter);
    dropped->LoadAd({});
    Step(7);
    EXPECT_EQ(service.overlay().bannerCount(), 1);
    // Dropping the last reference must take the banner off the screen just as an explicit Destroy
    // does.
    dropped.reset();
    EXPECT_EQ(service.overlay().bannerCount(), 0);
}

// --- the placement network -------------------------------------------------------------------

struct Recorder : PlacementInitListener, PlacementLoadListener, PlacementShowListener {
    // One line of text for each callback, so a test can compare the whole sequence, order
    // included, in a single check.
    std::vector<std::string> lines;
    void OnInitializationComplete() override { lines.push_back("init"); }
    void OnInitializationFailed(PlacementError e, const std::string&) override {
        lines.push_back(std::string("init failed ") + PlacementErrorName(e));
    }
    void OnPlacementLoaded(const std::string& p) override { lines.push_back("loaded " + p); }
    void OnPlacementFailedToLoad(const std::string& p, PlacementError e,
                                 const std::string&) override {
        lines.push_back("load failed " + p + " " + PlacementErrorName(e));
    }
    void OnPlacementShowFailure(const std::string& p, PlacementError e,
                                const std::string&) override {
        lines.push_back("show failed " + p + " " + PlacementErrorName(e));
    }
    void OnPlacementShowStart(const std::string& p) override { lines.push_back("start " + p); }
    void OnPlacementShowClick(const std::string& p) override { lines.push_back("click " + p); }
    void OnPlacementShowComplete(const std::string& p, ShowCompletionState s) override {
        lines.push_back("complete " + p + " " + ShowCompletionStateName(s));
    }
};

TEST_F(AdNetworksTest, PlacementsLoadAfterInitialisationAndShowOnce) {
    Recorder r;
    // The empty first argument makes initialisation fail with INVALID_ARGUMENT, and the load after
    // it is refused because the network is not initialised.
    PlacementAdNetwork::Initialize("", false, &r);
    PlacementAdNetwork::Load("Inter", &r);
    Step(7);
    PlacementAdNetwork::Initialize("1234", true, &r);
    Step(7);
    EXPECT_TRUE(PlacementAdNetwork::testMode());
    // Nothing is loaded yet, since the earlier load failed, so this show reports NOT_READY. The
    // loads that follow succeed.
    PlacementAdNetwork::Show("Inter", &r);
    PlacementAdNetwork::Load("Inter", &r);
    PlacementAdNetwork::Load("Some_Rewarded", &r);
    Step(7);
    PlacementAdNetwork::Show("Some_Rewarded", &r);
    service.overlay().Click();
    service.overlay().Close();                      // early: skipped
    PlacementAdNetwork::Show("Some_Rewarded", &r);  // shown once per load
    PlacementAdNetwork::Show("Inter", &r);
    // Six seconds on screen, after which closing counts as COMPLETED; the rewarded ad above was
    // closed at once and counts as SKIPPED.
    Step(60);
    service.overlay().Close();
    Step(2);
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           "init failed INVALID_ARGUMENT", "load failed Inter NOT_INITIALIZED",
                           "init", "show failed Inter NOT_READY", "loaded Inter",
                           "loaded Some_Rewarded", "start Some_Rewarded", "click Some_Rewarded",
                           "complete Some_Rewarded SKIPPED", "show failed Some_Rewarded NOT_READY",
                           "start Inter", "complete Inter COMPLETED"}));
}

TEST_F(AdNetworksTest, ADestroyedListenerIsNeverCalled) {
    // On the heap, so that it can be destroyed while its initialisation is still waiting for an
    // answer.
    auto r = std::make_unique<Recorder>();
    PlacementAdNetwork::Initialize("1234", false, r.get());
    r.reset();
    Step(7);  // would crash or be caught by a sanitiser if called
    // The same first argument succeeds in the test above, so this shows that a waiting
    // initialisation lapses together with its listener.
    EXPECT_FALSE(PlacementAdNetwork::isInitialized());
}

// --- the app state and threads -----------------------------------------------------------------

TEST_F(AdNetworksTest, AppStateChangesReachSubscribersOnTheMainLoop) {
    std::vector<AppState> seen;
    const auto id = AppStateNotifier::Subscribe([&](AppState s) { seen.push_back(s); });
    AppStateNotifier::Notify(AppState::Background);
    AppStateNotifier::Notify(AppState::Foreground);
    // Notify only queues the change; subscribers hear of it when a frame runs, in the order in
    // which the changes were made.
    EXPECT_TRUE(seen.empty());
    Step(2);
    EXPECT_EQ(seen, (std::vector{AppState::Background, AppState::Foreground}));
    AppStateNotifier::Unsubscribe(id);
    // After unsubscribing, another change must not add a third entry.
    AppStateNotifier::Notify(AppState::Background);
    Step(2);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(AdThreadsTest, WorkerCallbacksRunOnlyOnTheMainLoop) {
    Runtime rt{std::make_unique<ManualClock>()};
    // Here a worker thread waits out the latency and posts the answers, so this test has to let
    // real time pass.
    AdService::Install(rt, {.fill = 1.0, .latency = 0.01, .threaded = true});
    GameObject& owner = GameObject::Create("owner");
    const auto mainThread = std::this_thread::get_id();
    int calls = 0;
    // Keeps the thread of the latest callback. These are plain variables without a lock, which is
    // enough only because the callbacks run on the main thread.
    std::thread::id where;
    for (int i = 0; i < 3; ++i)
        InterstitialAd::Load("unit", {}, owner, [&](auto, auto) {
            ++calls;
            where = std::this_thread::get_id();
        });
    // Far longer than the latency of 10 ms, so the worker has had time to answer, but no frame has
    // run to deliver anything.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_EQ(calls, 0);  // waiting in the main-loop queue, not run by the worker
    // Stops as soon as all three have arrived. The limit of 200 rounds turns a lost callback into
    // a failed check instead of an endless wait.
    for (int i = 0; i < 200 && calls < 3; ++i) {
        rt.StepFrame(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(where, mainThread);
}

TEST(AdThreadsTest, NothingIsCalledAfterShutdown) {
    // Declared outside the inner block, so it can still be read after the runtime has been
    // destroyed.
    int calls = 0;
    {
        Runtime rt{std::make_unique<ManualClock>()};
        AdService::Install(rt, {.fill = 1.0, .latency = 0.05, .threaded = true});
        GameObject& owner = GameObject::Create("owner");
        InterstitialAd::Load("unit", {}, owner, [&](auto, auto) { ++calls; });
        InterstitialAd::Load("unit", {}, owner, [&](auto, auto) { ++calls; });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // both posted
    }
    EXPECT_EQ(calls, 0);
    // The service goes with the runtime it was installed in, so a later lookup must give null and
    // not a stale pointer.
    EXPECT_EQ(AdService::TryGet(), nullptr);
}

// A call due in a very long time, or never, is waited for without spinning: the worker sleeps,
// and calls due sooner still come in time. (Spinning, it would burn a core and starve the main
// thread of the queue's lock.)
TEST(AdThreadsTest, AFarOffCallIsWaitedForWithoutSpinning) {
    const auto cpuSeconds = [] {
        timespec t{};
        // Counts the processor time of all threads in the process. The main thread sleeps during
        // the measurement, so a busy worker would stand out.
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    // Covers a delay that is finite but huge and one that has no end, since each must be turned
    // into a wait the worker can sleep through.
    for (const double delay : {1e10, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(delay);
        Runtime rt{std::make_unique<ManualClock>()};
        AdService& ads = AdService::Install(rt, {.threaded = true});
        int calls = 0;
        ads.Deliver(delay, {}, [&] { ++calls; });
        const double before = cpuSeconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        // A spinning worker would use about 0.4 s of processor time during the 400 ms sleep. The
        // limit of 0.1 s leaves room for ordinary work.
        EXPECT_LT(cpuSeconds() - before, 0.1) << "the worker spins";
        // Queued after the far-off call but due at once, so the sleeping worker has to wake and
        // take it first.
        ads.Deliver(0.0, {}, [&] { ++calls; });
        for (int i = 0; i < 500 && calls == 0; ++i) {
            rt.StepFrame(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The single call is the second one; the far-off call must still be waiting.
        EXPECT_EQ(calls, 1);
    }
}

}  // namespace

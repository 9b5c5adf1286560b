#include <cstdio>
#include <memory>

#include "app/Options.h"
#include "app/StoreFlush.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/store/SettingsStore.h"

namespace {

// Headless runs step this exact delta, so a seed always plays out the same.
constexpr float kHeadlessDelta = 1.f / 60.f;

bool LimitReached(const app::Options& o, long frames) {
    if (o.frames && frames >= *o.frames) return true;
    if (o.seconds && engine::Time::unscaledTime() >= *o.seconds - 1e-9) return true;
    return false;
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
    engine::Random::Seed(o.seed);

    std::unique_ptr<engine::Clock> clock;
    if (o.headless) clock = std::make_unique<engine::ManualClock>();
    engine::Runtime runtime(std::move(clock));

    engine::SettingsStore::Instance().OpenDefault(o.saveDir);
    runtime.AddSystem(std::make_unique<app::StoreFlush>());
    runtime.AddSystem(std::make_unique<engine::InputSystem>());

    content::RegisterScenes(runtime);
    runtime.LoadSceneNow(o.scene.value_or(0));

    long frames = 0;
    while (!runtime.quitRequested() && !LimitReached(o, frames)) {
        if (o.headless)
            runtime.StepFrame(kHeadlessDelta);
        else
            runtime.RunFrame();
        ++frames;
    }
    engine::SettingsStore::Instance().FlushIfDirty();
    engine::Log::Flush();
    return 0;
}

#include <gtest/gtest.h>

#include <memory>

#include "content/SceneLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSettings.h"

namespace {

// A battle's ambient light and fog hold while its scene is up and are gone with it, so the
// menu that follows is lit as it was before the battle.
TEST(SceneLook, HoldsForItsSceneAndIsHandedBackWhenTheSceneGoes) {
    engine::Log::SetConsoleEnabled(false);
    engine::RenderSettings::Reset();
    const float ambient = engine::RenderSettings::ambientIntensity;
    const float fogStart = engine::RenderSettings::fogStart;
    const float fogEnd = engine::RenderSettings::fogEnd;

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    rt.RegisterScene(0, [] { engine::GameObject::Create("menu"); });
    rt.RegisterScene(1, [] {
        engine::GameObject::Create("sun").AddComponent<content::SceneLook>(1.5f, 12.f, 90.f);
    });
    rt.LoadSceneNow(1);
    rt.StepFrame(1.f / 60.f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity, 1.5f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStart, 12.f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEnd, 90.f);

    // A battle reloaded straight after itself starts from the look before the first one.
    rt.LoadSceneNow(1);
    rt.StepFrame(1.f / 60.f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity, 1.5f);

    rt.LoadSceneNow(0);
    rt.StepFrame(1.f / 60.f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity, ambient);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStart, fogStart);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEnd, fogEnd);
    engine::RenderSettings::Reset();
}

}  // namespace

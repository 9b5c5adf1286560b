#include "frontend/menu/SaveNotice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"

using engine::GameObject;

namespace {

// The notice as the main menu builds it: a strip with a label, made active.
SaveNotice& Build(engine::Runtime& rt) {
    rt.BeginBuild();
    GameObject& strip = GameObject::Create("save notice");
    engine::Text& text =
        GameObject::Create("text", &strip.transform()).AddComponent<engine::Text>();
    SaveNotice& notice = strip.AddComponent<SaveNotice>();
    notice.notice = strip;
    notice.label = text;
    rt.EndBuild();
    rt.StepFrame(0.016f);
    return notice;
}

// A save that cannot be opened is said on screen, with why; an open save shows nothing.
TEST(SaveNotice, SaysOnScreenWhyProgressIsNotSaved) {
    engine::Log::SetConsoleEnabled(false);
    std::random_device rd;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zorbul-notice-" + std::to_string(rd()));
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    {
        engine::SettingsStore first;  // another copy of the game, holding the save
        ASSERT_TRUE(first.Open(dir / "save.db"));
        EXPECT_FALSE(store.Open(dir / "save.db"));
        engine::Runtime rt{std::make_unique<engine::ManualClock>()};
        SaveNotice& notice = Build(rt);
        EXPECT_TRUE(notice.notice->activeSelf());
        EXPECT_EQ(notice.label->text,
                  "Progress is not being saved: the save is in use by another copy of the game.");
        store.Close();
    }
    ASSERT_TRUE(store.Open(dir / "save.db"));
    {
        engine::Runtime rt{std::make_unique<engine::ManualClock>()};
        SaveNotice& notice = Build(rt);
        EXPECT_FALSE(notice.notice->activeSelf());
        EXPECT_EQ(notice.label->text, "");
    }
    store.Close();
    std::filesystem::remove_all(dir);
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace

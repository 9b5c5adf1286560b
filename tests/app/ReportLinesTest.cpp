#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "app/ReportLines.h"
#include "engine/core/Log.h"
#include "tests/support/TempStore.h"

namespace {

// A reported line comes out only once what was set before it is on disk, and never ahead of
// an earlier line, even one that has nothing of its own to wait for.
TEST(ReportLinesTest, ALineWaitsForItsSaveAndKeepsItsPlace) {
    engine::Log::SetConsoleEnabled(false);
    TempStore temp;
    engine::SettingsStore& store = temp.store();
    store.SetSavesWait(false);
    app::ReportLines reports(false);
    sqlite3* locker = nullptr;  // another connection holds the file: no commit can land
    ASSERT_EQ(sqlite3_open((temp.dir() / "save.db").c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    ::testing::internal::CaptureStdout();
    store.SetInt("Coins", 900);
    app::ReportLines::Say("battle: coins=+900");
    app::ReportLines::Say("menu: home");  // nothing new to save, but it comes second
    reports.EndFrame();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    ::testing::internal::CaptureStdout();
    reports.Finish();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "battle: coins=+900\nmenu: home\n");
    store.SetSavesWait(true);
}

}  // namespace

#pragma once

#include <deque>
#include <string>

#include "engine/core/System.h"
#include "engine/store/SettingsStore.h"

namespace app {

// The lines the game prints for scripts (a battle's summary, the bot's purchases and errands),
// each held back until every value set before it is on disk: the store saves without stalling
// a frame, and a line such as "battle:" or "shop: buy" still never reports what a kill could
// lose. Lines come out in the order said, so a seeded headless run prints the same lines
// whatever the disk's pace. Without an installed ReportLines (tests), Say prints at once.
//
// A run without a player (headless) waits at the end of a frame for what it reported in it,
// so the disk never runs more than a frame ahead of the lines: a kill lands between a line and
// the next thing it would report, as the kill trials expect.
class ReportLines : public engine::System {
public:
    explicit ReportLines(bool waitEachFrame);
    ~ReportLines() override;
    ReportLines(const ReportLines&) = delete;
    ReportLines& operator=(const ReportLines&) = delete;

    static void Say(std::string line);

    void EndFrame() override;
    // Waits for the store's writer and prints what it made durable; a line whose values never
    // reached the disk is not printed, and one line on standard error says how many were held.
    void Finish();

private:
    struct Line {
        std::string text;
        engine::SettingsStore::SaveMark mark;
    };
    void PrintDurable();

    std::deque<Line> waiting_;
    bool waitEachFrame_;
    static inline ReportLines* current_ = nullptr;
};

}  // namespace app

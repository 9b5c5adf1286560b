/*
 * Queues each reported line with a save mark from the settings store and prints from the front as
 * the store confirms the marks. Say finds the installed instance through a static pointer, and
 * EndFrame prints what has reached the disk since. Finish belongs after the store's last flush,
 * since it discards the lines still unconfirmed.
 */
#include "app/ReportLines.h"

#include <cstdio>

namespace app {

ReportLines::ReportLines(bool waitEachFrame) : waitEachFrame_(waitEachFrame) {
    current_ = this;
}

ReportLines::~ReportLines() {
    // A later instance may have taken over current_, and its pointer must survive this one.
    if (current_ == this) current_ = nullptr;
}

void ReportLines::Say(std::string line) {
    if (!current_) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        return;
    }
    const engine::SettingsStore::SaveMark mark = engine::SettingsStore::Instance().MarkSaved();
    current_->waiting_.push_back({std::move(line), mark});
    current_->PrintDurable();  // nothing was dirty and nothing is in flight: out at once
}

void ReportLines::EndFrame() {
    if (waitEachFrame_ && !waiting_.empty())
        engine::SettingsStore::Instance().WaitForBackgroundSaves();
    PrintDurable();
}

void ReportLines::PrintDurable() {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    bool printed = false;
    // Stops at the first line not yet on disk, even if later ones are, which keeps the order.
    while (!waiting_.empty() && store.IsOnDisk(waiting_.front().mark)) {
        std::printf("%s\n", waiting_.front().text.c_str());
        waiting_.pop_front();
        printed = true;
    }
    if (printed) std::fflush(stdout);
}

void ReportLines::Finish() {
    engine::SettingsStore::Instance().WaitForBackgroundSaves();
    PrintDurable();
    if (waiting_.empty()) return;
    std::fprintf(stderr,
                 "zorbul-arena: %zu reported lines held back: what they report was not saved\n",
                 waiting_.size());
    waiting_.clear();
}

}  // namespace app

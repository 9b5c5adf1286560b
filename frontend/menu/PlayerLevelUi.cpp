/*
 * Turns the player's total experience into a level label and a bar fill, redrawing only when the
 * total changes.
 */
#include "frontend/menu/PlayerLevelUi.h"

#include <string>

#include "progression/PlayerProgress.h"

void PlayerLevelUi::Refresh() {
    const int xp = PlayerProgress::Xp();
    if (xp == shownXp_) return;  // the menu's picture is kept while nothing changes
    shownXp_ = xp;
    const PlayerProgress::Span span = PlayerProgress::SpanFor(xp);
    if (levelText) levelText->text = "LEVEL " + std::to_string(span.level);
    // 30 into a span of 120 fills a quarter; a span of 0 shows a full bar instead of dividing by
    // zero.
    if (bar)
        bar->fillAmount =
            span.size > 0 ? static_cast<float>(span.into) / static_cast<float>(span.size) : 1.f;
}

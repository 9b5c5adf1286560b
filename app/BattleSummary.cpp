/*
 * Formats a finished battle's result as one line of key=value pairs.
 */
#include "app/BattleSummary.h"

#include <cstdio>

#include "battle/BattleResult.h"

namespace app {

std::string BattleSummary(const BattleResult& r) {
    char line[256];
    // snprintf stops at 255 characters plus the terminator, so an overlong name would cost the end
    // of the line, not overrun the buffer.
    std::snprintf(line, sizeof line,
                  "battle: result=%s map=%d level=%d team=%s character=%s kills=%d "
                  "defenders_left=%d attackers_left=%d coins=+%d seconds=%.2f",
                  r.won ? "won" : "lost", r.map, r.level,
                  r.team == teamtype::isDefender ? "defender" : "attacker",
                  std::string(PlayerTypeName(r.character)).c_str(), r.kills, r.defendersLeft,
                  r.attackersLeft, r.coins, r.seconds);
    return line;
}

}  // namespace app

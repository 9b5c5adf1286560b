/*
 * Converts between PlayerType values and their spelled names through one table, by index one way
 * and by linear search the other.
 */
#include "data/PlayerType.h"

#include <array>

namespace {
// Position is the enum value: "CamTV" at 2 is PlayerType::CamTV, so the order must match the enum.
constexpr std::array<std::string_view, 8> kNames = {
    "CamSecurity", "CamMovie",     "CamTV",        "CamSpeaker",
    "CamTitan",    "ZorbulSimple", "ZorbulSpider", "random",
};
}  // namespace

std::string_view PlayerTypeName(PlayerType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : std::string_view("?");
}

std::optional<PlayerType> PlayerTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<PlayerType>(i);
    return std::nullopt;
}

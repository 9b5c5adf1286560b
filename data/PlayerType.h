#pragma once

#include <optional>
#include <string_view>

// The characters of the game. Values 0-4 are the camera-headed side and index
// PlayerCardList::CameraManData; 5 and 6 are the Zorbul side and, less 5, index
// PlayerCardList::ZorbulData; 7 asks for a random pick. The values are stored in authored data
// and used as array indexes, so they never change. The roster shows the enumerator names
// themselves as the characters' names.
enum class PlayerType : int {
    CamSecurity = 0,
    CamMovie = 1,
    CamTV = 2,
    CamSpeaker = 3,
    CamTitan = 4,
    ZorbulSimple = 5,
    ZorbulSpider = 6,
    random = 7,
};

inline constexpr int kCameraManCount = 5;
inline constexpr int kZorbulCount = 2;

// The enumerator's own name ("CamTV"); "?" for a value outside the enumeration.
std::string_view PlayerTypeName(PlayerType type);
// The value named `name` (exact spelling), or nothing.
std::optional<PlayerType> PlayerTypeFromName(std::string_view name);

inline bool IsCameraMan(PlayerType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < kCameraManCount;
}
inline bool IsZorbul(PlayerType type) {
    return type == PlayerType::ZorbulSimple || type == PlayerType::ZorbulSpider;
}

#pragma once

#include <string_view>

// The weapons that lie in the levels to be picked up.
enum class CollectibleType { Gun = 0, Hammer = 1 };

constexpr std::string_view CollectibleTypeName(CollectibleType t) {
    return t == CollectibleType::Gun ? "Gun" : "Hammer";
}

#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Decimal numbers read from text the way std::from_chars reads them (no sign '+', no spaces,
// no hexadecimal; the whole text must be the number). Written out because the browser build's
// C++ library has no from_chars for floating point.
class NumberText {
public:
    static std::optional<double> ParseDouble(std::string_view text);
};

}  // namespace engine

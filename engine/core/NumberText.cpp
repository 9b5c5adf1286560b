#include "engine/core/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine {

std::optional<double> NumberText::ParseDouble(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // strtod also takes leading spaces, a '+' and hexadecimal, which from_chars refuses.
    const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() || digits.front() == '+' ||
        std::isspace(static_cast<unsigned char>(digits.front())) || digits.starts_with("0x") ||
        digits.starts_with("0X"))
        return std::nullopt;
    // strtod needs the terminating zero (and reads in the C locale, which the game keeps).
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE)
        return std::nullopt;  // too big or small
    return value;
}

}  // namespace engine

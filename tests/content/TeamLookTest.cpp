#include "content/TeamLook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>

namespace {

using content::TeamLook;

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Relative luminance of an sRGB colour as a viewer with `vision` sees it (a matrix on linear
// RGB, Machado, Oliveira and Fernandes 2009, at full severity).
float Luminance(engine::Vec4 colour, const glm::mat3& vision) {
    const glm::vec3 seen = glm::clamp(
        vision * glm::vec3(Linear(colour.r), Linear(colour.g), Linear(colour.b)), 0.f, 1.f);
    return 0.2126f * seen.r + 0.7152f * seen.g + 0.0722f * seen.b;
}

// Rows as written in the paper; glm takes columns.
glm::mat3 Rows(glm::vec3 r0, glm::vec3 r1, glm::vec3 r2) {
    return glm::transpose(glm::mat3(r0, r1, r2));
}

// The sides never differ by hue alone: their marks differ in shape, and their colours in
// lightness for every kind of colour vision, so neither a red-green nor a blue-yellow blind
// player has to tell two hues apart.
TEST(TeamLook, TheSidesDifferByShapeAndByLightnessNotByHueAlone) {
    const TeamLook& defenders = TeamLook::For(teamtype::isDefender);
    const TeamLook& attackers = TeamLook::For(teamtype::isAttacker);
    EXPECT_NE(defenders.mark, attackers.mark);
    EXPECT_NE(defenders.ringSpikes > 0, attackers.ringSpikes > 0);

    const struct {
        const char* vision;
        glm::mat3 matrix;
    } visions[] = {
        {"normal", glm::mat3(1.f)},
        {"protanopia", Rows({0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f},
                            {-0.003882f, -0.048116f, 1.051998f})},
        {"deuteranopia", Rows({0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f},
                              {-0.011820f, 0.042940f, 0.968881f})},
        {"tritanopia", Rows({1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f},
                            {0.004733f, 0.691367f, 0.303900f})},
    };
    for (const auto& v : visions) {
        const float a = Luminance(defenders.colour, v.matrix);
        const float b = Luminance(attackers.colour, v.matrix);
        const float contrast = (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
        EXPECT_GE(contrast, 1.5f) << v.vision;
    }
}

}  // namespace

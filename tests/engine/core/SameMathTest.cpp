#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SameMath.h"

using namespace engine;

namespace {

// How many floats apart a and b are (both finite).
std::int64_t UlpsApart(float a, float b) {
    const auto key = [](float f) {
        std::int32_t i;
        std::memcpy(&i, &f, sizeof i);
        return i < 0 ? std::int64_t(std::numeric_limits<std::int32_t>::min()) - i : std::int64_t(i);
    };
    return std::abs(key(a) - key(b));
}

std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

const std::vector<float> kAngles = {0.f,        1e-6f, 0.1f,       0.5f,  0.7853982f, 1.f,
                                    1.5707964f, 2.f,   3.1415927f, 4.f,   6.2831855f, 10.f,
                                    -0.3f,      -2.5f, -7.f,       100.f, -1000.5f,   12345.f};

// Within a float's rounding of the true value: two steps of the C library's answer at most.
TEST(SameMathTest, AgreesWithTheCLibraryToItsLastBits) {
    for (float a : kAngles) {
        EXPECT_LE(UlpsApart(SameMath::Sin(a), std::sin(a)), 2) << "sin " << a;
        EXPECT_LE(UlpsApart(SameMath::Cos(a), std::cos(a)), 2) << "cos " << a;
        EXPECT_LE(UlpsApart(SameMath::Exp(a / 8.f), std::exp(a / 8.f)), 2) << "exp " << a / 8.f;
    }
    for (float y : {0.f, 0.2f, 1.f, -1.f, 3.f, -40.f, 1e-5f})
        for (float x : {1.f, -1.f, 0.3f, -0.3f, 7.f, -1e-4f}) {
            EXPECT_LE(UlpsApart(SameMath::Atan2(y, x), std::atan2(y, x)), 2) << y << ", " << x;
        }
    for (float x : {-1.f, -0.99f, -0.5f, 0.f, 0.25f, 0.7071068f, 1.f})
        EXPECT_LE(UlpsApart(SameMath::Asin(x), std::asin(x)), 2) << "asin " << x;
    // A sine near a whole turn is tiny, and its reduction keeps it right.
    EXPECT_NEAR(SameMath::Sin(6.2831855f), std::sin(6.2831855f), 1e-12f);
}

// The edges: atan2's signed zeros and infinities, what is out of range, what is not a number.
TEST(SameMathTest, EdgesAreTheCLibrarys) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float y, x;
    };
    for (const Case c : std::vector<Case>{{0.f, 0.f},
                                          {-0.f, 0.f},
                                          {0.f, -0.f},
                                          {-0.f, -0.f},
                                          {0.f, -1.f},
                                          {-0.f, -1.f},
                                          {1.f, 0.f},
                                          {-1.f, -0.f},
                                          {inf, inf},
                                          {-inf, -inf},
                                          {1.f, -inf},
                                          {-1.f, inf},
                                          {inf, 3.f}}) {
        const float ours = SameMath::Atan2(c.y, c.x), theirs = std::atan2(c.y, c.x);
        EXPECT_EQ(std::signbit(ours), std::signbit(theirs)) << c.y << ", " << c.x;
        EXPECT_LE(UlpsApart(ours, theirs), 1) << c.y << ", " << c.x;
    }
    EXPECT_TRUE(std::isnan(SameMath::Atan2(nan, 1.f)));
    EXPECT_TRUE(std::isnan(SameMath::Sin(inf)));
    EXPECT_TRUE(std::isnan(SameMath::Cos(nan)));
    EXPECT_EQ(SameMath::Exp(100.f), inf);
    EXPECT_EQ(SameMath::Exp(-200.f), 0.f);
    EXPECT_EQ(SameMath::Exp(0.f), 1.f);
    EXPECT_FLOAT_EQ(SameMath::Asin(1.5f), std::asin(1.f));  // clamped, not NaN
}

// The bits themselves, which any IEEE machine computes alike: a change here changes every
// seeded game, so it is a decision, not an accident.
TEST(SameMathTest, TheBitsAreFixed) {
    EXPECT_EQ(Bits(SameMath::Sin(1.f)), 0x3f576aa4u);
    EXPECT_EQ(Bits(SameMath::Cos(2.5f)), 0xbf4d17bfu);
    EXPECT_EQ(Bits(SameMath::Atan2(0.3f, -0.7f)), 0x402f261bu);
    EXPECT_EQ(Bits(SameMath::Exp(-1.25f)), 0x3e92b0c2u);
}

// The engine's rotations are glm's, over these functions.
TEST(SameMathTest, TheEngineRotationsMatchGlms) {
    for (const Vec3 e : {Vec3(0.f), Vec3(30.f, -45.f, 10.f), Vec3(-80.f, 170.f, 5.f)}) {
        const Quat ours = QuatFromEuler(e), theirs(glm::radians(e));
        EXPECT_NEAR(glm::dot(ours, theirs), 1.f, 1e-6f) << e.x << " " << e.y << " " << e.z;
        const Vec3 back = EulerDegrees(ours), glms = glm::degrees(glm::eulerAngles(theirs));
        EXPECT_NEAR(glm::distance(back, glms), 0.f, 1e-3f) << e.x << " " << e.y << " " << e.z;
    }
    const Quat yaw = QuatYaw(90.f);
    EXPECT_NEAR(glm::distance(yaw * kForward, kRight), 0.f, 1e-6f);
    EXPECT_NEAR(YawOf(kRight), 90.f, 1e-5f);
}

}  // namespace

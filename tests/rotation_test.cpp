// The planet's speed range and angle wrap, as the frame loop applies them step after step.
#include "scene/rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The two factors of the default speed step, 3 %.
constexpr float faster = 1.03f;
constexpr float slower = 0.97f;

// The speed after holding a key for the given seconds: ten samples a second.
float heldFor(float speed, float factor, int seconds)
{
    for (int sample = 0; sample < 10 * seconds; ++sample) {
        speed = scaledRotationSpeed(speed, factor);
    }
    return speed;
}

} // namespace

TEST(Rotation, HoldingAKeyForMinutesEndsAtTheEndOfTheRangeAndTheOtherKeyLeavesIt)
{
    // Ten minutes of plus would overflow a bare product five times over; of minus, reach zero.
    const float fastest = heldFor(8.5f, faster, 600);
    EXPECT_EQ(fastest, fastestRotationSpeed);
    EXPECT_LT(heldFor(fastest, slower, 1), fastestRotationSpeed);

    const float slowest = heldFor(8.5f, slower, 600);
    EXPECT_EQ(slowest, slowestRotationSpeed);
    EXPECT_GT(heldFor(slowest, faster, 1), slowestRotationSpeed);

    // Within the range the factor applies unchanged.
    EXPECT_FLOAT_EQ(scaledRotationSpeed(8.5f, faster), 8.5f * faster);
    EXPECT_FLOAT_EQ(scaledRotationSpeed(8.5f, slower), 8.5f * slower);
}

TEST(Rotation, TheAngleStaysWithinOneTurnWhateverTheStep)
{
    struct Case {
        const char* name;
        float angle;
        float speed;
        float seconds;
        float expected;
    };
    const Case cases[] = {
        {"one second from rest", 0.0f, 8.5f, 1.0f, 8.5f},
        {"past a full turn", 359.0f, 8.5f, 0.2f, 0.7f},
        {"exactly a full turn", 351.5f, 8.5f, 1.0f, 0.0f},
        {"several turns in one step", 10.0f, 8.5f, 800.0f / 8.5f, 90.0f},
        {"a long frame at the fastest speed", 100.0f, fastestRotationSpeed, 2.5f, 260.0f},
        {"an angle left far above a turn", 8.6e9f, 0.0f, 0.0f, std::fmod(8.6e9f, 360.0f)},
        {"a turn backwards", 10.0f, -8.5f, 2.0f, 353.0f},
        {"a tiny step backwards from 0", 0.0f, -1e-6f, 1.0f, 0.0f},
        {"no time", 42.0f, 8.5f, 0.0f, 42.0f},
        {"an infinite step", 42.0f, std::numeric_limits<float>::infinity(), 1.0f, 0.0f},
        {"a step that is not a number", 42.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const float angle = turnedAngle(c.angle, c.speed, c.seconds);
        EXPECT_NEAR(angle, c.expected, 1e-3f) << c.name;
        EXPECT_GE(angle, 0.0f) << c.name;
        EXPECT_LT(angle, 360.0f) << c.name;
    }
}

TEST(Rotation, AfterMinutesAtTheFastestSpeedThePlanetStillTurns)
{
    // At 60 frames a second the angle keeps moving: it never grows to where a float step is lost.
    float angle = 0.0f;
    for (int frame = 0; frame < 60 * 600; ++frame) {
        const float before = angle;
        angle = turnedAngle(angle, fastestRotationSpeed, 1.0f / 60.0f);
        ASSERT_NE(angle, before) << "frame " << frame;
        ASSERT_GE(angle, 0.0f);
        ASSERT_LT(angle, 360.0f);
    }
}

// Keeping the planet's speed and angle in their ranges.
#include "scene/rotation.h"

#include <algorithm>
#include <cmath>

float scaledRotationSpeed(float speed, float factor)
{
    return std::clamp(speed * factor, slowestRotationSpeed, fastestRotationSpeed);
}

float turnedAngle(float angle, float speed, float seconds)
{
    const float turned = speed * seconds + angle;
    if (!std::isfinite(turned)) {
        return 0.0f;
    }
    // Reduced in full, not by one turn: far above 360 a float loses the 360 that one turn takes off.
    // fmod is exact and keeps the sign; a tiny negative angle plus 360 can round to 360 itself.
    float wrapped = std::fmod(turned, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped < 360.0f ? wrapped : 0.0f;
}

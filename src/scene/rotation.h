// The planet's rotation: the range of its speed and the wrap of its angle.
#pragma once

// The speed keys keep the speed within these bounds, in degrees per second. Scaled without bound
// it would overflow to infinity, turning the angle and the model into NaN, or sink to zero,
// from which no scaling brings it back.
constexpr float slowestRotationSpeed = 0.01f;
constexpr float fastestRotationSpeed = 100000.0f;

// The speed times the factor, held within [slowestRotationSpeed, fastestRotationSpeed].
float scaledRotationSpeed(float speed, float factor);

// The angle in degrees turned on by speed x seconds, brought into [0, 360) however long the
// step. A step that is not finite starts the turn again from 0.
float turnedAngle(float angle, float speed, float seconds);

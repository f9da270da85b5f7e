// The orbit camera: eye, center and up with the view and projection matrices built from them.
#pragma once

#include "config/config.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// Pure maths: sizes come in as numbers, so the camera knows nothing of windows or OpenGL.
// The panel shows eye, center and up through pointers, so a camera never moves in memory.
class Camera {
public:
    // Starts from the configured view; aspect is width / height.
    Camera(const Config& config, int width, int height);

    // Turns the eye about the planet by 0.3 degree per pixel: dx about up, dy about the axis
    // across up and the eye. The distance from the origin stays the same; up stays a unit vector.
    void orbit(int dx, int dy);

    // One step in (delta >= 0, distance x 0.9) or out (distance x 1.1); only the sign of the
    // delta counts. The eye's distance from the origin stays within [1.5, 26].
    void zoom(float delta);

    // Rebuilds the projection from fov (read as radians), aspect and the clip distances.
    void updateProjection();

    glm::vec3 eye;
    glm::vec3 center;
    glm::vec3 up;
    glm::mat4 view;
    float fov;
    float aspect;
    float nearPlane;
    float farPlane;
    int width;
    int height;
    glm::mat4 projection;
};

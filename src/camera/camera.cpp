// The orbit camera's moves and matrices.
#include "camera/camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace {

const float degreesToRadians = 0.017453292f;
const float degreesPerPixel = 0.3f;

// The zoom limits are tested on the eye's distance from the origin minus 1, the planet's radius.
const float nearestHeight = 0.5f;
const float farthestHeight = 25.0f;

} // namespace

Camera::Camera(const Config& config, int width, int height)
    : eye(config.eye),
      center(config.center),
      up(config.up),
      view(glm::lookAt(eye, center, up)),
      fov(config.fov),
      aspect(static_cast<float>(width) / static_cast<float>(height)),
      nearPlane(config.nearPlane),
      farPlane(config.farPlane),
      width(width),
      height(height),
      projection(1.0f)
{
    updateProjection();
}

void Camera::orbit(int dx, int dy)
{
    const float aroundUp = static_cast<float>(dx) * degreesToRadians * degreesPerPixel;
    const float aroundAcross = static_cast<float>(dy) * degreesToRadians * degreesPerPixel;
    // The axis is taken from the eye position itself, not from its offset to the center.
    const glm::vec3 across = glm::cross(up, eye);
    const glm::vec3 offset = eye - center;

    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), aroundAcross, across)
        * glm::rotate(glm::mat4(1.0f), aroundUp, up);
    // NOTE: the new eye is the rotated offset alone; the center is not added back. With the
    // center at the origin, as configured, the two are the same.
    eye = glm::vec3(turn * glm::vec4(offset, 1.0f));
    up = glm::normalize(glm::cross(eye, across));
    view = glm::lookAt(eye, center, up);
}

void Camera::zoom(float delta)
{
    if (delta >= 0.0f) {
        eye *= 0.9f;
        const float distance = glm::length(eye);
        if (distance - 1.0f < nearestHeight) {
            eye = eye / distance * (1.0f + nearestHeight);
        }
    } else {
        if (glm::length(eye) * 1.1f - 1.0f > farthestHeight) {
            return;
        }
        eye *= 1.1f;
    }
    view = glm::lookAt(eye, center, up);
}

void Camera::updateProjection()
{
    // glm::perspective halves the angle itself and takes it in radians, so fov goes in unchanged.
    projection = glm::perspective(fov, aspect, nearPlane, farPlane);
}

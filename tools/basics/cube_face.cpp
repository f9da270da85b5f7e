// OpenGL's cube-map addressing: which face and texel a direction selects, and back.
#include "basics/cube_face.h"

#include <cmath>

// Faces are addressed by a signed pair sc, tc running from -1 to 1, which s and t map to by 2s -
// 1. Turning a point into a direction sets the face's axis to 1 or -1; the way back picks the
// largest component and divides by it, so vector length does not matter. Both sign tables must
// change together.
glm::dvec3 cubeFaceDirection(int face, double s, double t)
{
    const double sc = 2.0 * s - 1.0;
    const double tc = 2.0 * t - 1.0;
    switch (face) {
    case 0: return {1.0, -tc, -sc};
    case 1: return {-1.0, -tc, sc};
    case 2: return {sc, 1.0, tc};
    case 3: return {sc, -1.0, -tc};
    case 4: return {sc, -tc, 1.0};
    default: return {-sc, -tc, -1.0};
    }
}

bool projectOntoFace(int face, const glm::dvec3& d, double& sc, double& tc)
{
    const double major = face == 0 ? d.x : face == 1 ? -d.x : face == 2 ? d.y : face == 3 ? -d.y : face == 4 ? d.z : -d.z;
    if (major <= 0.0) {
        return false;
    }
    switch (face) {
    case 0: sc = -d.z; tc = -d.y; break;
    case 1: sc = d.z; tc = -d.y; break;
    case 2: sc = d.x; tc = d.z; break;
    case 3: sc = d.x; tc = -d.z; break;
    case 4: sc = d.x; tc = -d.y; break;
    default: sc = -d.x; tc = -d.y; break;
    }
    sc /= major;
    tc /= major;
    return true;
}

CubeFacePoint cubeFacePoint(const glm::dvec3& d)
{
    const double ax = std::abs(d.x);
    const double ay = std::abs(d.y);
    const double az = std::abs(d.z);
    int face;
    // Ties go to x, then y. A zero vector lands on face 0, where the projection returns false and
    // the zeros set below give its centre, (0.5, 0.5).
    if (ax >= ay && ax >= az) {
        face = d.x >= 0.0 ? 0 : 1;
    } else if (ay >= az) {
        face = d.y >= 0.0 ? 2 : 3;
    } else {
        face = d.z >= 0.0 ? 4 : 5;
    }
    double sc = 0.0;
    double tc = 0.0;
    projectOntoFace(face, d, sc, tc);
    return {face, (sc + 1.0) / 2.0, (tc + 1.0) / 2.0};
}

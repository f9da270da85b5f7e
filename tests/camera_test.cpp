// The orbit camera's matrices and moves, checked against the look-at and perspective formulas
// worked out here in double precision.
#include "camera/camera.h"
#include "config/config.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace {

// Plain double arithmetic that shares no code with glm, so an error in the camera's own maths
// cannot cancel out in the expected values.
struct Vec {
    double x, y, z;
};

Vec toVec(const glm::vec3& v) { return {v.x, v.y, v.z}; }
Vec sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec scale(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
Vec add(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double length(Vec a) { return std::sqrt(dot(a, a)); }
// The vector must not be zero, as its length is the divisor.
Vec normalize(Vec a) { return scale(a, 1.0 / length(a)); }

// gluLookAt, element by element: m[column][row].
std::vector<std::vector<double>> referenceLookAt(Vec eye, Vec center, Vec up)
{
    // f looks forward, s points to the right and u is the up that is really used. Since u is
    // rebuilt from s and f, the given up need not be a unit vector or perpendicular to the view;
    // it only must not be parallel to it.
    const Vec f = normalize(sub(center, eye));
    const Vec s = normalize(cross(f, up));
    const Vec u = cross(s, f);
    // Each inner list is a column, so s, u and -f appear as rows. The last column shifts the eye
    // to the origin, and the view looks along negative z.
    return {{s.x, u.x, -f.x, 0.0},
            {s.y, u.y, -f.y, 0.0},
            {s.z, u.z, -f.z, 0.0},
            {-dot(s, eye), -dot(u, eye), dot(f, eye), 1.0}};
}

// Takes the eye, centre and up from the camera as they are now, so it can be called again after
// each move to show that the view was rebuilt.
void expectViewIsLookAt(const Camera& camera)
{
    const auto expected = referenceLookAt(toVec(camera.eye), toVec(camera.center), toVec(camera.up));
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(camera.view[c][r], expected[c][r], 1e-5) << "view[" << c << "][" << r << "]";
        }
    }
}

// Rodrigues' rotation of v about the axis by the angle, right-handed.
Vec rotateAbout(Vec v, Vec axis, double radians)
{
    // The axis may have any length but zero; the callers pass the configured up and a cross
    // product, neither of which is a unit vector.
    const Vec k = normalize(axis);
    // For example, (1, 0, 0) turned about (0, 0, 1) by 90 degrees: the cosine term vanishes, the
    // cross product gives (0, 1, 0) and the last term is 0, so the result is (0, 1, 0).
    return add(add(scale(v, std::cos(radians)), scale(cross(k, v), std::sin(radians))),
               scale(k, dot(k, v) * (1.0 - std::cos(radians))));
}

void expectNear(Vec actual, Vec expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The angle in radians, about 0.05236, that ten pixels of dragging stand for.
const double threeDegrees = 3.0 * 0.017453292;

} // namespace

TEST(Camera, ProjectionAtFullHdTakesFovAsRadians)
{
    const Config config;
    const Camera camera(config, 1920, 1080);
    EXPECT_FLOAT_EQ(camera.aspect, 16.0f / 9.0f);
    EXPECT_EQ(camera.width, 1920);
    EXPECT_EQ(camera.height, 1080);

    // The half angle is 22.5 radians: tan(22.5) is about 0.56, not tan(22.5 degrees) = 0.41.
    const double t = std::tan(22.5);
    struct Element {
        int column, row;
        double formula, rounded;
    };
    // Each element is given twice: as the formula, checked closely, and as a rounded number, which
    // would expose a mistake in the formula itself. The first is 1 / (0.558 * 1.778), about 1.01.
    const Element elements[] = {
        {0, 0, 1.0 / (t * 16.0 / 9.0), 1.01},
        {1, 1, 1.0 / t, 1.79},
        {2, 2, -(30.0 + 0.1) / (30.0 - 0.1), -1.01},
        {2, 3, -1.0, -1.0},
        {3, 2, -(2.0 * 30.0 * 0.1) / (30.0 - 0.1), -0.20},
    };
    std::vector<std::vector<bool>> seen(4, std::vector<bool>(4, false));
    for (const Element& e : elements) {
        const float actual = camera.projection[e.column][e.row];
        EXPECT_NEAR(actual, e.formula, 1e-5 * std::abs(e.formula)) << "P[" << e.column << "][" << e.row << "]";
        EXPECT_NEAR(actual, e.rounded, 0.005) << "P[" << e.column << "][" << e.row << "]";
        seen[e.column][e.row] = true;
    }
    // The eleven elements not in the table must be exactly zero.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (!seen[c][r]) {
                EXPECT_EQ(camera.projection[c][r], 0.0f) << "P[" << c << "][" << r << "]";
            }
        }
    }
}

TEST(Camera, UpdateProjectionFollowsANewAspect)
{
    const Config config;
    Camera camera(config, 1920, 1080);
    // Setting the aspect alone does not touch the matrix. After the update the horizontal and
    // vertical scales agree, because they differ only by the aspect.
    camera.aspect = 1.0f;
    camera.updateProjection();
    EXPECT_NEAR(camera.projection[0][0], camera.projection[1][1], 1e-6);
}

TEST(Camera, ViewIsTheLookAtFormula)
{
    const Config config;
    Camera camera(config, 1920, 1080);
    // The configured up is neither of unit length nor perpendicular to the line of sight.
    expectNear(toVec(camera.up), {-0.42, 0.9, 0.14}, 1e-6);
    expectViewIsLookAt(camera);
    camera.orbit(-37, 58);
    expectViewIsLookAt(camera);
    camera.zoom(1.0f);
    expectViewIsLookAt(camera);
}

TEST(Camera, ZoomingInStopsAtExactlyOneAndAHalf)
{
    const Config config;
    Camera camera(config, 1920, 1080);
    // Eight steps of 0.9 from 3.497 give 3.497 * 0.430 = 1.505, just above the limit, so the ninth
    // is the first one that is cut short.
    double expected = length(toVec(config.eye));
    EXPECT_NEAR(expected, 3.497, 0.001);
    for (int step = 1; step <= 8; ++step) {
        camera.zoom(1.0f);
        expected *= 0.9;
        EXPECT_NEAR(glm::length(camera.eye), expected, 1e-5) << "step " << step;
    }
    EXPECT_NEAR(expected, 1.505, 0.001);

    // The ninth step would give about 1.35; it and every later one land on 1.5 in the same direction.
    const Vec direction = normalize(toVec(camera.eye));
    for (int step = 9; step <= 12; ++step) {
        camera.zoom(1.0f);
        EXPECT_FLOAT_EQ(glm::length(camera.eye), 1.5f) << "step " << step;
        expectNear(normalize(toVec(camera.eye)), direction, 1e-6);
    }
    expectViewIsLookAt(camera);
}

TEST(Camera, ZoomingOutStopsNearTwentyFourWithTheViewUntouched)
{
    const Config config;
    Camera camera(config, 1920, 1080);
    // The ninth step lands on 1.5, which gives the way out a known start whatever the configured
    // eye is.
    for (int step = 0; step < 9; ++step) {
        camera.zoom(1.0f);
    }
    double expected = 1.5;
    for (int step = 1; step <= 29; ++step) {
        camera.zoom(-1.0f);
        expected *= 1.1;
        EXPECT_NEAR(glm::length(camera.eye), expected, 1e-4) << "step " << step;
    }
    EXPECT_NEAR(glm::length(camera.eye), 23.8, 0.05);

    // The next step would reach about 26.2, more than 25 above the surface.
    const glm::vec3 eye = camera.eye;
    const glm::mat4 view = camera.view;
    for (int step = 0; step < 3; ++step) {
        camera.zoom(-1.0f);
        // Zooming out behaves differently from zooming in: a step that goes too far is refused
        // whole instead of being shortened to the limit, so eye and view stay equal to the last
        // bit.
        EXPECT_EQ(camera.eye, eye);
        EXPECT_EQ(camera.view, view);
    }
}

TEST(Camera, OnlyTheSignOfTheWheelDeltaCounts)
{
    const Config config;
    struct Case {
        float delta;
        double factor;
    };
    // Zero counts as zooming in, and so does negative zero, which compares equal to it. The size
    // of the delta plays no part: 0.25 and 3 both give one step of 0.9.
    const Case cases[] = {{0.0f, 0.9}, {-0.0f, 0.9}, {0.25f, 0.9}, {3.0f, 0.9}, {1e-30f, 0.9},
                          {-0.25f, 1.1}, {-3.0f, 1.1}};
    for (const Case& c : cases) {
        Camera camera(config, 1920, 1080);
        camera.zoom(c.delta);
        expectNear(toVec(camera.eye), scale(toVec(config.eye), c.factor), 1e-6);
        EXPECT_EQ(camera.up, config.up) << "delta " << c.delta;
    }
}

TEST(Camera, OrbitKeepsTheDistanceAndAUnitUpAcrossTheEye)
{
    const Config config;
    const int moves[][2] = {{0, 0}, {10, 0}, {0, 10}, {-3, 7}, {250, -130}, {-1919, 1079}, {1200, 1200}};
    // One camera goes through all the moves, so errors that build up from one orbit to the next
    // would show in the checks.
    Camera camera(config, 1920, 1080);
    const float distance = glm::length(camera.eye);
    for (const auto& move : moves) {
        camera.orbit(move[0], move[1]);
        EXPECT_NEAR(glm::length(camera.eye), distance, 1e-5) << move[0] << ", " << move[1];
        EXPECT_NEAR(glm::length(camera.up), 1.0, 1e-6) << move[0] << ", " << move[1];
        EXPECT_NEAR(glm::dot(camera.up, camera.eye), 0.0, 1e-5) << move[0] << ", " << move[1];
        expectViewIsLookAt(camera);
    }
}

TEST(Camera, OrbitByNothingStillReplacesUp)
{
    const Config config;
    Camera camera(config, 1920, 1080);
    camera.orbit(0, 0);
    expectNear(toVec(camera.eye), toVec(config.eye), 1e-6);
    // The unit vector across the eye in the plane of the old up and the eye.
    const Vec eye = normalize(toVec(config.eye));
    const Vec oldUp = toVec(config.up);
    // Takes away the part of the old up that lies along the eye and scales the rest to unit
    // length. Even a drag of zero pixels therefore changes up, though the eye stays in place.
    expectNear(toVec(camera.up), normalize(sub(oldUp, scale(eye, dot(oldUp, eye)))), 1e-6);
    expectViewIsLookAt(camera);
}

TEST(Camera, OrbitTurnsAboutUpFirstThenAcross)
{
    const Config config;
    const Vec eye = toVec(config.eye);
    const Vec up = toVec(config.up);
    const Vec across = cross(up, eye);
    // Ten pixels are three degrees: x turns about up, y about up x eye, both taken before the move.
    const int moves[][2] = {{10, 0}, {0, 10}, {-10, 0}, {40, -25}};
    // Each move gets a new camera, because an orbit replaces up and the axes here come from the
    // configuration. Only the last move turns about both axes, by 12 and -7.5 degrees, and so is
    // the one that shows the order of the two turns.
    for (const auto& move : moves) {
        Camera camera(config, 1920, 1080);
        camera.orbit(move[0], move[1]);
        SCOPED_TRACE(testing::Message() << move[0] << ", " << move[1]);
        const Vec turned = rotateAbout(eye, up, move[0] * threeDegrees / 10.0);
        // The second axis is not turned along with the eye: across is worked out from the eye
        // before the first turn.
        expectNear(toVec(camera.eye), rotateAbout(turned, across, move[1] * threeDegrees / 10.0), 1e-5);
    }
}

// The sea's roughness: the ships' August winds as the asset tool reads them, the roughness it draws
// from a wind on small maps, and the water map's roughness at places whose August wind is known.
#include "basics/raster.h"
#include "readers/ship_winds.h"
#include "steps/sea_roughness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const std::string models = std::string(VELTORA_RUNTIME_DIR) + "/models/";
const std::string winds = "/usr/share/" + std::string(source::shipWinds);

constexpr double degree = 3.14159265358979 / 180.0;

// The field's nearest cell to a place, in degrees.
std::size_t cellAt(const WindField& wind, double longitude, double latitude)
{
    const long column = std::lround(std::fmod(longitude - wind.firstLongitude + 720.0, 360.0) / wind.spacing) % wind.columns;
    const long row = std::lround((latitude - wind.firstLatitude) / wind.spacing);
    return static_cast<std::size_t>(row * wind.columns + column);
}

// One wind everywhere on a grid of 10 degrees.
WindField steadyWind(float east, float north)
{
    WindField wind;
    wind.columns = 36;
    wind.rows = 19;
    wind.firstLongitude = -180.0;
    wind.firstLatitude = -90.0;
    wind.spacing = 10.0;
    const std::size_t cells = static_cast<std::size_t>(wind.columns * wind.rows);
    wind.east.assign(cells, east);
    wind.north.assign(cells, north);
    wind.speed.assign(cells, std::hypot(east, north));
    wind.observed.assign(cells, true);
    return wind;
}

// The mean square slope the map holds over a band of rows.
double meanSquareSlope(const Raster& roughness, int y0, int y1, int x0 = 0, int x1 = -1)
{
    x1 = x1 < 0 ? roughness.width : x1;
    double sum = 0.0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double slope = roughness.at(x, y) * steepestSlope;
            sum += slope * slope;
        }
    }
    return sum / ((y1 - y0) * (x1 - x0));
}

// The mean difference between texels `step` apart, east-west or north-south, in the band of rows.
double variation(const Raster& map, int y0, int y1, int dx, int dy)
{
    double sum = 0.0;
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < map.width; ++x) {
            sum += std::fabs(map.at(x, y) - map.at((x + dx) % map.width, y + dy));
            ++count;
        }
    }
    return sum / count;
}

} // namespace

TEST(ShipWinds, AugustBlowsAsTheMonsoonTheTradesAndTheWesterliesDo)
{
    const WindField wind = augustWinds(winds);
    ASSERT_EQ(wind.columns, 180);
    ASSERT_EQ(wind.rows, 90);
    const struct {
        const char* name;
        double longitude;
        double latitude;
        double fromDirection; // degrees clockwise from north, where the wind comes from
        double leastSpeed;    // metres per second
        double mostSpeed;
    } places[] = {
        {"the Arabian Sea's south-west monsoon", 65.0, 15.0, 225.0, 9.0, 16.0},
        {"the north-east trades west of Hawaii", -170.0, 17.5, 70.0, 5.0, 10.0},
        {"the westerlies of the southern Indian Ocean", 80.0, -41.0, 260.0, 8.0, 16.0},
        {"the calm of the western Pacific's warm pool", 150.0, 2.5, -1.0, 0.0, 5.0},
        // The month's mean wind there is under 1.5 m/s: the westerlies turn from day to day.
        {"Lake Michigan, as its ships found it", -87.0, 44.0, -1.0, 4.5, 8.0},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        const std::size_t cell = cellAt(wind, place.longitude, place.latitude);
        ASSERT_TRUE(wind.observed[cell]);
        EXPECT_GE(wind.speed[cell], place.leastSpeed);
        EXPECT_LE(wind.speed[cell], place.mostSpeed);
        // The mean of the speeds is never below the speed of the mean wind.
        EXPECT_GE(wind.speed[cell] + 1e-4f, std::hypot(wind.east[cell], wind.north[cell]));
        if (place.fromDirection >= 0.0) {
            const double from = std::atan2(-wind.east[cell], -wind.north[cell]) / degree;
            EXPECT_LT(std::fabs(std::remainder(from - place.fromDirection, 360.0)), 30.0) << "from " << from;
        }
    }
    // No ship crosses the Sahara or the Antarctic ice.
    EXPECT_FALSE(wind.observed[cellAt(wind, 10.0, 23.0)]);
    EXPECT_FALSE(wind.observed[cellAt(wind, 0.0, -80.0)]);
}

TEST(ShipWinds, AFileThatIsNotTheShipsWindsIsRefused)
{
    for (const std::string& path : {models + "water.jpg", std::string("/usr/share/ferret-vis/data/monthly_navy_winds.cdf"), std::string("/nonexistent/winds.cdf")}) {
        try {
            augustWinds(path);
            ADD_FAILURE() << path << " was read";
        } catch (const std::string& message) {
            EXPECT_EQ(message, "Not the ships' wind climatology: " + path);
        }
    }
}

TEST(SeaRoughness, AStrongerWindRoughensTheSeaAsCoxAndMunkMeasured)
{
    for (const float speed : {2.0f, 7.0f, 13.0f}) {
        SCOPED_TRACE(speed);
        const Raster roughness = seaRoughness(steadyWind(speed, 0.0f), 256, 128);
        // Between 60 south and 60 north, where the rows keep their own texels.
        const double expected = 0.003 + 0.00512 * speed;
        EXPECT_NEAR(meanSquareSlope(roughness, 21, 107), expected, 0.15 * expected);
    }
}

TEST(SeaRoughness, StreaksRunAlongTheWind)
{
    const struct {
        const char* name;
        float east;
        float north;
    } winds[] = {{"a westerly", 8.0f, 0.0f}, {"a southerly", 0.0f, 8.0f}};
    for (const auto& wind : winds) {
        SCOPED_TRACE(wind.name);
        const Raster roughness = seaRoughness(steadyWind(wind.east, wind.north), 512, 256);
        // Within 30 degrees of the equator, three texels apart.
        const double eastWest = variation(roughness, 86, 170, 3, 0);
        const double northSouth = variation(roughness, 86, 170, 0, 3);
        const double along = wind.east != 0.0f ? eastWest : northSouth;
        const double across = wind.east != 0.0f ? northSouth : eastWest;
        EXPECT_GT(across, 1.8 * along);
        EXPECT_GT(across, 0.02);
    }
}

TEST(SeaRoughness, WhereNoShipReportedTheWindRoundIsTakenAndTheMapHasNoSeam)
{
    // A continent from 60 to 120 degrees east, 40 degrees either side of the equator, that no ship
    // reported from; the sea around blows at 9 m/s.
    WindField wind = steadyWind(9.0f, 0.0f);
    for (int row = 0; row < wind.rows; ++row) {
        for (int column = 24; column <= 30; ++column) {
            const double latitude = wind.firstLatitude + row * wind.spacing;
            if (std::fabs(latitude) < 40.0) {
                const std::size_t cell = static_cast<std::size_t>(row * wind.columns + column);
                wind.east[cell] = 0.0f;
                wind.speed[cell] = 0.0f;
                wind.observed[cell] = false;
            }
        }
    }
    const Raster roughness = seaRoughness(wind, 512, 256);
    const double sea = meanSquareSlope(roughness, 100, 156, 0, 256);
    const double inland = meanSquareSlope(roughness, 120, 136, 376, 392);
    const double coast = meanSquareSlope(roughness, 100, 156, 331, 351);
    EXPECT_NEAR(sea, 0.003 + 0.00512 * 9.0, 0.15 * sea);
    EXPECT_GT(inland, 0.8 * sea);
    EXPECT_GT(coast, 0.8 * sea);
    // Across the wrap, columns differ as little as anywhere else.
    EXPECT_LT(variation(roughness, 86, 170, 511, 0), 1.5 * variation(roughness, 86, 170, 1, 0));
}

TEST(SeaRoughness, TheWaterMapHoldsAugustsRoughnessInGreen)
{
    const Raster map = loadRaster(models + "water.jpg", 3);
    // The mean square slope over a square of two degrees about a place.
    const auto slopeAt = [&](double longitude, double latitude) {
        const int x0 = static_cast<int>((longitude - 1.0 + 180.0) / 360.0 * map.width);
        const int y0 = static_cast<int>((90.0 - latitude - 1.0) / 180.0 * map.height);
        const int side = map.width / 180;
        double sum = 0.0;
        for (int y = y0; y < y0 + side; ++y) {
            for (int x = x0; x < x0 + side; ++x) {
                const double slope = map.at(x, y, 1) * steepestSlope;
                sum += slope * slope;
            }
        }
        return sum / (side * side);
    };
    const double monsoon = slopeAt(65.0, 15.0);
    const double warmPool = slopeAt(150.0, 2.5);
    const double trades = slopeAt(-170.0, 17.5);
    const double michigan = slopeAt(-87.0, 44.0);
    std::printf("mean square slope: the Arabian Sea %.4f, the warm pool %.4f, the trades %.4f, Lake Michigan %.4f\n", monsoon, warmPool, trades, michigan);
    // Cox and Munk's law gives 11 m/s 1.55 times the slopes of 7 m/s, and 7 m/s 1.7 times those of 4 m/s.
    EXPECT_GT(monsoon, 1.3 * trades);
    EXPECT_GT(trades, 1.3 * warmPool);
    EXPECT_NEAR(monsoon, 0.003 + 0.00512 * 11.0, 0.02);
    // The Great Lakes in August as rough as a sea in a moderate wind, not as the month's mean wind
    // (under 1.5 m/s) would make them.
    EXPECT_NEAR(michigan, 0.003 + 0.00512 * 6.0, 0.01);
}

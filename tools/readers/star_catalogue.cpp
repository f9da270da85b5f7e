// The bright stars of the sky, with colours from their spectral types.
#include "readers/star_catalogue.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Turns two text lists into coloured stars. readStars parses positions and magnitudes from the
// catalogue, readTypes takes right ascension, magnitude and type from the other list, and
// spectralColour makes a colour of each matched type. The catalogue alone decides which stars
// exist: the type list can only recolour them, and a star without a match stays white.
struct TypedStar {
    double rightAscension; // hours
    double magnitude;
    std::string type;
};

// The lines of a catalogue file that are neither empty nor comments.
std::vector<std::string> dataLines(const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        throw std::string("Could not read " + path);
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<TypedStar> readTypes(const std::string& path)
{
    std::vector<TypedStar> stars;
    for (const std::string& line : dataLines(path)) {
        // name,right ascension (radians),declination (radians),magnitude,type; names may hold commas.
        std::vector<std::string> fields;
        std::stringstream stream(line);
        std::string field;
        while (std::getline(stream, field, ',')) {
            fields.push_back(field);
        }
        // A line with fewer than five fields cannot hold all the values and is skipped.
        if (fields.size() < 5) {
            continue;
        }
        // Counting from the end keeps commas in a name harmless: "A,B,1.5708,0.2,3.1,K2" has n = 6
        // and its right ascension in field 2. Pi radians are 12 hours, so 1.5708 becomes 6 hours.
        const std::size_t n = fields.size();
        stars.push_back({std::stod(fields[n - 4]) * 12.0 / 3.14159265358979323846, std::stod(fields[n - 2]), fields[n - 1]});
    }
    return stars;
}

} // namespace

glm::dvec3 spectralColour(const std::string& type)
{
    // Typical star colours per class (blackbody colours of main-sequence stars), O to M.
    static const char classes[] = "OBAFGKM";
    static const glm::dvec3 colours[] = {
        {155, 176, 255}, {170, 191, 255}, {202, 215, 255}, {248, 247, 255},
        {255, 244, 234}, {255, 210, 161}, {255, 204, 111},
    };
    if (type.empty()) {
        return {1.0, 1.0, 1.0};
    }
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(type[0])));
    // These letters are not in the table and would come out white; they borrow the reddest class
    // instead.
    if (letter == 'S' || letter == 'C' || letter == 'N' || letter == 'R') {
        letter = 'M';
    }
    const char* found = std::strchr(classes, letter);
    // strchr also finds the terminating zero, which would give index 7, past the last colour.
    if (found == nullptr || letter == '\0') {
        return {1.0, 1.0, 1.0};
    }
    const int index = static_cast<int>(found - classes);
    const double subclass = type.size() > 1 && std::isdigit(static_cast<unsigned char>(type[1])) ? (type[1] - '0') / 10.0 : 0.0;
    // The digit blends towards the next class: K2 is a fifth of the way from K to M. M has no next
    // class and blends with itself.
    const glm::dvec3 colour = glm::mix(colours[index], colours[std::min(index + 1, 6)], subclass) / 255.0;
    // Blends between F and G peak below 255 (F5 gives 251.5, 245.5, 244.5), so the brightest
    // channel is scaled back to 1.
    return colour / std::max({colour.r, colour.g, colour.b});
}

std::vector<Star> readStars(const std::string& catalogue, const std::string& typeList, int& matched)
{
    std::vector<Star> stars;
    for (const std::string& line : dataLines(catalogue)) {
        Star star{0.0, 0.0, 0.0, {1.0, 1.0, 1.0}};
        if (std::sscanf(line.c_str(), "%lf %lf %lf", &star.declination, &star.rightAscension, &star.magnitude) == 3) {
            stars.push_back(star);
        }
    }
    if (stars.empty()) {
        throw std::string("No stars found in " + catalogue);
    }

    // Each typed star goes to the unclaimed catalogue star nearest in right ascension and magnitude.
    std::vector<std::size_t> byRightAscension(stars.size());
    // Indices are sorted instead of the stars, so the result keeps the catalogue's order.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        byRightAscension[i] = i;
    }
    std::sort(byRightAscension.begin(), byRightAscension.end(),
              [&](std::size_t a, std::size_t b) { return stars[a].rightAscension < stars[b].rightAscension; });
    std::vector<bool> claimed(stars.size(), false);
    const double window = 0.004; // hours, about 0.06 degrees
    matched = 0;
    for (const TypedStar& typed : readTypes(typeList)) {
        const auto first = std::lower_bound(byRightAscension.begin(), byRightAscension.end(), typed.rightAscension - window,
                                            [&](std::size_t i, double value) { return stars[i].rightAscension < value; });
        std::size_t best = stars.size();
        double bestCost = 1e30;
        for (auto it = first; it != byRightAscension.end() && stars[*it].rightAscension <= typed.rightAscension + window; ++it) {
            const double magnitudeGap = std::abs(stars[*it].magnitude - typed.magnitude);
            // Gaps of 0.002 hours and 0.15 magnitudes cost 0.5 + 1 = 1.5; the lowest cost wins.
            const double cost = std::abs(stars[*it].rightAscension - typed.rightAscension) / window + magnitudeGap / 0.15;
            if (!claimed[*it] && magnitudeGap < 0.3 && cost < bestCost) {
                best = *it;
                bestCost = cost;
            }
        }
        if (best == stars.size()) {
            continue;
        }
        // A claimed star is closed to later types, so the type list's order settles contests
        // between close neighbours.
        claimed[best] = true;
        stars[best].colour = spectralColour(typed.type);
        ++matched;
    }
    return stars;
}

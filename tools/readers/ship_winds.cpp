// The August winds of the ships' climatology, read from its classic netCDF file.
#include "readers/ship_winds.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace {

// The parts of the classic netCDF header that the winds need: each variable's dimensions and where
// its data starts. Record variables (those along the unlimited time axis) hold one slab a record,
// the records `recordSize` bytes apart.
class NetcdfFile {
public:
    // Reads the whole file, then walks the header once, front to back. The helpers word, name,
    // listLength and skipAttributes all advance `position`, so their calls must keep the header's
    // order even where a result is dropped. The data is not decoded here: only its place is noted,
    // for axis and slab to use later.
    explicit NetcdfFile(const std::string& path) : path(path)
    {
        std::ifstream file(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        // A file that could not be opened leaves no bytes and fails here too. The fourth byte, 1,
        // marks the classic format with 32-bit offsets, which is why a variable's start is read
        // below as a single word.
        if (bytes.size() < 8 || bytes.compare(0, 4, std::string("CDF\x01", 4)) != 0) {
            fail();
        }
        position = 4;
        records = word();
        const std::uint32_t dimensionCount = listLength(dimensionTag);
        for (std::uint32_t i = 0; i < dimensionCount; ++i) {
            // The name is passed over: variables refer to dimensions by their index in this list.
            name();
            dimensionLengths.push_back(word());
        }
        skipAttributes();
        const std::uint32_t variableCount = listLength(variableTag);
        for (std::uint32_t i = 0; i < variableCount; ++i) {
            Variable variable;
            const std::string variableName = name();
            const std::uint32_t rank = word();
            for (std::uint32_t d = 0; d < rank; ++d) {
                const std::uint32_t dimension = word();
                if (dimension >= dimensionLengths.size()) {
                    fail();
                }
                // A length of 0 marks the unlimited dimension.
                variable.record = variable.record || dimensionLengths[dimension] == 0;
                variable.shape.push_back(dimensionLengths[dimension]);
            }
            skipAttributes();
            variable.type = word();
            const std::uint32_t size = word();
            variable.begin = word();
            if (variable.record) {
                // A record holds one slab of each record variable in turn, so the step between
                // records is the sum of their sizes. Three float variables of 90 x 180 cells would
                // give 3 x 64800 = 194400 bytes.
                recordSize += size;
            }
            variables[variableName] = variable;
        }
    }

    // A double (type 6) variable that is not along the records, such as an axis.
    std::vector<double> axis(const std::string& variableName) const
    {
        const Variable& variable = find(variableName, 6);
        std::vector<double> values(count(variable));
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::uint64_t raw = big64(variable.begin + 8 * i);
            std::memcpy(&values[i], &raw, sizeof raw);
        }
        return values;
    }

    // One record of a float (type 5) record variable.
    std::vector<float> slab(const std::string& variableName, std::uint32_t record) const
    {
        const Variable& variable = find(variableName, 5);
        // Records count from 0. A variable without the record dimension has only one block of
        // data, so stepping through it by records would read other data.
        if (!variable.record || record >= records) {
            fail();
        }
        std::vector<float> values(count(variable));
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The record number is widened before the multiplication, so the offset is not cut to
            // 32 bits.
            const std::uint32_t raw = big32(variable.begin + std::size_t{record} * recordSize + 4 * i);
            std::memcpy(&values[i], &raw, sizeof raw);
        }
        return values;
    }

    // The number of records the header states.
    std::uint32_t records = 0;

private:
    struct Variable {
        std::vector<std::uint32_t> shape;
        std::uint32_t type = 0;
        // Byte offset in the file of the first value; for a record variable, that of record 0.
        std::size_t begin = 0;
        bool record = false;
    };

    static constexpr std::uint32_t dimensionTag = 10;
    static constexpr std::uint32_t variableTag = 11;
    static constexpr std::uint32_t attributeTag = 12;

    [[noreturn]] void fail() const { throw std::string("Not the ships' wind climatology: " + path); }

    std::uint32_t big32(std::size_t at) const
    {
        if (at + 4 > bytes.size()) {
            fail();
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // Plain char may be signed; without the cast a byte above 0x7F would fill the upper
            // bits with ones.
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    }

    std::uint64_t big64(std::size_t at) const { return std::uint64_t{big32(at)} << 32 | big32(at + 4); }

    std::uint32_t word()
    {
        const std::uint32_t value = big32(position);
        position += 4;
        return value;
    }

    // The length of a list of the header, whose tag comes first; an absent list is two zero words.
    std::uint32_t listLength(std::uint32_t tag)
    {
        const std::uint32_t found = word();
        const std::uint32_t length = word();
        // Two zero words pass and return 0, so the caller's loop does not run; a zero tag with a
        // length, or another list's tag, fails.
        if (found != tag && (found != 0 || length != 0)) {
            fail();
        }
        return length;
    }

    std::string name()
    {
        const std::uint32_t length = word();
        if (position + length > bytes.size()) {
            fail();
        }
        std::string text = bytes.substr(position, length);
        // Names are padded to a multiple of four bytes: the 6 letters of COADSX take up 8. Without
        // the rounding, the words that follow would be read out of step.
        position += (length + 3) / 4 * 4;
        return text;
    }

    void skipAttributes()
    {
        const std::uint32_t count = listLength(attributeTag);
        for (std::uint32_t i = 0; i < count; ++i) {
            name();
            const std::uint32_t type = word();
            const std::uint32_t values = word();
            // Bytes per value, indexed by type number 1 to 6; the check below comes before the
            // lookup.
            const std::uint32_t sizes[] = {0, 1, 1, 2, 4, 4, 8};
            if (type == 0 || type > 6) {
                fail();
            }
            // Three 2-byte values take 6 bytes and are padded to 8. Should this step lead past the
            // end, the next word read fails.
            position += (std::size_t{values} * sizes[type] + 3) / 4 * 4;
        }
    }

    // The type must match because the callers step by its size, 8 bytes for doubles and 4 for
    // floats. The reference points into `variables` and lasts as long as this object.
    const Variable& find(const std::string& variableName, std::uint32_t type) const
    {
        const auto found = variables.find(variableName);
        if (found == variables.end() || found->second.type != type) {
            fail();
        }
        return found->second;
    }

    std::size_t count(const Variable& variable) const
    {
        std::size_t values = 1;
        for (std::uint32_t length : variable.shape) {
            // The record dimension counts as 1, so the product is the size of one slab: a shape of
            // 0, 90, 180 gives 16200.
            values *= length == 0 ? 1 : length;
        }
        return values;
    }

    const std::string path;
    std::string bytes;
    // Where the next header word is read; axis and slab go by a variable's own start instead.
    std::size_t position = 0;
    std::vector<std::uint32_t> dimensionLengths;
    std::map<std::string, Variable> variables;
    std::size_t recordSize = 0;
};

} // namespace

WindField augustWinds(const std::string& path)
{
    const NetcdfFile file(path);
    const std::vector<double> longitudes = file.axis("COADSX");
    const std::vector<double> latitudes = file.axis("COADSY");
    // The first of the twelve records is January.
    constexpr std::uint32_t august = 7;
    // The spacing needs two longitudes, and only with twelve records does index 7 mean August.
    if (longitudes.size() < 2 || latitudes.size() < 2 || file.records != 12) {
        throw std::string("Not the ships' wind climatology: " + path);
    }
    WindField wind;
    wind.columns = static_cast<int>(longitudes.size());
    wind.rows = static_cast<int>(latitudes.size());
    wind.firstLongitude = longitudes.front();
    wind.firstLatitude = latitudes.front();
    wind.spacing = longitudes[1] - longitudes[0];
    wind.east = file.slab("UWND", august);
    wind.north = file.slab("VWND", august);
    wind.speed = file.slab("WSPD", august);
    const std::size_t cells = longitudes.size() * latitudes.size();
    // The loop below runs one index through all three fields, so they must have a value for each
    // cell of the grid.
    if (wind.east.size() != cells || wind.north.size() != cells || wind.speed.size() != cells) {
        throw std::string("Not the ships' wind climatology: " + path);
    }
    // A cell without reports holds the file's missing value, -1e34.
    wind.observed.resize(cells);
    for (std::size_t i = 0; i < cells; ++i) {
        // A threshold far above the missing value avoids an exact comparison with a rounded float.
        // One missing field of the three is enough to make the cell unobserved.
        wind.observed[i] = wind.speed[i] > -1e30f && wind.east[i] > -1e30f && wind.north[i] > -1e30f;
        if (!wind.observed[i]) {
            // Zeros keep the huge missing value out of later sums; `observed` is what tells such a
            // cell from a calm one.
            wind.east[i] = 0.0f;
            wind.north[i] = 0.0f;
            wind.speed[i] = 0.0f;
        }
    }
    return wind;
}

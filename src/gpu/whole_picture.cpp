// Following a JPEG's markers from start to end: one pass over the file, reading it in large blocks.
#include "gpu/whole_picture.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// A file read forwards, block by block.
class ByteReader {
public:
    explicit ByteReader(const char* path)
        : file(path, std::ios::binary)
        , block(1 << 16)
    {
    }

    // The next byte, or -1 at the end of the file.
    int next()
    {
        if (position == filled && !refill()) {
            return -1;
        }
        return static_cast<unsigned char>(block[position++]);
    }

    // Moves past count bytes; false when the file ends first.
    bool skip(size_t count)
    {
        while (count > 0) {
            if (position == filled && !refill()) {
                return false;
            }
            const size_t step = std::min(count, filled - position);
            position += step;
            count -= step;
        }
        return true;
    }

    // Moves past the next 0xFF byte; false when the file ends first.
    bool skipPastNextFF()
    {
        for (;;) {
            const void* found = std::memchr(block.data() + position, 0xFF, filled - position);
            if (found != nullptr) {
                position = static_cast<size_t>(static_cast<const char*>(found) - block.data()) + 1;
                return true;
            }
            if (!refill()) {
                return false;
            }
        }
    }

private:
    bool refill()
    {
        file.read(block.data(), static_cast<std::streamsize>(block.size()));
        filled = static_cast<size_t>(file.gcount());
        position = 0;
        return filled > 0;
    }

    std::ifstream file;
    std::vector<char> block;
    size_t position = 0;
    size_t filled = 0;
};

const int startOfImage = 0xD8;
const int endOfImage = 0xD9;
const int startOfScan = 0xDA;

bool isRestart(int marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// The markers of segments that the decoder reads: frames (baseline, extended, progressive),
// Huffman and quantisation tables, the scan, the line count, the restart interval, application
// data and comments. Any other marker in a file is none the decoder knows: a sign of stray bytes.
bool isSegment(int marker)
{
    return (marker >= 0xC0 && marker <= 0xC2) || marker == 0xC4 || (marker >= startOfScan && marker <= 0xDD) ||
        (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
}

// The marker code after an 0xFF and any fill bytes; -1 when the file ends first.
int markerCode(ByteReader& bytes)
{
    int code = bytes.next();
    while (code == 0xFF) {
        code = bytes.next();
    }
    return code;
}

// The next marker, which must follow at once; -1 when the file ends or something else stands there.
int nextMarker(ByteReader& bytes)
{
    return bytes.next() == 0xFF ? markerCode(bytes) : -1;
}

// The marker that ends a scan's coded data. Inside the data an 0xFF is followed by a zero byte
// (a coded 0xFF) or by a restart marker; -1 when the file ends first.
int markerAfterScan(ByteReader& bytes)
{
    for (;;) {
        if (!bytes.skipPastNextFF()) {
            return -1;
        }
        const int code = markerCode(bytes);
        if (code != 0x00 && !isRestart(code)) {
            return code;
        }
    }
}

} // namespace

bool isWholePicture(const char* path)
{
    ByteReader bytes(path);
    // The decoder takes a file for a JPEG by its start marker alone, and for nothing else then.
    if (nextMarker(bytes) != startOfImage) {
        return true;
    }
    int marker = nextMarker(bytes);
    while (marker != endOfImage) {
        if (isRestart(marker)) {
            marker = nextMarker(bytes);
            continue;
        }
        if (!isSegment(marker)) {
            return false;
        }
        // The length counts its own two bytes.
        const int high = bytes.next();
        const int low = bytes.next();
        const int length = high << 8 | low;
        if (low < 0 || length < 2 || !bytes.skip(static_cast<size_t>(length - 2))) {
            return false;
        }
        marker = marker == startOfScan ? markerAfterScan(bytes) : nextMarker(bytes);
    }
    return true;
}

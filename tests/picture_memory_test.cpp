// The allocator's hold on picture-sized blocks while a set of maps is loaded, and its release after.
#include "platform/picture_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
TEST(PictureMemory, TunesOnlyTheSystemAllocator)
{
    GTEST_SKIP() << "the sanitizer's allocator takes no tuning";
}
#else
namespace {

// A decoded 8192 x 4096 map.
constexpr std::size_t pictureBytes = std::size_t(128) << 20;

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

long residentBytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Writes every page of a new picture-sized block, as a decoder does, and frees it.
void decodeAndFree()
{
    // Held in a volatile pointer, so that the compiler can leave out neither the block nor its writes.
    static unsigned char* volatile block;
    block = static_cast<unsigned char*>(std::malloc(pictureBytes));
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, pictureBytes);
    std::free(block);
}

} // namespace

TEST(PictureMemory, TheNextPictureTakesTheLastOnesPagesAndTheRestGoBackAtTheEnd)
{
    const long residentBefore = residentBytes();
    long faultsOfTheSecond = 0;
    {
        const PictureMemory reused;
        decodeAndFree();
        const long faults = minorFaults();
        decodeAndFree();
        faultsOfTheSecond = minorFaults() - faults;
        EXPECT_GT(residentBytes() - residentBefore, static_cast<long>(pictureBytes / 2)) << "freed, but still held";
    }
    // Mapped afresh, the block would fault in each of its 32,768 pages.
    EXPECT_LT(faultsOfTheSecond, 1000);
    EXPECT_LT(residentBytes() - residentBefore, static_cast<long>(pictureBytes / 8)) << "not handed back";

    // Afterwards the allocator hands blocks back as it did before.
    decodeAndFree();
    EXPECT_LT(residentBytes() - residentBefore, static_cast<long>(pictureBytes / 8));
}
#endif

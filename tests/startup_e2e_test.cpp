// Start-up of the real program: the failure box, its message and the exit status.
#include "support/private_x_server.h"
#include "support/viewer_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <thread>

TEST(StartupE2e, MissingVertexShaderIsReportedInTheBoxAfterTheWindowClosed)
{
    const RuntimeCopy runtime;
    runtime.remove("vertex.txt");
    const FailureOutcome outcome = runToFailure(runtime);
    EXPECT_TRUE(outcome.boxShown);
    EXPECT_TRUE(outcome.boxWasAlone) << "the full-screen window was still open behind the box";
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.standardError, "Error occured: Can not open file: ../Veltora/vertex.txt\n");
}

TEST(StartupE2e, BadShaderFilesEachGetTheirMessage)
{
    struct Case {
        const char* name;
        const char* file;
        void (*spoil)(const RuntimeCopy&, const std::string&);
        std::string message;
        bool unprivileged;
    };
    const Case cases[] = {
        {"missing sky fragment", "skyfragment.txt",
            [](const RuntimeCopy& r, const std::string& f) { r.remove(f); },
            "Can not open file: ../Veltora/skyfragment.txt", false},
        {"directory", "fragment.txt",
            [](const RuntimeCopy& r, const std::string& f) {
                r.remove(f);
                std::filesystem::create_directory(r.resource(f));
            },
            "Can not open file: ../Veltora/fragment.txt", false},
        {"empty vertex", "vertex.txt", [](const RuntimeCopy& r, const std::string& f) { r.replace(f, ""); },
            "Vertex shader compilation failed!\nFile: ../Veltora/vertex.txt\n", false},
        {"binary fragment", "blurhfragment.txt",
            [](const RuntimeCopy& r, const std::string& f) { r.replace(f, std::string("\x7f" "ELF\x02\x01\0\0garbage", 16)); },
            "Fragment shader compilation failed!\nFile: ../Veltora/blurhfragment.txt\n", false},
        {"unreadable", "shapevertex.txt",
            [](const RuntimeCopy& r, const std::string& f) {
                r.makeSelfContained();
                chmod(r.resource(f).c_str(), 0);
            },
            "Can not open file: ../Veltora/shapevertex.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RuntimeCopy runtime;
        c.spoil(runtime, c.file);
        const FailureOutcome outcome = runToFailure(runtime, {}, c.unprivileged);
        EXPECT_TRUE(outcome.boxShown);
        EXPECT_EQ(outcome.status, 1);
        const std::string expected = "Error occured: " + c.message;
        EXPECT_EQ(outcome.standardError.substr(0, expected.size()), expected);
    }
}

TEST(StartupE2e, WithoutADisplayTheMessageGoesToStandardErrorOnly)
{
    const RuntimeCopy runtime;
    ViewerProcess viewer(runtime, {"DISPLAY"});
    EXPECT_EQ(viewer.wait(10s), 1);
    EXPECT_EQ(viewer.standardError(), "Error occured: Could not initialize window!\n");
}

namespace {

// Holds whoever opens a file in that open() until it ends: a write lease, which the kernel lets
// another opener past only when its holder gives it up (or after /proc/sys/fs/lease-break-time,
// 45 s by default). Breaking it would signal the holder with SIGIO, which is ignored meanwhile.
class OpenHeld {
public:
    explicit OpenHeld(const std::filesystem::path& file)
        : descriptor(open(file.c_str(), O_RDONLY)), previous(signal(SIGIO, SIG_IGN))
    {
        EXPECT_EQ(fcntl(descriptor, F_SETLEASE, F_WRLCK), 0) << "no lease on " << file;
    }

    ~OpenHeld()
    {
        fcntl(descriptor, F_SETLEASE, F_UNLCK);
        close(descriptor);
        signal(SIGIO, previous);
    }

    OpenHeld(const OpenHeld&) = delete;
    OpenHeld& operator=(const OpenHeld&) = delete;

private:
    const int descriptor;
    const sighandler_t previous;
};

} // namespace

TEST(StartupE2e, TheFirstPictureIsOpaqueBlackBeforeAnyShaderFileIsRead)
{
    // The first shader file, held in its open, holds the program at its first read; released, it
    // lets start-up go on to a known failure.
    const RuntimeCopy runtime;
    runtime.replace("vertex.txt", "not glsl\n");
    std::optional<OpenHeld> held(std::in_place, runtime.resource("vertex.txt"));
    ViewerProcess viewer(runtime);

    std::vector<TopLevelWindow> windows;
    ASSERT_TRUE(eventually([&] { return !(windows = viewer.windows()).empty(); }, 20s));
    EXPECT_EQ(windows[0].width, 1920);
    EXPECT_EQ(windows[0].height, 1080);
    // The bare server shows its grey root pattern; only the program's frame makes the screen black.
    const bool black = eventually(
        [] {
            const std::vector<double> mean = takeScreenshot().mean(0, 0, 1920, 1080);
            return mean[0] == 0.0 && mean[1] == 0.0 && mean[2] == 0.0;
        },
        10s);
    EXPECT_TRUE(black);

    held.reset();
    EXPECT_TRUE(viewer.dismissErrorBox(20s));
    EXPECT_EQ(viewer.wait(10s), 1);
    EXPECT_EQ(viewer.standardError().rfind("Error occured: Vertex shader compilation failed!\n", 0), 0u);
}

// The box closes on Return from any keyboard, also one whose press it never sees (a compositor's
// virtual keyboard under Xwayland loses the press), but not on the release of a Return that was
// already down when it came, such as the one that started the program.
TEST(StartupE2e, TheBoxClosesOnAReturnTypedWhileItIsThereEvenSeenByItsReleaseAlone)
{
    for (const bool heldBefore : {true, false}) {
        SCOPED_TRACE(heldBefore ? "held before the box came" : "pressed while the keyboard was away from it");
        // Focus and held keys are the server's: these cases leave them to no other test.
        const PrivateXServer server("-screen 0 1920x1080x24");
        const RuntimeCopy runtime;
        runtime.remove("models/day.jpg");
        if (heldBefore) {
            // Held, not repeated: a repeat is a new press.
            ASSERT_EQ(std::system("xset r off"), 0);
            ASSERT_EQ(xdotool("keydown Return"), 0);
        }
        ViewerProcess viewer(runtime);
        const std::optional<TopLevelWindow> box = viewer.waitForWindow("Error occured", 30s);
        ASSERT_TRUE(box.has_value());
        const std::string id = std::to_string(box->id);
        if (!heldBefore) {
            focusNowhere();
            ASSERT_EQ(xdotool("keydown Return"), 0);
        }
        ASSERT_EQ(xdotool("windowfocus " + id), 0);
        ASSERT_TRUE(eventually([&] { return focusedWindow() == box->id; }, 5s));
        ASSERT_EQ(xdotool("keyup Return"), 0);
        if (heldBefore) {
            std::this_thread::sleep_for(1s);
            EXPECT_TRUE(viewer.running()) << "the box closed on the release of a key pressed before it came";
            EXPECT_EQ(xdotool("key Return"), 0);
        }
        EXPECT_EQ(viewer.wait(10s), 1);
    }
}

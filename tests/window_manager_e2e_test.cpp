// The real program under real window managers, on a screen of two monitors side by side: it fills
// the first monitor alone and carries the class a dock knows it by, takes keys, ends with status 0
// when the window manager closes it, draws nothing while minimised and goes on when it is back,
// and its failure box can be seen and closed with Return.
#include "support/desktop_session.h"
#include "support/viewer_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Desktop {
    const char* name;
    WindowManager manager;
};

const Desktop desktops[] = {
    {"Openbox", WindowManager::Openbox},
    {"XfwmCompositing", WindowManager::XfwmCompositing},
    {"MutterWayland", WindowManager::MutterWayland},
};

void PrintTo(const Desktop& desktop, std::ostream* stream)
{
    *stream << desktop.name;
}

class WindowManagerE2e : public testing::TestWithParam<Desktop> {
protected:
    WindowManagerE2e()
        : session(GetParam().manager)
    {
    }

    // The viewer's window once the window manager has settled it on the first monitor, or where
    // it left it after 20 s; no window at all is 0.
    std::pair<unsigned long, WindowPlace> settledWindow() const
    {
        unsigned long window = 0;
        WindowPlace place;
        eventually(
            [&] {
                const std::vector<unsigned long> found = searchWindows("--classname '^veltora$'");
                window = found.empty() ? 0 : found.front();
                if (window == 0) {
                    return false;
                }
                place = placeOf(window);
                return place.viewable && place.x == 0 && place.y == 0 && place.width == 1920 &&
                    place.height == 1080;
            },
            20s);
        return {window, place};
    }

    // What the user sees of the window.
    Screenshot picture(unsigned long window) const
    {
        return session.screenReadable() ? takeScreenshot() : takeScreenshot(window);
    }

    // The window shows the first black frame while the maps load; the loop runs once the scene is
    // there.
    bool sceneShown(unsigned long window) const
    {
        return eventually(
            [&] {
                const Screenshot shot = picture(window);
                return shot.width > 0 && shot.mean(760, 440, 400, 200) != std::vector<double>{0.0, 0.0, 0.0};
            },
            30s);
    }

    DesktopSession session;
    const RuntimeCopy runtime;
};

// The help picture lies over the middle of the window: H hides it, so the window's picture there
// changes once a frame has been drawn after the key.
template <typename Picture>
bool helpKeyActs(const Picture& picture)
{
    const std::vector<double> before = picture().mean(760, 440, 400, 200);
    xdotool("key h");
    return eventually([&] { return picture().mean(760, 440, 400, 200) != before; }, 10s);
}

} // namespace

TEST_P(WindowManagerE2e, FillsTheFirstMonitorWithTheDocksClassAndClosesWithStatusZero)
{
    ViewerProcess viewer(runtime);
    const std::pair<unsigned long, WindowPlace> settled = settledWindow();
    const unsigned long window = settled.first;
    const WindowPlace& place = settled.second;
    ASSERT_NE(window, 0u);
    EXPECT_EQ(place.x, 0);
    EXPECT_EQ(place.y, 0);
    EXPECT_EQ(place.width, 1920);
    EXPECT_EQ(place.height, 1080);
    // Named once the window library has made it, a moment after it is mapped; a dock follows.
    EXPECT_TRUE(eventually([&] { return windowClass(window) == "Veltora"; }, 10s)) << windowClass(window);

    EXPECT_EQ(std::system(("wmctrl -ic " + std::to_string(window)).c_str()), 0);
    EXPECT_EQ(viewer.wait(20s), 0);
}

TEST_P(WindowManagerE2e, MinimisedItDrawsNothingAndBackItTakesKeysAndDrawsAgain)
{
    ViewerProcess viewer(runtime);
    const unsigned long window = settledWindow().first;
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(sceneShown(window));

    EXPECT_EQ(xdotool("windowminimize " + std::to_string(window)), 0);
    // A moment for the window manager, then two seconds in which a drawing loop would use the
    // processor all the time.
    std::this_thread::sleep_for(1s);
    const double start = processorSeconds(viewer.pid);
    std::this_thread::sleep_for(2s);
    EXPECT_LT(processorSeconds(viewer.pid) - start, 0.2);

    EXPECT_EQ(std::system(("wmctrl -ia " + std::to_string(window)).c_str()), 0);
    EXPECT_TRUE(eventually([&] { return placeOf(window).viewable; }, 10s));
    EXPECT_TRUE(helpKeyActs([&] { return picture(window); }));
    xdotool("key Escape");
    EXPECT_EQ(viewer.wait(20s), 0);
}

TEST_P(WindowManagerE2e, AMissingMapsBoxCanBeSeenAndReturnClosesItWithStatusOne)
{
    runtime.remove("models/day.jpg");
    ViewerProcess viewer(runtime);
    unsigned long box = 0;
    ASSERT_TRUE(eventually(
        [&] {
            const std::vector<unsigned long> found = searchWindows("--onlyvisible --name '^Error occured$'");
            box = found.empty() ? 0 : found.front();
            return box != 0;
        },
        30s));
    // White with dark text: on a screen that stays black it would be dark.
    const WindowPlace place = placeOf(box);
    const int x = session.screenReadable() ? place.x : 0;
    const int y = session.screenReadable() ? place.y : 0;
    EXPECT_TRUE(eventually(
        [&] {
            const Screenshot shot = picture(box);
            return shot.width > 0 && shot.mean(x, y, place.width, place.height)[0] > 128.0;
        },
        10s));

    EXPECT_TRUE(eventually(
        [&] {
            xdotool("windowfocus " + std::to_string(box) + " key Return");
            return !placeOf(box).viewable;
        },
        10s));
    EXPECT_EQ(viewer.wait(20s), 1);
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowManagerE2e, testing::ValuesIn(desktops),
    [](const testing::TestParamInfo<Desktop>& info) { return std::string(info.param.name); });

// The frame loop and the input handling, driven by real X input on the program's own full-screen
// window: xdotool presses keys and moves the pointer, the application polls the events itself.
#include "app/application.h"
#include "camera/camera.h"
#include "config/config.h"
#include "graphics/graphics_context.h"
#include "scene/rotation.h"
#include "support/viewer_process.h"

#include <gtest/gtest.h>

#include <SFML/Window/Mouse.hpp>

#include <glm/geometric.hpp>

#include <chrono>
#include <cmath>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// Real input through the test display's X server; xdotool has closed its connection when it
// returns, so the server has turned the input into events by then.
void send(const std::string& arguments)
{
    // A failing xdotool call is recorded but does not stop the test; the waits further on end by
    // their own deadline.
    EXPECT_EQ(xdotool(arguments), 0) << "xdotool " << arguments;
}

using Flag = bool Scene::*;

// A pointer to member lets one table read, compare and look up the flags, and the name beside it
// says which flag a failed check is about.
struct FlagName {
    Flag flag;
    const char* name;
};

// The fourteen flags in their stored order.
const FlagName flags[] = {
    {&Scene::skyboxVisible, "skyboxVisible"},   {&Scene::earthVisible, "earthVisible"},
    {&Scene::glowVisible, "glowVisible"},       {&Scene::tweakbarVisible, "tweakbarVisible"},
    {&Scene::helpVisible, "helpVisible"},       {&Scene::useSpecular, "useSpecular"},
    {&Scene::useSpecularMap, "useSpecularMap"}, {&Scene::useDiffuse, "useDiffuse"},
    {&Scene::useCloudMap, "useCloudMap"},       {&Scene::useNormalMap, "useNormalMap"},
    {&Scene::useDayTexture, "useDayTexture"},   {&Scene::useNightTexture, "useNightTexture"},
    {&Scene::useSeaDepthMap, "useSeaDepthMap"}, {&Scene::useCloudFlatNormal, "useCloudFlatNormal"},
};

// The keys that toggle one flag each, as xdotool names them.
const std::pair<const char*, Flag> toggleKeys[] = {
    {"a", &Scene::useDayTexture},  {"c", &Scene::useCloudMap},     {"d", &Scene::useDiffuse},
    {"e", &Scene::earthVisible},   {"g", &Scene::glowVisible},     {"h", &Scene::helpVisible},
    {"i", &Scene::useNightTexture}, {"n", &Scene::useNormalMap},   {"o", &Scene::useSpecularMap},
    {"p", &Scene::useSpecular},    {"s", &Scene::skyboxVisible},   {"t", &Scene::tweakbarVisible},
    {"w", &Scene::useSeaDepthMap},
};

// Everything the input can change, to compare before and after.
struct State {
    std::vector<bool> flags;
    int specularPower;
    int glowFilterSteps;
    bool running;
    bool dragging;
    glm::vec3 eye;
    glm::vec3 up;
};

// The flags are pushed in the order of the flags table, so index i of the result belongs to
// flags[i]. expectSameState and the tests that flip a single entry rely on that order.
State stateOf(const Application& app)
{
    State state{{}, app.specularPower, app.glowFilterSteps, app.running, app.dragging, app.camera.eye, app.camera.up};
    for (const FlagName& f : flags) {
        state.flags.push_back(app.*(f.flag));
    }
    return state;
}

// Walks the flags by index and takes each name from the flags table, so both states must hold the
// flags in that order and expected must hold at least as many as actual.
void expectSameState(const State& actual, const State& expected)
{
    for (size_t i = 0; i < actual.flags.size(); ++i) {
        EXPECT_EQ(actual.flags[i], expected.flags[i]) << flags[i].name;
    }
    EXPECT_EQ(actual.specularPower, expected.specularPower);
    EXPECT_EQ(actual.glowFilterSteps, expected.glowFilterSteps);
    EXPECT_EQ(actual.running, expected.running);
    EXPECT_EQ(actual.dragging, expected.dragging);
    // The camera vectors are compared exactly, without a tolerance: input that must not move the
    // camera must not recompute it with rounding either.
    EXPECT_EQ(actual.eye, expected.eye);
    EXPECT_EQ(actual.up, expected.up);
}

// Every state the input can reach stays within these bounds.
void expectInRange(const Application& app)
{
    // The distance is measured from the origin. The nearest orbit is 1.5, and the 1e-5 below it
    // only allows for float rounding in the length.
    const float distance = glm::length(app.camera.eye);
    EXPECT_GE(distance, 1.5f - 1e-5f);
    EXPECT_LE(distance, 26.0f);
    EXPECT_GE(app.glowFilterSteps, 0);
    EXPECT_GE(app.specularPower, 1);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // A NaN or an infinity, from a degenerate look-at or a zero divisor for instance,
            // would spread into whatever is transformed, so all sixteen elements of both matrices
            // are checked.
            EXPECT_TRUE(std::isfinite(app.camera.view[c][r]));
            EXPECT_TRUE(std::isfinite(app.camera.projection[c][r]));
        }
    }
}

// GoogleTest builds a new fixture for each test, so each one starts with a new window, application
// and sentinel. The members depend on their order: the context is built from the configuration and
// the application from both, and destruction runs the other way round, so the application goes
// before its window.
class ApplicationGlTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Events of the start-up (focus, the first size) and anything earlier go first.
        settle();
    }

    // Moves the pointer to (x, y) and handles events until the application has seen the move.
    // X delivers events in order, so every event caused before the move has been handled too.
    void moveAndWait(int x, int y)
    {
        send("mousemove " + std::to_string(x) + " " + std::to_string(y));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The position is compared before anything is polled. If the application's last position
        // is already (x, y), the loop ends at once and handles no event, so a caller that needs
        // the events handled must pick a different place.
        while (app.lastMouseX != x || app.lastMouseY != y) {
            // ASSERT leaves only this function. After a timeout the calling test carries on with
            // the failure recorded.
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the move to " << x << ", " << y << " never arrived";
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            app.handleEvents();
        }
    }

    // Handles every event caused so far, by a move to a place the pointer is not at. The move
    // itself changes nothing but the last mouse position while no drag is going on.
    void settle()
    {
        const sf::Vector2i pointer = sf::Mouse::getPosition();
        // The column runs from 1800 to 1899 and then starts again, so two calls in a row never aim
        // at the same one and the wait in moveAndWait cannot end before the new move arrives.
        int x = 1800 + sentinel++ % 100;
        // The pointer stays where an earlier test left it while sentinel starts again at 0. With
        // the pointer at (1800, 1000) the first choice would be no move and bring no event, so the
        // next column, 1801, is taken.
        if (x == pointer.x && pointer.y == 1000) {
            x = 1800 + sentinel++ % 100;
        }
        moveAndWait(x, 1000);
    }

    // Releases a key with shift held down while the release is handled, then lets go of shift.
    void shiftedKey(const std::string& key)
    {
        // The first settle has to come before shift is let go, because the application looks at
        // the keyboard's state while it handles the release. Sending both at once would make this
        // an unshifted key.
        send("keydown shift key " + key);
        settle();
        send("keyup shift");
        settle();
    }

    Config config;
    GraphicsContext graphics{config};
    Application app{config, graphics, nullptr};
    int sentinel = 0;
};

TEST_F(ApplicationGlTest, ConstructionTakesTheWindowSizeAndTheConfiguration)
{
    EXPECT_EQ(app.camera.width, 1920);
    EXPECT_EQ(app.camera.height, 1080);
    EXPECT_EQ(app.viewportWidth, 1920);
    EXPECT_EQ(app.viewportHeight, 1080);
    EXPECT_EQ(app.camera.eye, config.eye);
    EXPECT_EQ(app.sunPosition, config.sunPosition);
    // Later tests count from these two starting values: one plain U gives 118 and one plain L
    // gives 1.
    EXPECT_EQ(app.specularPower, 128);
    EXPECT_EQ(app.glowFilterSteps, 2);
    for (const FlagName& f : flags) {
        // The right-hand side is false for tweakbarVisible alone, so this expects the other
        // thirteen flags to start switched on.
        EXPECT_EQ(app.*(f.flag), f.flag != &Scene::tweakbarVisible) << f.name;
    }
    EXPECT_FALSE(app.running);
    EXPECT_FALSE(app.dragging);
    EXPECT_EQ(app.fps, 0);
}

TEST_F(ApplicationGlTest, EachLetterKeyTogglesExactlyItsFlagOnRelease)
{
    // The first round flips each flag away from its starting value and the second flips it back,
    // so both directions are tried for each key.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [key, flag] : toggleKeys) {
            // The expectation is taken afresh from the application before each key, so one key
            // that misbehaves does not make the following ones fail as well.
            State expected = stateOf(app);
            for (size_t i = 0; i < std::size(flags); ++i) {
                if (flags[i].flag == flag) {
                    expected.flags[i] = !expected.flags[i];
                }
            }
            send(std::string("key ") + key);
            settle();
            SCOPED_TRACE(key);
            expectSameState(stateOf(app), expected);
        }
    }
    // Two rounds bring every flag back; useCloudFlatNormal has no key.
    expectSameState(stateOf(app), State{{true, true, true, false, true, true, true, true, true, true, true, true,
                                         true, true},
                                        128, 2, false, false, config.eye, config.up});
}

TEST_F(ApplicationGlTest, HeldKeysActOnceWhenReleased)
{
    // The server repeats a held key after about 0.66 s: the repeated presses must change nothing.
    const std::pair<const char*, sf::Keyboard::Key> keys[] = {
        {"u", sf::Keyboard::U}, {"h", sf::Keyboard::H}, {"l", sf::Keyboard::L}};
    for (const auto& [key, code] : keys) {
        SCOPED_TRACE(key);
        const State before = stateOf(app);
        send(std::string("keydown ") + key);
        // Each event goes to the application as its own polling would hand it over; the presses
        // are counted on the way, so the hold is known to have repeated.
        int presses = 0;
        // 1200 ms is well past the repeat delay of about 0.66 s, which leaves time for the first
        // press and at least one repeated press.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
        while (std::chrono::steady_clock::now() < until) {
            sf::Event event;
            // The test polls the window itself instead of calling handleEvents, because it has to
            // see the events to count them; each one is then passed on, so the application misses
            // nothing.
            while (graphics.window->pollEvent(event)) {
                // The comparison adds 0 or 1. The type is tested first because sf::Event holds its
                // details in a union, and key is valid only for key events.
                presses += event.type == sf::Event::KeyPressed && event.key.code == code;
                app.handleEvent(event);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Without this check the test would also pass on a server that never repeats keys, and
        // would then prove nothing about repeats.
        EXPECT_GE(presses, 2) << "the server did not repeat the held key";
        expectSameState(stateOf(app), before);
        send(std::string("keyup ") + key);
        settle();
    }
    // One step each in spite of the repeated presses: 128 - 10 = 118, help switched from on to
    // off, and 2 - 1 = 1.
    EXPECT_EQ(app.specularPower, 118);
    EXPECT_FALSE(app.helpVisible);
    EXPECT_EQ(app.glowFilterSteps, 1);
}

TEST_F(ApplicationGlTest, GlowStepsAndSpecularPowerFollowShiftWithinTheirFloors)
{
    struct Case {
        const char* key;
        bool shift;
        int start;
        int expected;
    };
    // L moves the glow steps by one with a floor of 0, U moves the specular power by ten with a
    // floor of 1, and shift turns the direction upwards. From 5, a plain U would reach -5 and is
    // held at 1; from 1, a shifted U gives 11.
    const Case cases[] = {
        {"l", false, 2, 1}, {"l", false, 1, 0},   {"l", false, 0, 0},    {"l", true, 0, 1},
        {"l", true, 41, 42}, {"u", false, 128, 118}, {"u", false, 5, 1}, {"u", false, 1, 1},
        {"u", true, 1, 11},  {"u", true, 128, 138},
    };
    for (const Case& c : cases) {
        // A reference to the application's own field, so the start value is written and the result
        // read through the same name whichever key the case uses.
        int& value = std::string(c.key) == "l" ? app.glowFilterSteps : app.specularPower;
        value = c.start;
        if (c.shift) {
            shiftedKey(c.key);
        } else {
            send(std::string("key ") + c.key);
            settle();
        }
        EXPECT_EQ(value, c.expected) << c.key << (c.shift ? " with shift from " : " from ") << c.start;
    }
}

TEST_F(ApplicationGlTest, ShiftIsTheKeyboardStateWhenTheReleaseIsHandled)
{
    // Input sent before the events are handled, and input sent after.
    struct Case {
        const char* name;
        const char* before;
        const char* after;
        int expected;
    };
    // All three cases release the same key from a start of 2; only the state of shift at the
    // moment of polling differs. Held then, even if pressed after the release, it gives 3; already
    // let go, it gives 1.
    const Case cases[] = {
        {"right shift held", "keydown Shift_R key l", "keyup Shift_R", 3},
        {"shift let go before handling", "keydown shift key l keyup shift", "", 1},
        {"shift pressed after the release", "key l keydown shift", "keyup shift", 3},
    };
    for (const Case& c : cases) {
        app.glowFilterSteps = 2;
        send(c.before);
        // The release must be handled before the second batch is sent, or the second batch would
        // change the shift state that the case is about.
        settle();
        if (*c.after != '\0') {
            send(c.after);
            settle();
        }
        EXPECT_EQ(app.glowFilterSteps, c.expected) << c.name;
    }
}

TEST_F(ApplicationGlTest, StepSpecularPowerNeverGoesBelowOne)
{
    // The steps act on one running value that starts at 128: 128 + 10 = 138, 138 - 137 = 1, then 1
    // - 1 would be 0 and stays 1. The last step gives 1 + 4 = 5, which shows that the floor stores
    // no debt from the huge negative step.
    const int steps[][2] = {{10, 138}, {-137, 1}, {-1, 1}, {-1000000, 1}, {0, 1}, {4, 5}};
    for (const auto& step : steps) {
        app.stepSpecularPower(step[0]);
        EXPECT_EQ(app.specularPower, step[1]) << "step " << step[0];
    }
}

TEST_F(ApplicationGlTest, LeftDragOrbitsByThePreviousPositionMinusTheNewOne)
{
    // A second camera with the same configuration receives the expected orbit calls directly:
    // (-20, -10) and then (30, -50). Because the same calls run on the same start, the results can
    // be compared exactly.
    Camera expected(config, 1920, 1080);
    expected.orbit(100 - 120, 100 - 110);
    expected.orbit(120 - 90, 110 - 160);

    send("mousemove 100 100 mousedown 1");
    // Waiting for each position makes the application handle two separate moves. A single jump
    // from (100, 100) to (90, 160) would be one orbit call with a different result.
    moveAndWait(120, 110);
    EXPECT_TRUE(app.dragging);
    moveAndWait(90, 160);
    send("mouseup 1");
    // This moves the pointer far away after the button is up, so the camera checks below also show
    // that the drag has really ended.
    settle();

    EXPECT_FALSE(app.dragging);
    EXPECT_EQ(app.camera.eye, expected.eye);
    EXPECT_EQ(app.camera.up, expected.up);
    EXPECT_EQ(app.camera.view, expected.view);
}

TEST_F(ApplicationGlTest, ADragFromTheTopOrLeftEdgeIgnoresItsFirstMove)
{
    // The starts have a zero in x only, in y only and in both, because one zero coordinate is
    // enough to make the first move count as having no previous position.
    const int starts[][2] = {{0, 300}, {300, 0}, {0, 0}};
    for (const auto& start : starts) {
        SCOPED_TRACE(testing::Message() << "drag from " << start[0] << ", " << start[1]);
        Application fresh(config, graphics, nullptr);
        Camera expected(config, 1920, 1080);
        // Only the second move is expected to turn the camera, by (-20, 10). The jump from the
        // edge to (400, 400) must leave no trace.
        expected.orbit(400 - 420, 400 - 390);

        send("mousemove " + std::to_string(start[0]) + " " + std::to_string(start[1]) + " mousedown 1");
        // The first move starts from a zero coordinate and only records the position.
        send("mousemove 400 400");
        send("mousemove 420 390");
        send("mouseup 1");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Both conditions are needed. Before any event arrives dragging is already false, so the
        // position keeps the loop going; once the position is reached, dragging keeps it going
        // until the button's release has been handled.
        while (fresh.dragging || fresh.lastMouseX != 420) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            fresh.handleEvents();
        }
        EXPECT_EQ(fresh.camera.eye, expected.eye);
        EXPECT_EQ(fresh.camera.up, expected.up);
    }
}

TEST_F(ApplicationGlTest, RightAndMiddleButtonsNeitherStartNorEndADrag)
{
    // X numbers the middle button 2 and the right button 3.
    for (const char* button : {"2", "3"}) {
        SCOPED_TRACE(testing::Message() << "button " << button);
        const State before = stateOf(app);
        send(std::string("mousemove 500 500 mousedown ") + button);
        moveAndWait(560, 530);
        send(std::string("mouseup ") + button);
        settle();
        expectSameState(stateOf(app), before);
    }

    // A left drag goes on through a right click.
    Camera expected(config, 1920, 1080);
    expected.orbit(500 - 520, 500 - 510);
    // The right button is pressed and released in the middle of the left drag. Were its release
    // taken for the end of the drag, the move to (520, 510) would not turn the camera.
    send("mousemove 500 500 mousedown 1 click 3");
    moveAndWait(520, 510);
    EXPECT_TRUE(app.dragging);
    send("mouseup 1");
    settle();
    EXPECT_EQ(app.camera.eye, expected.eye);
}

TEST_F(ApplicationGlTest, OnlyTheVerticalWheelZoomsOneStepPerNotch)
{
    struct Case {
        const char* clicks;
        float factor;
    };
    // X reports wheel notches as buttons: 4 and 5 are the vertical wheel, 6 and 7 the horizontal
    // one. The last case sends several horizontal notches, which must not add up to a zoom.
    const Case cases[] = {
        {"click 4", 0.9f},
        {"click 5", 1.1f},
        {"click 6", 1.0f},
        {"click 7", 1.0f},
        {"click 6 click 7 click 6", 1.0f},
    };
    for (const Case& c : cases) {
        // Starting each case from the configured eye keeps the factors from multiplying up and
        // stays clear of both zoom limits.
        app.camera.eye = config.eye;
        send(c.clicks);
        settle();
        EXPECT_EQ(app.camera.eye, config.eye * c.factor) << c.clicks;
    }
}

TEST_F(ApplicationGlTest, SpeedKeysScaleTheRotationSpeedAndPlusWins)
{
    struct Case {
        const char* keys;
        float factor;
    };
    // With both directions held the result is 8.5 * 1.03 = 8.755, not the product of both factors,
    // and the order in which the keys went down does not matter.
    const Case cases[] = {
        {"", 1.0f},
        {"KP_Add", 1.03f},
        {"plus", 1.03f},
        {"equal", 1.03f},
        {"KP_Subtract", 0.97f},
        {"minus", 0.97f},
        {"KP_Add KP_Subtract", 1.03f},
        {"minus plus", 1.03f},
        {"h", 1.0f},
    };
    for (const Case& c : cases) {
        const std::string keys = c.keys;
        if (!keys.empty()) {
            send("keydown " + keys);
        }
        float speed = 8.5f;
        // Nothing is settled before this call: the keys are sampled as they are held at this
        // moment, without their events having been handled.
        app.sampleSpeedKeys(speed);
        if (!keys.empty()) {
            send("keyup " + keys);
        }
        // Handles the presses and releases of this case so that they do not wait in the queue for
        // the next one.
        settle();
        EXPECT_FLOAT_EQ(speed, 8.5f * c.factor) << "held: " << keys;
    }
}

TEST_F(ApplicationGlTest, SpeedKeysStopAtTheEndsOfTheSpeedRange)
{
    struct Case {
        const char* key;
        float speed;
    };
    // Each key pushes further past the end at which its speed already stands.
    const Case cases[] = {
        {"KP_Add", fastestRotationSpeed},
        {"KP_Subtract", slowestRotationSpeed},
    };
    for (const Case& c : cases) {
        send(std::string("keydown ") + c.key);
        float speed = c.speed;
        app.sampleSpeedKeys(speed);
        send(std::string("keyup ") + c.key);
        settle();
        // The comparison is exact, so a speed at the end of the range must stay there without even
        // a rounding error.
        EXPECT_EQ(speed, c.speed) << "held: " << c.key;
    }
}

TEST_F(ApplicationGlTest, EscapeAndClosingEndTheLoopAfterPresentingThatFrame)
{
    // With nothing to draw, a presented frame shows only the clear colour.
    app.skyboxVisible = false;
    app.earthVisible = false;
    app.glowVisible = false;
    app.helpVisible = false;
    const std::string ways[] = {"Escape", "close"};
    for (const std::string& way : ways) {
        SCOPED_TRACE(way);
        // A colour unlike black marks the frame that run presents. The green of 0.5 is 127.5 on
        // the scale to 255 and is expected as 128.
        glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
        if (way == "Escape") {
            send("key Escape");
        } else {
            requestClose(graphics.window->getSystemHandle());
        }
        // The request to end is sent before the loop starts and nothing else would end it, so run
        // has to pick it up by its own polling, present the frame and return.
        EXPECT_EQ(app.run(), 0);
        EXPECT_FALSE(app.running);
        const std::vector<double> expected{255.0, 128.0, 0.0};
        EXPECT_EQ(takeScreenshot().mean(959, 539, 2, 2), expected);

        // Puts a black picture on the screen, so the second way out cannot pass on the orange
        // frame left over from the first.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        graphics.window->display();
    }
}

TEST_F(ApplicationGlTest, KeysOutsideTheTableChangeNothing)
{
    const State before = stateOf(app);
    // None of these keys is in toggleKeys, and L, U, Escape and the speed keys are left out too
    // because they do have an effect.
    send("key b f j k m q r v x y z 0 1 5 9 space Return Tab BackSpace Delete Left Right Up Down F1 F5 F12 "
            "KP_Enter KP_5 comma period slash semicolon bracketleft Home End Insert Prior Next");
    shiftedKey("z");
    settle();
    expectSameState(stateOf(app), before);
}

TEST_F(ApplicationGlTest, AllKeysAtOnceActOncePerRelease)
{
    // The flag is false outside run, so it has to be set for the effect of Escape to show.
    app.running = true;
    const std::string keys = "a b c d e f g h i j k l m n o p q r s t u v w x y z Escape KP_Add KP_Subtract "
                             "0 1 2 3 4 5 6 7 8 9 space Return";
    send("keydown " + keys);
    send("keyup " + keys);
    settle();
    for (const FlagName& f : flags) {
        // Each flag with a key is flipped once: twelve go from on to off and the tweak bar from
        // off to on. useCloudFlatNormal has no key and stays on.
        EXPECT_EQ(app.*(f.flag), f.flag == &Scene::tweakbarVisible || f.flag == &Scene::useCloudFlatNormal) << f.name;
    }
    EXPECT_EQ(app.glowFilterSteps, 1);
    EXPECT_EQ(app.specularPower, 118);
    EXPECT_FALSE(app.running);
    expectInRange(app);
}

TEST_F(ApplicationGlTest, EventStormsInOneFrameKeepTheCameraInRange)
{
    // Thousands of moves in one left drag, all waiting before the application polls once.
    std::string moves = "mousemove 960 540 mousedown 1";
    for (int i = 0; i < 3000; ++i) {
        // The remainders give columns 1 to 1919 and rows 1 to 1079, for instance (38, 54) for i =
        // 1. A zero coordinate is avoided because such a position does not count as a previous one
        // and the next move would be ignored.
        moves += " mousemove " + std::to_string(1 + (i * 37) % 1919) + " " + std::to_string(1 + (i * 53) % 1079);
    }
    send(moves + " mouseup 1");
    settle();
    expectInRange(app);

    send("click --repeat 500 --delay 0 4");
    settle();
    expectInRange(app);
    EXPECT_NEAR(glm::length(app.camera.eye), 1.5f, 1e-5f);

    send("click --repeat 500 --delay 0 5");
    settle();
    expectInRange(app);
    // Starting from 1.5, 29 steps of 1.1 reach about 23.8 and the remaining clicks are refused,
    // since one more step would give about 26.2.
    EXPECT_NEAR(glm::length(app.camera.eye), 23.8f, 0.05f);

    std::string mixed = "mousedown 1";
    for (int i = 0; i < 500; ++i) {
        // Buttons 4 to 7 take turns, so vertical and horizontal notches arrive between the moves
        // of one drag, beginning from the far end of the zoom range.
        mixed += " mousemove " + std::to_string(2 + i % 300) + " " + std::to_string(600 - i % 200) + " click --delay 0 "
            + std::to_string(4 + i % 4);
    }
    send(mixed + " mouseup 1");
    settle();
    expectInRange(app);
}

TEST_F(ApplicationGlTest, AResizeChangesOnlyTheProjection)
{
    const Camera reference(config, 1920, 1080);
    const glm::mat4 view = app.camera.view;
    // The extremes give aspects from 1/1080 to 21845. The real size has to come last, because the
    // final check compares the projection with a camera built at 1920 by 1080.
    const unsigned int sizes[][2] = {{1, 1}, {1, 1080}, {65535, 3}, {1920, 1080}};
    for (const auto& size : sizes) {
        sf::Event event;
        event.type = sf::Event::Resized;
        event.size.width = size[0];
        event.size.height = size[1];
        // The event is made up and the window keeps its size, which is why the viewport is still
        // expected to be 1920 by 1080.
        app.handleEvent(event);
        EXPECT_EQ(app.camera.width, static_cast<int>(size[0]));
        EXPECT_EQ(app.camera.height, static_cast<int>(size[1]));
        // Both sizes are converted before the division; as integers, 1 / 1080 would be 0.
        EXPECT_EQ(app.camera.aspect, static_cast<float>(size[0]) / static_cast<float>(size[1]));
        EXPECT_EQ(app.viewportWidth, 1920);
        EXPECT_EQ(app.viewportHeight, 1080);
        EXPECT_EQ(app.camera.view, view);
        expectInRange(app);
        // The picture is not compared; drawing only has to get through with each of these
        // projections.
        app.render(graphics);
    }
    EXPECT_EQ(app.camera.projection, reference.projection);
}

} // namespace

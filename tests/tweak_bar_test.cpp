// The panel layer's bookkeeping without a display: definitions, registration and value texts.
#include "platform/tweak_bar.h"
#include "support/panel_entries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace tweak;

namespace {

// Tests the panel's definitions, entries, value texts and lifecycle with no OpenGL context. Most
// checks compare a return value of 1 or 0, the fields of the bar and the text written to standard
// error, which is captured around the calls expected to complain. The fixture gives its tests a
// started library with one empty bar and ends the library afterwards, because a second TwInit
// without a TwTerminate in between is refused. Tests of the plain functions and of the lifecycle
// itself do without the fixture.
class TweakBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(TwInit(TW_OPENGL_CORE, nullptr), 1);
        bar = TwNewBar("settings");
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override { TwTerminate(); }

    TwBar* bar = nullptr;
};

// One definition string together with the complete state expected of the bar afterwards, so that a
// change to an attribute the string does not mention is noticed too.
struct DefinitionCase {
    const char* name;
    const char* definition;
    int result;
    const char* title;
    int width;
    int height;
    int valuesWidth;
    const char* error; // part of the message on standard error, or empty for none
};

// A fault does not undo the rest: in the case with alpha=10 the label before it and the size after
// it both take effect, yet the result is 0. A bad value leaves its own attribute as it was, so
// size='300' keeps 200 by 320. An empty definition counts as success.
const DefinitionCase definitionCases[] = {
    {"quoted label with leading blank", " settings label='Engine state'", 1, "Engine state", 200, 320, 100, ""},
    {"values width", " settings valueswidth=180", 1, "settings", 200, 320, 180, ""},
    {"quoted size", " settings size='300 500'", 1, "settings", 300, 500, 100, ""},
    {"double quotes and several attributes", "settings label=\"Two words\" valueswidth=90", 1, "Two words", 200, 320, 90, ""},
    {"empty definition", "", 1, "settings", 200, 320, 100, ""},
    {"unknown attribute", " settings colour=red", 0, "settings", 200, 320, 100, "unknown attribute colour"},
    {"unknown attribute among known ones", " settings label='A' alpha=10 size='250 100'", 0, "A", 250, 100, 100,
     "unknown attribute alpha"},
    {"unknown bar", " other label='X'", 0, "settings", 200, 320, 100, "unknown bar other"},
    {"size with one number", " settings size='300'", 0, "settings", 200, 320, 100, "bad value '300' of size"},
    {"negative values width", " settings valueswidth=-5", 0, "settings", 200, 320, 100, "bad value"},
    {"unclosed quote", " settings label='Engine", 0, "settings", 200, 320, 100, "unclosed quote"},
    {"attribute without value", " settings valueswidth", 0, "settings", 200, 320, 100, "without a value"},
};

TEST_F(TweakBarTest, DefinitionsAreAppliedAndFaultsReportedOnStandardError)
{
    for (const DefinitionCase& c : definitionCases) {
        SCOPED_TRACE(c.name);
        *bar = TwBar{"settings", "settings", 200, 320, 100, {}};
        // The bar was just overwritten in place, so the library's pointer to it stays valid and no
        // case inherits values from the one before.
        testing::internal::CaptureStderr();
        EXPECT_EQ(TwDefine(c.definition), c.result);
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(bar->title, c.title);
        EXPECT_EQ(bar->width, c.width);
        EXPECT_EQ(bar->height, c.height);
        EXPECT_EQ(bar->valuesWidth, c.valuesWidth);
        // An empty expectation demands silence; find("") would match any text and so prove
        // nothing.
        if (*c.error == '\0') {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST_F(TweakBarTest, EntriesKeepRegistrationOrderGroupAndPrecision)
{
    float speed = 8.5f;
    float angle = 0.0f;
    float vector[3] = {0.0f, 0.0f, 1.0f};
    bool flag = true;
    int number = 2;

    EXPECT_EQ(TwAddVarRO(bar, "Rot Speed", TW_TYPE_FLOAT, &speed, "group=Earth"), 1);
    EXPECT_EQ(TwAddVarRO(bar, "Angle", TW_TYPE_FLOAT, &angle, "group=Earth precision=1"), 1);
    EXPECT_EQ(TwAddVarRO(bar, "Eye", TW_TYPE_DIR3F, vector, "group=Camera"), 1);
    EXPECT_EQ(TwAddVarRO(bar, "Skybox visible", TW_TYPE_BOOL8, &flag, "group='Visibility flags'"), 1);
    EXPECT_EQ(TwAddVarRO(bar, "Spec Pow", TW_TYPE_INT32, &number, ""), 1);
    EXPECT_EQ(TwAddVarRO(bar, "Fps", TW_TYPE_INT32, &number, "group='Performance'"), 1);

    // Faulty registrations are reported; an unknown attribute still leaves the entry in place.
    testing::internal::CaptureStderr();
    // The three faults end differently. Without a bar there is nowhere to put the entry, and a
    // repeated name is turned away, but the unknown attribute step returns 0 after the entry has
    // been added with its group.
    EXPECT_EQ(TwAddVarRO(nullptr, "Lost", TW_TYPE_INT32, &number, ""), 0);
    EXPECT_EQ(TwAddVarRO(bar, "Fps", TW_TYPE_INT32, &number, ""), 0);
    EXPECT_EQ(TwAddVarRO(bar, "Odd", TW_TYPE_INT32, &number, "group=Scene step=2"), 0);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("on no bar"), std::string::npos) << error;
    EXPECT_NE(error.find("entry Fps exists already"), std::string::npos) << error;
    EXPECT_NE(error.find("unknown attribute step of Odd"), std::string::npos) << error;

    // Expects the order of registration, not of groups. Lost and the second Fps are absent, and
    // the first Fps keeps the group Performance although the refused call named none. The number
    // -1 stands for an entry registered without a precision.
    expectEntries(*bar, {
        {"Rot Speed", TW_TYPE_FLOAT, &speed, "Earth", -1},
        {"Angle", TW_TYPE_FLOAT, &angle, "Earth", 1},
        {"Eye", TW_TYPE_DIR3F, vector, "Camera", -1},
        {"Skybox visible", TW_TYPE_BOOL8, &flag, "Visibility flags", -1},
        {"Spec Pow", TW_TYPE_INT32, &number, "", -1},
        {"Fps", TW_TYPE_INT32, &number, "Performance", -1},
        {"Odd", TW_TYPE_INT32, &number, "Scene", -1},
    });
}

TEST_F(TweakBarTest, ValueTextsFollowTypeAndPrecision)
{
    bool on = true;
    bool off = false;
    float speed = 8.5f;
    float angle = 123.456f;
    // Chosen above 32767 so that the two integer types disagree: read as a signed 16-bit number it
    // becomes 40128 - 65536 = -25408.
    std::int32_t power = 40128;
    float direction[3] = {1.0f, -0.5f, 0.3f};

    struct Case {
        const char* name;
        TwEntry entry;
        const char* text;
    };
    // Without a precision, a float takes its shortest form while a direction uses two decimals.
    // With precision 1, 123.456 is rounded to 123.5, not cut to 123.4.
    const Case cases[] = {
        {"bool on", {"b", TW_TYPE_BOOL8, &on, "", -1}, "ON"},
        {"bool off", {"b", TW_TYPE_BOOL8, &off, "", -1}, "OFF"},
        {"float, shortest form", {"f", TW_TYPE_FLOAT, &speed, "", -1}, "8.5"},
        {"float, one decimal", {"f", TW_TYPE_FLOAT, &angle, "", 1}, "123.5"},
        {"32-bit integer past 32767", {"i", TW_TYPE_INT32, &power, "", -1}, "40128"},
        // The 16-bit type reads only the low half of a 32-bit field.
        {"16-bit integer over a 32-bit field", {"i", TW_TYPE_INT16, &power, "", -1}, "-25408"},
        {"direction, three components", {"d", TW_TYPE_DIR3F, direction, "", -1}, "1.00 -0.50 0.30"},
        {"direction with precision", {"d", TW_TYPE_DIR3F, direction, "", 1}, "1.0 -0.5 0.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // TwValueText works from the entry alone, so these entries are never registered on a bar.
        EXPECT_EQ(TwValueText(c.entry), c.text);
    }
}

TEST(TweakBarDirection, ArrowPointsTheWayTheVectorDoesSeenFromTheViewer)
{
    struct Case {
        const char* name;
        float direction[3];
        float x;
        float y;
    };
    // The arrow is the vector scaled to length 1, with z dropped and y negated because screen
    // coordinates grow downwards. For (1, -1, -2) the length is the square root of 6, about 2.449,
    // so x is 1 / 2.449 = 0.408 and y is the same after the change of sign. The zero vector has no
    // direction and must give (0, 0) rather than a division by zero.
    const Case cases[] = {
        {"right", {2.0f, 0.0f, 0.0f}, 1.0f, 0.0f},
        {"up is towards the top of the screen", {0.0f, 3.0f, 0.0f}, 0.0f, -1.0f},
        {"at the viewer", {0.0f, 0.0f, 5.0f}, 0.0f, 0.0f},
        {"diagonal and away", {1.0f, -1.0f, -2.0f}, 0.40824829f, 0.40824829f},
        {"zero vector", {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Outside the -1 to 1 range of a result, so an output that is never written fails the
        // check.
        float x = -9.0f;
        float y = -9.0f;
        TwDirectionArrow(c.direction, x, y);
        EXPECT_NEAR(x, c.x, 1e-6f);
        EXPECT_NEAR(y, c.y, 1e-6f);
    }
}

// Runs without the fixture, whose SetUp would already have called TwInit. The sequence matters,
// since each answer depends on the calls before it, and it ends with the library stopped, as the
// next test needs.
TEST(TweakBarLifecycle, NothingWorksBeforeInitOrAfterTerminate)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(TwNewBar("settings"), nullptr);
    EXPECT_EQ(TwDraw(), 0);
    EXPECT_EQ(TwInit(TW_OPENGL_CORE, nullptr), 1);
    // Refused because the library is already running; the first start stays in force.
    EXPECT_EQ(TwInit(TW_OPENGL_CORE, nullptr), 0);
    TwBar* bar = TwNewBar("settings");
    EXPECT_NE(bar, nullptr);
    // Names are unique among bars, and a duplicate gives null instead of the existing bar.
    EXPECT_EQ(TwNewBar("settings"), nullptr);
    EXPECT_EQ(TwDeleteBar(bar), 1);
    // The pointer is stale by now, so the library has to recognise that it no longer names one of
    // its bars.
    EXPECT_EQ(TwDeleteBar(bar), 0);
    EXPECT_EQ(TwDeleteBar(nullptr), 0);
    EXPECT_EQ(TwTerminate(), 1);
    EXPECT_EQ(TwDefine(" settings size='300 500'"), 0);
    EXPECT_EQ(TwTerminate(), 0);
    const std::string error = testing::internal::GetCapturedStderr();
    // Looks for three of the reports anywhere in the collected text, so their order and any
    // further messages do not matter.
    EXPECT_NE(error.find("TwNewBar before TwInit"), std::string::npos) << error;
    EXPECT_NE(error.find("already initialised"), std::string::npos) << error;
    EXPECT_NE(error.find("bar settings exists already"), std::string::npos) << error;
}

} // namespace

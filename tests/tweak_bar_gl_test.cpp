// The panel drawn in a real OpenGL context: where its pixels land and what state it leaves behind.
#include "platform/tweak_bar.h"
#include "support/gl_test_context.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tweak;

namespace {

// Draws the panel into a 400 x 600 OpenGL window and checks the outcome in two ways. Reading the
// frame back gives the rectangle of pixels that differ from the clear colour, which shows where
// the panel landed or that nothing was drawn; querying the context shows whether TwDraw put back
// the state it found. PanelFixture starts the library and fills a bar, and the test class ends the
// library again, so a test only has to create the fixture before drawing.
const int windowWidth = 400;
const int windowHeight = 600;

// The definitions and entries the program gives its panel.
struct PanelFixture {
    // Member initialisers run before this body although they are written below it, so the
    // variables already hold their values when their addresses are registered, and bar is not
    // reset to null afterwards.
    PanelFixture()
    {
        TwInit(TW_OPENGL_CORE, nullptr);
        TwWindowSize(windowWidth, windowHeight);
        bar = TwNewBar("settings");
        TwDefine(" settings label='Engine state'");
        TwDefine(" settings valueswidth=180");
        // Fits inside the window with the panel's corner at (60, 60): 60 + 300 is below 400 and 60
        // + 500 is below 600, so no edge is cut off when the box is measured.
        TwDefine(" settings size='300 500'");
        TwAddVarRO(bar, "Rot Speed", TW_TYPE_FLOAT, &speed, "group=Earth");
        TwAddVarRO(bar, "Angle", TW_TYPE_FLOAT, &angle, "group=Earth precision=1");
        TwAddVarRO(bar, "Sun pos", TW_TYPE_DIR3F, sun, "group=Scene");
        TwAddVarRO(bar, "Tweakbar visible", TW_TYPE_BOOL8, &visible, "group='Visibility flags'");
        TwAddVarRO(bar, "Spec Pow", TW_TYPE_INT32, &power, "");
        TwAddVarRO(bar, "Fps", TW_TYPE_INT32, &fps, "group='Performance'");
    }

    // Registered by address, so the fixture has to stay alive for as long as its bar is drawn.
    float speed = 8.5f;
    float angle = 12.25f;
    float sun[3] = {10.0f, 12.0f, -20.0f};
    bool visible = true;
    int power = 128;
    int fps = 0;
    TwBar* bar = nullptr;
};

void clearTo(float red, float green, float blue)
{
    glClearColor(red, green, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The smallest rectangle, in window pixels from the top left, holding every pixel that differs
// from the colour at (0, 0).
struct Box {
    // Starts inside out, so the first differing pixel sets all four sides. If none differs, right
    // stays -1, which the tests use as the sign of an untouched frame.
    int left = windowWidth;
    int top = windowHeight;
    int right = -1;
    int bottom = -1;
};

// The reference colour is the first pixel read, which OpenGL places in the bottom left corner of
// the window. Whatever is to be measured must leave that corner free.
Box changedRegion()
{
    const auto pixels = readPixels(0, 0, windowWidth, windowHeight);
    Box box;
    for (int row = 0; row < windowHeight; ++row) {
        for (int x = 0; x < windowWidth; ++x) {
            const auto* pixel = &pixels[(static_cast<size_t>(row) * windowWidth + x) * 4];
            // Compares red, green and blue; alpha is left out.
            if (!std::equal(pixel, pixel + 3, pixels.data())) {
                // OpenGL's rows run upwards: row 0 becomes y = 599 and row 599 becomes y = 0.
                const int y = windowHeight - 1 - row;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

GLuint compile(GLenum stage, const char* source)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The tests never draw with this program. It serves as a real, linked program whose name can be
// recognised after TwDraw.
GLuint smallProgram()
{
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, "#version 330\nvoid main() { gl_Position = vec4(0.0); }\n"));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, "#version 330\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n"));
    glLinkProgram(program);
    return program;
}

GLint integer(GLenum name)
{
    // A query that fails leaves -1, which cannot be mistaken for GL_FALSE or for object 0.
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

class TweakBarGlTest : public ::testing::Test {
protected:
    // gtest runs TearDown before it destroys the fixture's members, so the library ends while the
    // context still exists. Ending it a second time is harmless and returns 0.
    void TearDown() override { TwTerminate(); }

    GlTestContext context{windowWidth, windowHeight};
};

TEST_F(TweakBarGlTest, DrawsTheBarAtItsSizeOverTheFrame)
{
    PanelFixture panel;
    for (int frame = 0; frame < 2; ++frame) {
        // Clearing before each draw means that the measured box belongs to the second frame alone.
        clearTo(1.0f, 0.0f, 1.0f);
        EXPECT_EQ(TwDraw(), 1);
    }
    const Box box = changedRegion();
    // Dear ImGui places a new window 60 pixels from the top left corner.
    EXPECT_EQ(box.left, 60);
    EXPECT_EQ(box.top, 60);
    // right and bottom are the last changed pixels themselves, hence the + 1: columns 60 to 359
    // make 300.
    EXPECT_EQ(box.right - box.left + 1, 300);
    EXPECT_EQ(box.bottom - box.top + 1, 500);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TweakBarGlTest, LeavesTheStateTheNextFrameReliesOn)
{
    PanelFixture panel;
    const GLuint program = smallProgram();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);

    // The state after the help picture, plus what the frame never sets and relies on.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(program);
    // The bindings and the viewport are deliberately not the defaults. If TwDraw reset them to
    // initial values instead of restoring them, the comparison would fail.
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBindVertexArray(0);
    // Smaller than the 400 x 600 given to TwWindowSize, so a viewport left over from drawing the
    // panel would show.
    glViewport(0, 0, 200, 300);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthFunc(GL_LESS);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glStencilMask(0xFF);
    glDepthMask(GL_TRUE);

    // The second draw starts from the state the first one left, so both the first frame and a
    // later one are covered before the checks.
    EXPECT_EQ(TwDraw(), 1);
    EXPECT_EQ(TwDraw(), 1);

    struct Expected {
        const char* name;
        GLenum query;
        GLint value;
    };
    // glGetIntegerv also answers for switches, as 0 or 1, so one table and one helper serve for
    // bindings, modes and flags.
    const Expected expected[] = {
        {"framebuffer", GL_FRAMEBUFFER_BINDING, 0},
        {"program", GL_CURRENT_PROGRAM, static_cast<GLint>(program)},
        {"active texture unit", GL_ACTIVE_TEXTURE, GL_TEXTURE5},
        {"texture of unit 5", GL_TEXTURE_BINDING_2D, static_cast<GLint>(texture)},
        {"array buffer", GL_ARRAY_BUFFER_BINDING, static_cast<GLint>(buffer)},
        {"vertex array", GL_VERTEX_ARRAY_BINDING, 0},
        {"cull face", GL_CULL_FACE, GL_FALSE},
        {"depth test", GL_DEPTH_TEST, GL_FALSE},
        {"stencil test", GL_STENCIL_TEST, GL_FALSE},
        {"blend", GL_BLEND, GL_FALSE},
        {"scissor test", GL_SCISSOR_TEST, GL_FALSE},
        {"depth function", GL_DEPTH_FUNC, GL_LESS},
        {"culled face", GL_CULL_FACE_MODE, GL_BACK},
        {"front face", GL_FRONT_FACE, GL_CCW},
        {"stencil write mask", GL_STENCIL_WRITEMASK, 0xFF},
        {"depth writes", GL_DEPTH_WRITEMASK, GL_TRUE},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(integer(e.query), e.value);
    }
    // The viewport query writes four values, so it cannot go through integer().
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 200);
    EXPECT_EQ(viewport[3], 300);
    // Leaves room for a front and a back mode. Nothing above sets the polygon mode, so the value
    // expected is OpenGL's initial one.
    GLint polygonMode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(polygonMode[0], GL_FILL);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TweakBarGlTest, DrawsNothingBeforeInitWithoutABarAndAfterTerminate)
{
    const auto drawsNothing = [](const char* when) {
        SCOPED_TRACE(when);
        clearTo(0.0f, 0.5f, 0.0f);
        TwDraw();
        // Still -1 only if no pixel differs from the clear colour.
        EXPECT_EQ(changedRegion().right, -1);
    };
    drawsNothing("before TwInit");

    PanelFixture panel;
    clearTo(0.0f, 0.5f, 0.0f);
    EXPECT_EQ(TwDraw(), 1);
    // Shows that this panel does draw between the empty cases, so their empty frames come from the
    // missing bar or library.
    EXPECT_EQ(changedRegion().left, 60);
    EXPECT_EQ(TwDeleteBar(panel.bar), 1);
    drawsNothing("after TwDeleteBar");
    EXPECT_EQ(TwTerminate(), 1);
    drawsNothing("after TwTerminate");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // The library starts again after it has ended.
    PanelFixture again;
    clearTo(0.0f, 0.5f, 0.0f);
    EXPECT_EQ(TwDraw(), 1);
    // The restarted library places its window at the default position again.
    EXPECT_EQ(changedRegion().left, 60);
}

} // namespace

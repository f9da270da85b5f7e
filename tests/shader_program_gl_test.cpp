// Building programs from GLSL files in a real OpenGL context.
#include "config/config.h"
#include "gpu/program_set.h"
#include "gpu/shader_program.h"
#include "graphics/graphics_context.h"
#include "support/gl_test_context.h"
#include "support/shader_copies.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// The tests write small GLSL sources into a temporary directory, or take the shaders the
// configuration names, and have them compiled and linked by a real driver. What comes back is
// checked through OpenGL itself: link status, uniform locations, attached shaders and info logs.
// Build failures arrive as thrown std::string messages, which the failure tests compare with the
// expected text. The fixture's context has to exist before any build or query, and each test gets
// a fixture of its own.
const char* const vertexSource = "#version 330 core\n"
                                 "layout(location = 0) in vec2 position;\n"
                                 "out vec2 texCoord;\n"
                                 "void main() { texCoord = position; gl_Position = vec4(position, 0.0, 1.0); }\n";
// The input texCoord pairs with the vertex stage's output of the same name. The sampler feeds the
// output colour, which keeps it an active uniform; a linker may drop one that has no effect, and
// its location would then be -1.
const char* const fragmentSource = "#version 330 core\n"
                                   "in vec2 texCoord;\n"
                                   "uniform sampler2D sampler;\n"
                                   "out vec4 colour;\n"
                                   "void main() { colour = texture(sampler, texCoord); }\n";
const char* const brokenSource = "#version 330 core\nvoid main() { this is not glsl; }\n";

// Turns the thrown message into a return value. A build that succeeds gives "no failure", so a
// comparison with the expected message fails with readable text. Exceptions of other types pass
// through to the test framework.
std::string failureOf(const std::string& vertexPath, const std::string& fragmentPath)
{
    try {
        buildProgram(vertexPath.c_str(), fragmentPath.c_str());
    } catch (const std::string& message) {
        return message;
    }
    return "no failure";
}

class ShaderProgramGl : public testing::Test {
protected:
    GlTestContext context;
    TempDir dir;
};

} // namespace

TEST_F(ShaderProgramGl, ValidPairLinksAndHasItsUniforms)
{
    // The strings returned by dir.write last until the whole statement ends, so both c_str()
    // pointers stay valid during the build, and both files are written before it starts.
    const GLuint program =
        buildProgram(dir.write("v.txt", vertexSource).c_str(), dir.write("f.txt", fragmentSource).c_str());
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    EXPECT_GE(glGetUniformLocation(program, "sampler"), 0);
    // Starts at -1 because 0 is the expected answer: a query that wrote nothing would otherwise
    // pass.
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0) << "building does not make the program current";
}

TEST_F(ShaderProgramGl, MissingFragmentFileIsReportedBeforeTheBrokenVertexStage)
{
    // Only the path is made; nothing is written there. With the vertex source broken as well, the
    // message shows which of the two faults is met first.
    const std::string fragment = (dir.path / "missing.txt").string();
    EXPECT_EQ(failureOf(dir.write("v.txt", brokenSource), fragment), "Can not open file: " + fragment);
}

TEST_F(ShaderProgramGl, FailuresNameTheStageTheFilesAndEndInTheDriverLog)
{
    struct Case {
        const char* name;
        const char* vertex;
        const char* fragment;
        std::string heading;
    };
    // Every case rewrites the same two files, so the paths, and the headings built from them, can
    // be fixed before anything is written.
    const std::string vertexPath = (dir.path / "v.txt").string();
    const std::string fragmentPath = (dir.path / "f.txt").string();
    // A stage without main compiles on its own and fails only when the program is linked.
    const char* const noMain = "#version 330 core\nout vec4 colour;\nvoid helper() { colour = vec4(1.0); }\n";
    const Case cases[] = {
        {"vertex", brokenSource, fragmentSource, "Vertex shader compilation failed!\nFile: " + vertexPath + "\n"},
        {"empty vertex", "", fragmentSource, "Vertex shader compilation failed!\nFile: " + vertexPath + "\n"},
        {"fragment", vertexSource, brokenSource, "Fragment shader compilation failed!\nFile: " + fragmentPath + "\n"},
        {"link", vertexSource, noMain,
            "Shader program linking failed!\nVertexfile: " + vertexPath + "\nFragmentfile: " + fragmentPath + "\n"},
    };
    for (const Case& c : cases) {
        dir.write("v.txt", c.vertex);
        dir.write("f.txt", c.fragment);
        const std::string message = failureOf(vertexPath, fragmentPath);
        // Only the start is compared, since the log's wording belongs to the driver. If the
        // message is shorter than the heading, substr returns all of it and the assertion prints
        // it.
        ASSERT_EQ(message.substr(0, c.heading.size()), c.heading) << c.name;
        EXPECT_GT(message.size(), c.heading.size()) << c.name << ": the driver's log is missing";
    }
}

TEST_F(ShaderProgramGl, TheRuntimeShadersOfferEveryUniformAndEachProgramOwnsItsVertexStage)
{
    const Config config;
    const ProgramSet programs = buildPrograms(config);

    // The loop steps through the uniform fields in declaration order, as a run of GLint from
    // earthMvpMatrix to passthroughSampler. A new uniform is covered only if it is declared
    // between these two, and a field of another type there would be misread as a location.
    const GLint* first = &programs.earthMvpMatrix;
    const GLint* last = &programs.passthroughSampler;
    for (const GLint* location = first; location <= last; ++location) {
        // The number in the message counts from 7: earthMvpMatrix is 7, the field after it 8.
        EXPECT_NE(*location, -1) << "uniform field " << (location - first + 7) << " is not active";
    }

    // Zeroed, so programs that report no shaders compare equal below and fail.
    GLuint attached[3][2] = {};
    const GLuint postPrograms[] = {programs.blurHProgram, programs.blurVProgram, programs.passthroughProgram};
    for (int i = 0; i < 3; ++i) {
        GLsizei count = 0;
        glGetAttachedShaders(postPrograms[i], 2, &count, attached[i]);
        EXPECT_EQ(count, 2);
    }
    // Shader names are unique within a context, so equal entries would mean one shader object
    // attached to both programs.
    EXPECT_NE(attached[0][0], attached[1][0]);
    EXPECT_NE(attached[1][0], attached[2][0]);
}

TEST_F(ShaderProgramGl, AnUndeclaredUniformHasLocationMinusOne)
{
    // A planet program that leaves out every uniform but its matrix still builds.
    const char* const bare = "#version 330 core\n"
                             "layout(location = 0) in vec3 position;\n"
                             "uniform mat4 mvpMatrix;\n"
                             "void main() { gl_Position = mvpMatrix * vec4(position, 1.0); }\n";
    const char* const plain = "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(1.0); }\n";
    ProgramSet programs;
    programs.earthProgram = buildProgram(dir.write("v.txt", bare).c_str(), dir.write("f.txt", plain).c_str());
    programs.lookUpUniforms();
    // The other five programs do not exist here; their lookups only raised errors.
    while (glGetError() != GL_NO_ERROR) {
    }
    EXPECT_GE(programs.earthMvpMatrix, 0);
    EXPECT_EQ(programs.earthUseCloudFlatNormal, -1);
    // glUniform1i acts on the current program and raises an error when there is none, even for
    // location -1.
    glUseProgram(programs.earthProgram);
    glUniform1i(programs.earthUseCloudFlatNormal, 1);
    // OpenGL silently ignores a write to location -1. The error queue was emptied above, so an
    // error found here comes from the two calls just made.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A driver's warning is a fault that another driver may reject: the runtime's shaders compile
// and link with nothing in their logs.
TEST_F(ShaderProgramGl, TheRuntimeShadersCompileAndLinkWithoutAWordFromTheDriver)
{
    // Mesa hands back a compile it has cached without its log: the copies end in a comment that
    // no earlier run's had.
    const std::string run =
        "\n// run " + std::to_string(std::chrono::system_clock::now().time_since_epoch().count()) + "\n";
    // The comment goes at the end because #version has to come first in a shader. Its leading
    // newline keeps it off the last line of a source that ends without one.
    const ShaderCopies copies(Config(), [&](const std::string& source) { return source + run; });
    const ProgramSet programs = buildPrograms(copies.config);
    const struct {
        const char* name;
        GLuint program;
    } built[] = {{"earth", programs.earthProgram}, {"sky", programs.skyProgram}, {"shape", programs.shapeProgram},
        {"blurH", programs.blurHProgram}, {"blurV", programs.blurVProgram},
        {"passthrough", programs.passthroughProgram}};
    for (const auto& program : built) {
        EXPECT_EQ(programLog(program.program), "") << program.name;
        GLuint stages[2] = {};
        GLsizei count = 0;
        glGetAttachedShaders(program.program, 2, &count, stages);
        // Stops here on a wrong count, because the loop below queries both entries and an unfilled
        // one is 0, which names no shader.
        ASSERT_EQ(count, 2) << program.name;
        for (GLuint stage : stages) {
            GLint type = 0;
            glGetShaderiv(stage, GL_SHADER_TYPE, &type);
            EXPECT_EQ(shaderLog(stage), "") << program.name << (type == GL_VERTEX_SHADER ? " vertex" : " fragment");
        }
    }
}

// 2D textures and cube maps from picture files, sampled in a real OpenGL context.
#include "gpu/driver_defects.h"
#include "gpu/texture.h"
#include "support/fixtures.h"
#include "support/gl_test_context.h"
#include "support/special_files.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>

#include <filesystem>
#include <fstream>
#include <vector>


namespace {

// Every two-colour picture below has red as its upper half and blue as its lower, so a colour read
// back tells which way up the picture was stored. The three-argument constructor sets alpha to
// 255, and expectNear compares that too.
const sf::Color red(255, 0, 0);
const sf::Color blue(0, 0, 255);

// A progressive JPEG as libjpeg writes one, 8 x 16 grey texels, white above black, with a restart
// marker after every block: six scans, most after a Huffman table of their own.
const std::string progressiveJpeg(
    "\xff\xd8\xff\xdb\x00\x43\x00\x10\x0b\x0c\x0e\x0c\x0a\x10\x0e\x0d\x0e\x12\x11\x10"
    "\x13\x18\x28\x1a\x18\x16\x16\x18\x31\x23\x25\x1d\x28\x3a\x33\x3d\x3c\x39\x33\x38"
    "\x37\x40\x48\x5c\x4e\x40\x44\x57\x45\x37\x38\x50\x6d\x51\x57\x5f\x62\x67\x68\x67"
    "\x3e\x4d\x71\x79\x70\x64\x78\x5c\x65\x67\x63\xff\xc2\x00\x0b\x08\x00\x10\x00\x08"
    "\x01\x01\x11\x00\xff\xc4\x00\x14\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x06\xff\xdd\x00\x04\x00\x01\xff\xda\x00\x08\x01\x01\x00\x00"
    "\x00\x01\x41\xff\xd0\x3f\xff\xc4\x00\x14\x10\x01\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\xff\xda\x00\x08\x01\x01\x00\x01\x05\x02\x7f\xff"
    "\xd0\x7f\xff\xc4\x00\x14\x10\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\xff\xda\x00\x08\x01\x01\x00\x06\x3f\x02\x7f\xff\xd0\x7f\xff\xc4"
    "\x00\x14\x10\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\xff\xda\x00\x08\x01\x01\x00\x01\x3f\x21\x7f\xff\xd0\x7f\xff\xda\x00\x08\x01\x01"
    "\x00\x00\x00\x10\x7f\xff\xd0\x7f\xff\xc4\x00\x14\x10\x01\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\xda\x00\x08\x01\x01\x00\x01\x3f\x10"
    "\x7f\xff\xd0\x7f\xff\xd9",
    286);

// One triangle over the whole viewport; every fragment samples level 0 at the same coordinate.
const char* const sampleVertex = "#version 330 core\n"
                                 "void main() {\n"
                                 "    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);\n"
                                 "    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);\n"
                                 "}\n";
// Both fragment programs name their uniforms `sampler` and `coord`, so sample() can drive either
// one. This one ignores coord.z.
const char* const sample2DFragment = "#version 330 core\n"
                                     "uniform sampler2D sampler;\n"
                                     "uniform vec3 coord;\n"
                                     "out vec4 colour;\n"
                                     "void main() { colour = textureLod(sampler, coord.xy, 0.0); }\n";
// All three components form a direction from the cube's centre. It needs no normalising, because
// the lookup divides by the largest component.
const char* const sampleCubeFragment = "#version 330 core\n"
                                       "uniform samplerCube sampler;\n"
                                       "uniform vec3 coord;\n"
                                       "out vec4 colour;\n"
                                       "void main() { colour = textureLod(sampler, coord, 0.0); }\n";

// Needs a current OpenGL context. Compile status is not asked for: a shader that failed to compile
// makes the link fail, so the one check below covers both stages. It is an EXPECT because gtest's
// ASSERT macros return without a value and cannot stand in a function that returns one.
GLuint compileProgram(const char* fragmentSource)
{
    const char* sources[2] = {sampleVertex, fragmentSource};
    const GLenum stages[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
    const GLuint program = glCreateProgram();
    for (int i = 0; i < 2; ++i) {
        const GLuint shader = glCreateShader(stages[i]);
        glShaderSource(shader, 1, &sources[i], nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    return program;
}

// Binary mode keeps the bytes as they are on disk, and the stream buffer iterator skips no white
// space, so the offsets used to cut and corrupt pictures hold. A file that cannot be opened gives
// an empty string.
std::string fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Fixture that draws one constant colour from a texture and reads it back. gtest builds a new
// object for each test, so the programs and the vertex array are made anew each time.
class TextureGl : public testing::Test {
protected:
    TextureGl()
        : sample2D(compileProgram(sample2DFragment))
        , sampleCube(compileProgram(sampleCubeFragment))
    {
        // The vertex shader works from gl_VertexID alone, so the array stays without attributes,
        // but a core profile refuses to draw with none bound.
        glGenVertexArrays(1, &vertexArray);
    }

    // The colour at one coordinate of level 0 of the texture bound on unit 0.
    sf::Color sample(GLuint program, GLenum target, GLuint texture, float s, float t, float r = 0.0f)
    {
        // glUniform calls act on the program in use, so this has to come before them.
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "sampler"), 0);
        glUniform3f(glGetUniformLocation(program, "coord"), s, t, r);
        glActiveTexture(GL_TEXTURE0);
        // The binding stays after the call, with unit 0 active. Tests that query a texture after
        // sampling another must bind theirs again.
        glBindTexture(target, texture);
        glBindVertexArray(vertexArray);
        // Vertices 0, 1 and 2 get the corners (0, 0), (2, 0) and (0, 2), which become (-1, -1),
        // (3, -1) and (-1, 3): a triangle that holds the whole viewport square.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        // Every fragment has the same colour, so one pixel is enough.
        const std::vector<std::uint8_t> pixel = readPixels(0, 0, 1, 1);
        return sf::Color(pixel[0], pixel[1], pixel[2], pixel[3]);
    }

    // Must stay ahead of the programs: members are initialised in the order of their declaration,
    // and compileProgram already calls OpenGL in the initialiser list.
    GlTestContext context;
    TempDir dir;
    GLuint sample2D;
    GLuint sampleCube;
    GLuint vertexArray = 0;
};

// Within a few steps per channel: JPEG is lossy.
void expectNear(sf::Color actual, sf::Color expected, int tolerance, const std::string& what)
{
    // The channels are compared as doubles, so a difference below zero does not wrap round as it
    // would in unsigned bytes. A tolerance of 0 asks for equality.
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
}

} // namespace

// The wrap and the flip are both read from colours: the picture's top row has to end up at high t,
// as OpenGL counts t from the bottom.
TEST_F(TextureGl, PictureBottomIsLowTAndTheTextureRepeats)
{
    struct Case {
        const char* file;
        // Steps allowed per channel: none for lossless PNG, a few for JPEG.
        int tolerance;
    };
    // Six by eight: no power of two across, and the JPEG halves meet on an 8 x 8 block border.
    for (const Case c : {Case{"halves.png", 0}, Case{"halves.jpg", 8}}) {
        const GLuint texture = loadTexture(writePicture(dir, c.file, 6, 8, red, blue).c_str());
        const std::string file = c.file;
        // Linear filtering blends neighbouring texels, so the points keep clear of the colour
        // border. With eight rows, t = 0.25 is 2.0 rows up, midway between the centres of rows 1
        // and 2, both blue; t = 0.75 lies between rows 5 and 6, both red.
        expectNear(sample(sample2D, GL_TEXTURE_2D, texture, 0.5f, 0.25f), blue, c.tolerance, file + " t = 0.25");
        expectNear(sample(sample2D, GL_TEXTURE_2D, texture, 0.5f, 0.75f), red, c.tolerance, file + " t = 0.75");
        // Clamping would give red above t = 1 and blue below t = 0.
        expectNear(sample(sample2D, GL_TEXTURE_2D, texture, 1.5f, 1.25f), blue, c.tolerance, file + " t = 1.25");
        // Repeating takes -0.25 to 0.75, in the red half, and s = -0.5 to 0.5.
        expectNear(sample(sample2D, GL_TEXTURE_2D, texture, -0.5f, -0.25f), red, c.tolerance, file + " t = -0.25");
    }
}

TEST_F(TextureGl, AProgressiveJpegWithRestartMarkersLoads)
{
    const GLuint texture = loadTexture(dir.write("progressive.jpg", progressiveJpeg).c_str());
    // The 16 rows are two blocks of eight, so t = 0.75, 12 rows up, is the middle of the upper
    // block and t = 0.25 the middle of the lower, far from the edge between them.
    expectNear(sample(sample2D, GL_TEXTURE_2D, texture, 0.5f, 0.75f), sf::Color::White, 8, "upper half");
    expectNear(sample(sample2D, GL_TEXTURE_2D, texture, 0.5f, 0.25f), sf::Color::Black, 8, "lower half");
}

TEST_F(TextureGl, TextureIsMipmappedTrilinearAndAsAnisotropicAsTheDriverAllows)
{
    // A unit other than the initial 0, so that a loader which selected a unit of its own would
    // show up below.
    glActiveTexture(GL_TEXTURE3);
    const GLuint texture = loadTexture(writePicture(dir, "p.png", 6, 4, red, blue).c_str());

    GLint active = 0;
    GLint bound = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(active, GL_TEXTURE3) << "the loader selects no unit";
    // The binding query reads the active unit, so this also shows the texture was left bound
    // there. The level and parameter queries that follow depend on that binding.
    EXPECT_EQ(static_cast<GLuint>(bound), texture);

    // Each level halves the one before, rounding down but not below 1: 6 x 4, then 3 x 2, then 1 x
    // 1, as 3 / 2 gives 1.
    const GLint expectedSizes[3][2] = {{6, 4}, {3, 2}, {1, 1}};
    for (GLint level = 0; level < 3; ++level) {
        GLint size[2] = {};
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &size[0]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &size[1]);
        EXPECT_EQ(size[0], expectedSizes[level][0]) << "level " << level;
        EXPECT_EQ(size[1], expectedSizes[level][1]) << "level " << level;
    }
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(format, GL_RGBA);

    const std::pair<GLenum, GLint> parameters[] = {{GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR},
        {GL_TEXTURE_MAG_FILTER, GL_LINEAR}, {GL_TEXTURE_WRAP_S, GL_REPEAT}, {GL_TEXTURE_WRAP_T, GL_REPEAT}};
    for (const auto& [name, expected] : parameters) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        EXPECT_EQ(value, expected) << "parameter 0x" << std::hex << name;
    }

    // The largest anisotropy the driver offers, unless its filter is known to be unbounded, as on
    // the software renderers the suite runs on.
    GLfloat anisotropy = 0.0f;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (GLEW_EXT_texture_filter_anisotropic && !hasDefect(renderer, DriverDefect::unboundedAnisotropicFilter)) {
        GLfloat largest = 0.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &largest);
        // The extension promises a limit of at least 2, so a value of 1 or less would mean the
        // query itself had failed.
        EXPECT_GT(largest, 1.0f);
        EXPECT_EQ(anisotropy, largest);
    } else {
        // 1 is OpenGL's initial value and means no anisotropic filtering.
        EXPECT_EQ(anisotropy, 1.0f);
    }
    // The value the module reports has to agree with the one set on the texture in either branch.
    EXPECT_EQ(textureAnisotropy(), anisotropy);
}

TEST_F(TextureGl, SizesFromOneTexelUpToTheDriversLimitAndNoFurther)
{
    // The smallest picture is its own whole mipmap chain, and with repeating any coordinate lands
    // on its single texel, so the sampling point is arbitrary.
    const GLuint single = loadTexture(writePicture(dir, "one.png", 1, 1, red, red).c_str());
    EXPECT_EQ(sample(sample2D, GL_TEXTURE_2D, single, 0.3f, 0.6f), red);

    GLint largest = 0;
    // Asked of the driver, so the limit tested is that of the machine at hand. Pictures one row
    // high keep this cheap: 16384 x 1 RGBA texels take 64 KiB.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const unsigned int widest = static_cast<unsigned int>(largest);
    const GLuint wide = loadTexture(writePicture(dir, "widest.png", widest, 1, blue, blue).c_str());
    GLint width = 0;
    // sample() last bound the single texel, so the width query needs a binding it can rely on.
    glBindTexture(GL_TEXTURE_2D, wide);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, largest);
    EXPECT_EQ(sample(sample2D, GL_TEXTURE_2D, wide, 0.9f, 0.5f), blue);

    // One texel more would upload as nothing and sample black, so it is refused like a bad file.
    const std::string tooWide = writePicture(dir, "too-wide.png", widest + 1, 1, blue, blue);
    EXPECT_EQ(failureOf([&] { loadTexture(tooWide.c_str()); }), "Could not load texture file " + tooWide);
    // An upload beyond the limit would leave GL_INVALID_VALUE behind, so the size has to be
    // refused without trying one.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureGl, UnreadablePicturesGiveOneMessageAndMakeNoTexture)
{
    const std::string jpeg = fileBytes(writePicture(dir, "good.jpg", 64, 64, red, blue));
    const std::string png = fileBytes(writePicture(dir, "good.png", 64, 64, red, blue));
    std::string corruptJpeg = jpeg;
    // The first 200 bytes and the two-byte end marker stay, so the file still begins and ends like
    // a JPEG. The filler holds no 0xff, hence no marker.
    std::fill(corruptJpeg.begin() + 200, corruptJpeg.end() - 2, '\x55');
    std::string corruptPng = png;
    // The 33 bytes of signature and header chunk lie within the 60 kept, and the last 12 are the
    // whole IEND chunk, so only what lies between is damaged.
    std::fill(corruptPng.begin() + 60, corruptPng.end() - 12, '\x55');
    // The JPEG's headers and its first coded bytes: what a reader takes for a good start.
    const std::string jpegStart = jpeg.substr(0, jpeg.find("\xff\xda") + 20);
    // A path that exists and has a picture's extension, yet is no regular file.
    std::filesystem::create_directory(dir.path / "folder.png");
    std::vector<std::string> cases = specialFiles(dir, "pipe.png");
    cases.insert(cases.end(), {
        (dir.path / "missing.jpg").string(),
        dir.write("empty.png", ""),
        (dir.path / "folder.png").string(),
        dir.write("header-only.jpg", jpeg.substr(0, 2)),
        dir.write("cut.jpg", jpeg.substr(0, jpeg.size() / 2)),
        dir.write("cut.png", png.substr(0, png.size() / 2)),
        dir.write("corrupt.jpg", corruptJpeg),
        dir.write("corrupt.png", corruptPng),
        // Some decoders fill in what these lack and take them for whole pictures.
        dir.write("no-end-marker.jpg", jpeg.substr(0, jpeg.size() - 2)),
        dir.write("zeros-after-start.jpg", jpegStart + std::string(1024, '\0')),
        dir.write("stray-marker-after-start.jpg",
            jpegStart + std::string(64, '\x55') + "\xff\x37" + std::string(64, '\x55')),
        dir.write("cut-progressive.jpg", progressiveJpeg.substr(0, progressiveJpeg.size() / 2)),
        dir.write("text.png", "not a picture at all\n"),
    });
    for (const std::string& path : cases) {
        // Each probe takes a texture name itself. With names handed out in sequence, the second
        // probe gives before + 1 only if the loader generated none in between; one made by the
        // loader would push it to before + 2.
        const GLuint before = newObjectNames().texture;
        // gtest allows one capture of standard error at a time, so it has to be ended in the same
        // round, before the next path starts another.
        testing::internal::CaptureStderr();
        // failureOf turns the failure into a string and gives "no failure" if there was none, so a
        // bad picture that loads fails the comparison instead of passing unseen.
        const std::string message = failureOf([&] { loadTexture(path.c_str()); });
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(message, "Could not load texture file " + path);
        EXPECT_EQ(printed, "") << path << ": the decoder's own report reached standard error";
        EXPECT_EQ(newObjectNames().texture, before + 1) << path << ": a texture was made";
    }
}

TEST_F(TextureGl, CubeFacesAreUnflippedAndClampAtTheirEdges)
{
    std::vector<std::string> faces;
    for (int i = 0; i < 6; ++i) {
        faces.push_back(writePicture(dir, "face" + std::to_string(i) + ".png", 4, 4, red, blue));
    }
    // Unlike loadTexture, which keeps the caller's unit, the cube map loader is expected to end on
    // unit 0 with no cube map bound. Starting from unit 2 makes that change visible.
    glActiveTexture(GL_TEXTURE2);
    const GLuint cube = loadCubeMap(cStrings(faces));

    GLint active = 0;
    // Starts at -1 so that a query which wrote nothing is not mistaken for the expected 0.
    GLint bound = -1;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &bound);
    EXPECT_EQ(active, GL_TEXTURE0);
    EXPECT_EQ(bound, 0);

    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    for (int i = 0; i < 6; ++i) {
        std::vector<std::uint8_t> texels(4 * 4 * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // The six face targets are consecutive values from +X on, so adding i visits each. Rows
        // come back in the order they were uploaded.
        glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        // Red first means the picture's top row was uploaded first; a face flipped as loadTexture
        // flips its pictures would start with blue.
        EXPECT_EQ(sf::Color(texels[0], texels[1], texels[2], texels[3]), red) << "first row of face " << i;
        // Byte 60 starts texel 15, the last of the 16, at four bytes a texel.
        EXPECT_EQ(sf::Color(texels[60], texels[61], texels[62], texels[63]), blue) << "last row of face " << i;
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, 1, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, 2) << "mipmap level 1 of face " << i;
    }

    const std::pair<GLenum, GLint> parameters[] = {{GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR},
        {GL_TEXTURE_MAG_FILTER, GL_LINEAR}, {GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE},
        {GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE}, {GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE}};
    for (const auto& [name, expected] : parameters) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_CUBE_MAP, name, &value);
        EXPECT_EQ(value, expected) << "parameter 0x" << std::hex << name;
    }
    GLfloat anisotropy = 0.0f;
    glGetTexParameterfv(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
    // Cube maps keep the initial value even where loadTexture would set the driver's largest.
    EXPECT_EQ(anisotropy, 1.0f);

    // Seen from the centre, the top of the +X face is towards +Y: a lookup right at that edge
    // gives the top row's colour. (llvmpipe filters cube maps across faces whatever the wrap
    // mode, so the parameters above are what tells clamping from repeating here.)
    EXPECT_EQ(sample(sampleCube, GL_TEXTURE_CUBE_MAP, cube, 1.0f, 0.999f, 0.0f), red);
    // On the +X face the row coordinate is (1 - y) / 2, so y = -0.999 gives 0.9995, which is 3.998
    // of 4 rows down: the last row, blue.
    EXPECT_EQ(sample(sampleCube, GL_TEXTURE_CUBE_MAP, cube, 1.0f, -0.999f, 0.0f), blue);
}

// Pins the order of the loader's checks, since the message depends on it: first the number of
// paths, then the faces in turn, stopping at the first bad one.
TEST_F(TextureGl, CubeMapFailuresNameTheFirstFaceThatCannotBeRead)
{
    std::vector<std::string> good;
    for (int i = 0; i < 7; ++i) {
        good.push_back(writePicture(dir, "face" + std::to_string(i) + ".png", 2, 2, red, blue));
    }
    const std::string missing = (dir.path / "missing.png").string();
    const std::string empty = dir.write("empty.png", "");
    // Either leaves the cube map incomplete, so that it samples as black.
    const std::string larger = writePicture(dir, "larger.png", 4, 4, red, blue);
    // Its width equals that of the good 2 x 2 faces, so only a check of the height can tell it
    // apart.
    const std::string oblong = writePicture(dir, "oblong.png", 2, 1, red, blue);
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        std::string expected;
    };
    // Five paths give the count message even with one missing, so the count comes before any
    // reading. The first face sets the size for the rest: when it is the larger one, the second is
    // blamed, though that file is the same as the others. Paths after the sixth are ignored, so a
    // missing seventh does no harm.
    const Case cases[] = {
        {"five paths, one missing", {good[0], missing, good[2], good[3], good[4]},
            "Not enough texture files for skybox!"},
        {"no paths", {}, "Not enough texture files for skybox!"},
        {"fourth and sixth unreadable", {good[0], good[1], good[2], missing, good[4], empty},
            "Could not load texture file " + missing},
        {"sixth empty", {good[0], good[1], good[2], good[3], good[4], empty}, "Could not load texture file " + empty},
        {"third of another size", {good[0], good[1], larger, good[3], good[4], good[5]},
            "Could not load texture file " + larger},
        {"first of another size", {larger, good[1], good[2], good[3], good[4], good[5]},
            "Could not load texture file " + good[1]},
        {"first not square", {oblong, good[1], good[2], good[3], good[4], good[5]},
            "Could not load texture file " + oblong},
        {"fifth not square", {good[0], good[1], good[2], good[3], oblong, good[5]},
            "Could not load texture file " + oblong},
        {"a seventh path is not read", {good[0], good[1], good[2], good[3], good[4], good[5], missing}, "no failure"},
    };
    for (const Case& c : cases) {
        // The case's name goes with the result because several cases expect the same message.
        EXPECT_EQ(failureOf([&] { loadCubeMap(cStrings(c.paths)); }), c.expected) << c.name;
    }
}

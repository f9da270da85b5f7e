// Start-up over damaged resources. Each resource file of the runtime layout, spoiled in each way a
// machine spoils files, either ends the run with its message in the failure box and on standard
// error, exit status 1 and the full-screen window gone first, or, where the file still holds what
// the program needs, starts normally and ends with Escape and status 0. Nothing may crash, hang or
// draw a sanitizer report.
#include "support/private_x_server.h"
#include "support/viewer_process.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iomanip>
#include <optional>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

enum class Damage {
    Missing,
    Empty,
    Truncated,
    EndCut,
    Corrupt,
    ZeroFilled,
    OtherFormat,
    PlainText,
    Directory,
    Unreadable,
};

const char* damageName(Damage damage)
{
    switch (damage) {
    case Damage::Missing: return "missing";
    case Damage::Empty: return "empty";
    case Damage::Truncated: return "truncated to its first half";
    case Damage::EndCut: return "its last eight bytes cut";
    case Damage::Corrupt: return "valid start, garbage after";
    case Damage::ZeroFilled: return "valid start, zeros after";
    case Damage::OtherFormat: return "another format";
    case Damage::PlainText: return "plain text";
    case Damage::Directory: return "a directory";
    case Damage::Unreadable: return "unreadable";
    }
    return "";
}

std::string readBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The start of a file that a reader takes for a good file of its kind.
std::string validStart(const std::string& file, const std::string& bytes)
{
    if (file.size() > 4 && file.substr(file.size() - 4) == ".txt") {
        return bytes.substr(0, bytes.find('\n') + 1); // the version line
    }
    if (file.size() > 4 && file.substr(file.size() - 4) == ".obj") {
        return bytes.substr(0, 200); // the comment and the first vertices
    }
    return bytes.substr(0, 1024); // the picture's signature and header blocks
}

// Bytes that belong to no format, the same on every run. None is zero: a shader source would end there.
std::string garbage()
{
    std::mt19937 random(9);
    std::string bytes;
    for (int i = 0; i < 4096; ++i) {
        bytes += static_cast<char>(1 + random() % 255);
    }
    return bytes;
}

// The same content in the format a user could mistake for the right one: a picture re-encoded as
// the other picture format, a shader saved as UTF-16, a picture in place of the model.
std::string otherFormat(const RuntimeCopy& runtime, const std::string& file, const std::string& bytes)
{
    const std::string extension = fs::path(file).extension().string();
    if (extension == ".txt") {
        std::string utf16 = "\xff\xfe";
        for (const char c : bytes) {
            utf16 += c;
            utf16 += '\0';
        }
        return utf16;
    }
    if (extension == ".obj") {
        return readBytes(runtime.resource("models/Skybox_right1.jpg"));
    }
    sf::Image image;
    EXPECT_TRUE(image.loadFromFile(runtime.resource(file).string()));
    const fs::path converted = runtime.dir.path / (extension == ".png" ? "converted.jpg" : "converted.png");
    EXPECT_TRUE(image.saveToFile(converted.string()));
    return readBytes(converted);
}

// Spoils one resource file (a path below Veltora/) of the copy.
void spoil(const RuntimeCopy& runtime, const std::string& file, Damage damage)
{
    const std::string bytes = readBytes(runtime.resource(file));
    switch (damage) {
    case Damage::Missing: runtime.remove(file); break;
    case Damage::Empty: runtime.replace(file, ""); break;
    case Damage::Truncated: runtime.replace(file, bytes.substr(0, bytes.size() / 2)); break;
    case Damage::EndCut: runtime.replace(file, bytes.substr(0, bytes.size() - 8)); break;
    case Damage::Corrupt: runtime.replace(file, validStart(file, bytes) + garbage()); break;
    // Space that was set aside for the file but never written, as a crash during a copy leaves it.
    case Damage::ZeroFilled: runtime.replace(file, validStart(file, bytes) + std::string(4096, '\0')); break;
    case Damage::OtherFormat: runtime.replace(file, otherFormat(runtime, file, bytes)); break;
    case Damage::PlainText: runtime.replace(file, "This file holds nothing but these words.\n"); break;
    case Damage::Directory:
        runtime.remove(file);
        fs::create_directory(runtime.resource(file));
        break;
    case Damage::Unreadable:
        runtime.makeSelfContained();
        ASSERT_EQ(chmod(runtime.resource(file).c_str(), 0), 0);
        break;
    }
}

bool sanitizerSpoke(const std::string& standardError)
{
    return standardError.find("Sanitizer") != std::string::npos ||
        standardError.find("runtime error:") != std::string::npos;
}

// What a run must show. A message that ends in a driver's or a library's log is checked up to the
// log; one that follows a library's own report on standard error is checked as its last line. A
// message that is the model importer's own text is checked by its form, whatever its words: one
// line, not empty, naming the path where the importer could not open the file.
struct Expected {
    enum Kind { ExactMessage, MessageThenLog, LastLine, ImportersText, NormalRun } kind;
    std::string message;
};

Expected exactly(const std::string& message)
{
    return {Expected::ExactMessage, message};
}

Expected followedByLog(const std::string& message)
{
    return {Expected::MessageThenLog, message};
}

Expected afterALibrarysReport(const std::string& message)
{
    return {Expected::LastLine, message};
}

Expected importersText(const std::string& namedPath = "")
{
    return {Expected::ImportersText, namedPath};
}

const Expected normalRun{Expected::NormalRun, ""};

void expectOutcome(const RuntimeCopy& runtime, bool unprivileged, const Expected& expected,
    const std::vector<std::string>& environment = {}, StandardError errorStream = StandardError::File,
    const std::function<void(const TopLevelWindow& box)>& whileBoxShown = {})
{
    if (expected.kind == Expected::NormalRun) {
        ViewerProcess viewer(runtime, environment);
        ASSERT_TRUE(viewer.waitForWindow("", 20s).has_value());
        // Keys wait in the window's queue while the scene loads; the first frame reads them.
        EXPECT_EQ(xdotool("key Escape"), 0);
        EXPECT_EQ(viewer.wait(30s), 0);
        EXPECT_EQ(viewer.standardError(), "");
        return;
    }
    const FailureOutcome outcome = runToFailure(runtime, environment, unprivileged, errorStream, whileBoxShown);
    EXPECT_TRUE(outcome.boxShown);
    EXPECT_TRUE(outcome.boxWasAlone) << "the full-screen window was still open behind the box";
    EXPECT_EQ(outcome.status, 1);
    if (errorStream != StandardError::File) {
        return;
    }
    const std::string caption = "Error occured: ";
    const std::string line = caption + expected.message;
    if (expected.kind == Expected::ImportersText) {
        const std::string& printed = outcome.standardError;
        EXPECT_TRUE(printed.rfind(caption, 0) == 0 && printed.size() > caption.size() + 1 &&
            printed.find('\n') == printed.size() - 1)
            << printed;
        EXPECT_NE(printed.find(expected.message, caption.size()), std::string::npos) << printed;
    } else if (expected.kind == Expected::ExactMessage) {
        EXPECT_EQ(outcome.standardError, line + "\n");
    } else if (expected.kind == Expected::LastLine) {
        const std::string& printed = outcome.standardError;
        EXPECT_TRUE(printed.size() > line.size() && printed.substr(printed.size() - line.size() - 1) == line + "\n" &&
            printed[printed.size() - line.size() - 2] == '\n')
            << printed;
        EXPECT_FALSE(sanitizerSpoke(printed)) << printed;
    } else {
        EXPECT_EQ(outcome.standardError.substr(0, line.size()), line) << outcome.standardError;
        EXPECT_FALSE(sanitizerSpoke(outcome.standardError)) << outcome.standardError;
    }
}

// Spoils one file in a fresh copy of the runtime layout and checks the run.
void checkDamage(const std::string& file, Damage damage, const Expected& expected)
{
    SCOPED_TRACE(file + ", " + damageName(damage));
    const RuntimeCopy runtime;
    spoil(runtime, file, damage);
    expectOutcome(runtime, damage == Damage::Unreadable, expected);
}

const Damage everyDamage[] = {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::EndCut, Damage::Corrupt,
    Damage::ZeroFilled, Damage::OtherFormat, Damage::PlainText, Damage::Directory, Damage::Unreadable};

// A picture fails to load in every way but one: the other picture format decodes as well.
void checkPicture(const std::string& file)
{
    for (const Damage damage : everyDamage) {
        checkDamage(file, damage,
            damage == Damage::OtherFormat ? normalRun : exactly("Could not load texture file ../Veltora/" + file));
    }
}

} // namespace

TEST(ReliabilityE2e, ShaderSources)
{
    const char* const vertexFiles[] = {"vertex.txt", "skyvertex.txt", "shapevertex.txt", "passthroughvertex.txt"};
    const char* const fragmentFiles[] = {"fragment.txt", "skyfragment.txt", "shapefragment.txt",
        "blurhfragment.txt", "blurvfragment.txt", "passthroughfragment.txt"};
    const auto check = [](const std::string& file, const std::string& stage) {
        const std::string path = "../Veltora/" + file;
        const Expected unopened = exactly("Can not open file: " + path);
        const Expected uncompiled = followedByLog(stage + " shader compilation failed!\nFile: " + path + "\n");
        for (const Damage damage : {Damage::Missing, Damage::Directory, Damage::Unreadable}) {
            checkDamage(file, damage, unopened);
        }
        for (const Damage damage : {Damage::Empty, Damage::Truncated, Damage::Corrupt, Damage::OtherFormat,
                 Damage::PlainText}) {
            checkDamage(file, damage, uncompiled);
        }
    };
    for (const char* file : vertexFiles) {
        check(file, "Vertex");
    }
    for (const char* file : fragmentFiles) {
        check(file, "Fragment");
    }
}

TEST(ReliabilityE2e, ShadersThatCompileButDoNotLink)
{
    struct Case {
        const char* name;
        const char* file;
        const char* source;
        const char* vertexFile;
        const char* fragmentFile;
    };
    const Case cases[] = {
        {"a uniform of the vertex stage with another type", "fragment.txt",
            "#version 330 core\nuniform vec4 mvpMatrix;\nout vec4 colour;\nvoid main() { colour = mvpMatrix; }\n",
            "vertex.txt", "fragment.txt"},
        {"a fragment stage without main", "blurvfragment.txt",
            "#version 330 core\nout vec4 colour;\nvoid shade() { colour = vec4(1.0); }\n",
            "passthroughvertex.txt", "blurvfragment.txt"},
        {"a shared vertex stage without main", "passthroughvertex.txt",
            "#version 330 core\nlayout(location = 0) in vec2 position;\nout vec2 texCoord;\n"
            "void place() { texCoord = position; }\n",
            "passthroughvertex.txt", "blurhfragment.txt"},
        {"the stages disagree on a type", "skyfragment.txt",
            "#version 330 core\nin vec2 direction;\nout vec4 colour;\n"
            "void main() { colour = vec4(direction, 0.0, 1.0); }\n",
            "skyvertex.txt", "skyfragment.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RuntimeCopy runtime;
        runtime.replace(c.file, c.source);
        expectOutcome(runtime, false,
            followedByLog(std::string("Shader program linking failed!\nVertexfile: ../Veltora/") + c.vertexFile +
                "\nFragmentfile: ../Veltora/" + c.fragmentFile + "\n"));
    }
}

TEST(ReliabilityE2e, Model)
{
    const std::string file = "models/sphere.obj";
    const std::string path = "../Veltora/" + file;
    const struct {
        Damage damage;
        Expected expected;
    } cases[] = {
        {Damage::Missing, importersText(path)},
        {Damage::Empty, importersText()},
        {Damage::Corrupt, importersText()},
        {Damage::OtherFormat, importersText()},
        {Damage::PlainText, exactly("No meshes found in file " + path)},
        // Not a regular file: the importer is told it cannot find it.
        {Damage::Directory, importersText(path)},
        {Damage::Unreadable, importersText(path)},
    };
    for (const auto& c : cases) {
        checkDamage(file, c.damage, c.expected);
    }

    // A file that ends early, cut where a download or a full disk cuts it.
    const std::string sphere = readBytes(RuntimeCopy().resource(file));
    const size_t faceLine = sphere.find("\nf ", sphere.size() / 2) + 1;
    const size_t secondCornerEnd = sphere.find(' ', sphere.find(' ', faceLine + 2) + 1);
    const struct {
        const char* name;
        std::string content;
        Expected expected;
    } cuts[] = {
        {"inside the vertex list", sphere.substr(0, sphere.find('\n', 1000)),
            exactly("No indices found in file " + path)},
        {"inside a face, after two of its corners", sphere.substr(0, secondCornerEnd),
            exactly("Mesh is not made of triangles: " + path)},
        // The faces before the cut make a smaller model, which is drawn as it is.
        {"after a whole face", sphere.substr(0, faceLine), normalRun},
    };
    for (const auto& c : cuts) {
        SCOPED_TRACE(std::string("cut ") + c.name);
        const RuntimeCopy runtime;
        runtime.replace(file, c.content);
        expectOutcome(runtime, false, c.expected);
    }

    // Faces that name vertices the file does not have.
    const struct {
        const char* name;
        const char* faces;
        Expected expected;
    } indexCases[] = {
        {"past the last vertex", "f 1/1 2/2 9/3\n", importersText()},
        {"before the first vertex, counted from the end", "f -1/1 -2/2 -9/3\n", importersText()},
        {"index zero", "f 0/1 1/2 2/3\n", importersText()},
        // The importer drops texture coordinates it cannot find.
        {"past the last texture coordinate", "f 1/1 2/2 3/9\n", exactly("No texture coords found in file " + path)},
    };
    for (const auto& c : indexCases) {
        SCOPED_TRACE(c.name);
        const RuntimeCopy runtime;
        runtime.replace(file, std::string("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\n") + c.faces);
        expectOutcome(runtime, false, c.expected);
    }
}

TEST(ReliabilityE2e, PlanetPictures)
{
    for (const char* file : {"models/day.jpg", "models/night.jpg", "models/normals.jpg", "models/water.jpg",
             "models/clouds.jpg", "models/seadepth.jpg"}) {
        checkPicture(file);
    }
}

TEST(ReliabilityE2e, SkyFaces)
{
    for (const char* file : {"models/Skybox_right1.jpg", "models/Skybox_left2.jpg", "models/Skybox_top3.jpg",
             "models/Skybox_bottom4.jpg", "models/Skybox_front5.jpg", "models/Skybox_back6.jpg"}) {
        checkPicture(file);
    }
}

TEST(ReliabilityE2e, HelpPicture)
{
    checkPicture("models/help.png");
}

TEST(ReliabilityE2e, AfterThePanelWasDrawnEscapeEndsTheRunCleanly)
{
    // The frame that handles Escape still draws the panel that T has just turned on, so the panel
    // library has made its OpenGL objects and must release them in the window's context.
    const RuntimeCopy runtime;
    ViewerProcess viewer(runtime);
    ASSERT_TRUE(viewer.waitForWindow("", 20s).has_value());
    EXPECT_EQ(xdotool("key t key Escape"), 0);
    EXPECT_EQ(viewer.wait(30s), 0);
    EXPECT_EQ(viewer.standardError(), "");
}

namespace {

// Replaces a resource with a FIFO: opened, it would wait for a writer for ever.
void makeFifo(const RuntimeCopy& runtime, const std::string& file)
{
    runtime.remove(file);
    ASSERT_EQ(mkfifo(runtime.resource(file).c_str(), 0644), 0);
}

// Replaces a picture with one of a flat colour and the given size.
void replacePicture(const RuntimeCopy& runtime, const std::string& file, unsigned int width, unsigned int height)
{
    sf::Image image;
    image.create(width, height, sf::Color(40, 60, 90));
    runtime.remove(file);
    ASSERT_TRUE(image.saveToFile(runtime.resource(file).string()));
}

// The shipped sphere with every position passed through the function.
std::string sphereWithPositions(const RuntimeCopy& runtime, const std::function<std::string(double, double, double)>& position)
{
    std::istringstream lines(readBytes(runtime.resource("models/sphere.obj")));
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("v ", 0) == 0) {
            std::istringstream numbers(line.substr(2));
            double x = 0.0;
            double y = 0.0;
            double z = 0.0;
            numbers >> x >> y >> z;
            line = "v " + position(x, y, z);
        }
        result += line + "\n";
    }
    return result;
}

// The sphere with only its first position replaced.
std::string sphereWithFirstPosition(const RuntimeCopy& runtime, const std::string& replacement)
{
    bool first = true;
    return sphereWithPositions(runtime, [&](double x, double y, double z) {
        std::ostringstream text;
        text << x << ' ' << y << ' ' << z;
        const std::string kept = text.str();
        const bool replace = first;
        first = false;
        return replace ? replacement : kept;
    });
}

// The rows of text the box shows right of its icon and above its button: runs of pixel rows
// that hold a dark pixel.
int textRowsInBox(const TopLevelWindow& box)
{
    const Screenshot shot = takeScreenshot();
    int rows = 0;
    bool inText = false;
    for (int y = box.y + 10; y < box.y + box.height - 60; ++y) {
        bool dark = false;
        for (int x = box.x + 80; x < box.x + box.width - 10 && !dark; ++x) {
            const size_t offset = (static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 3;
            dark = std::max({shot.rgb[offset], shot.rgb[offset + 1], shot.rgb[offset + 2]}) < 96;
        }
        rows += dark && !inText ? 1 : 0;
        inText = dark;
    }
    return rows;
}

} // namespace

// Machines, servers, streams and resources that once crashed, hung or misled the program. Each ends
// the run with its message in the box and status 1, or, where the program can do without what is
// odd, runs normally.
TEST(ReliabilityE2e, UnusualMachinesAndResources)
{
    const std::string models = "../Veltora/models/";
    const std::string noWindow = "Could not initialize window!";
    const std::string refusedContext = "OpenGL context creation failed: BadValue (integer parameter out of range for operation)";
    // A compiler log line some 40,000 px wide, past the 16-bit measure of the box's font library.
    const std::string longName(6000, 'x');
    struct Case {
        const char* name;
        // Options of a server of the case's own; empty for the suite's.
        std::string server;
        std::function<void(const RuntimeCopy&)> prepare;
        std::vector<std::string> environment;
        StandardError errorStream;
        Expected expected;
        std::function<void(const TopLevelWindow& box)> whileBoxShown;
    };
    const auto missingShader = [](const RuntimeCopy& runtime) { runtime.remove("vertex.txt"); };
    const auto nothing = [](const RuntimeCopy&) {};
    const Expected missingShaderMessage = exactly("Can not open file: ../Veltora/vertex.txt");
    // A font configuration that lists no fonts at all.
    const TempDir fonts;
    const std::string fontless = fonts.write("fonts.conf",
        "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + fonts.path.string() + "</cachedir></fontconfig>\n");
    const Case cases[] = {
        {"no font for the box", "", missingShader, {"FONTCONFIG_FILE=" + fontless}, StandardError::File,
            missingShaderMessage, {}},
        {"a FIFO for a shader", "", [](const RuntimeCopy& runtime) { makeFifo(runtime, "skyfragment.txt"); }, {},
            StandardError::File, exactly("Can not open file: ../Veltora/skyfragment.txt"), {}},
        {"a FIFO for a planet picture", "", [](const RuntimeCopy& runtime) { makeFifo(runtime, "models/night.jpg"); },
            {}, StandardError::File, exactly("Could not load texture file " + models + "night.jpg"), {}},
        {"a FIFO for a sky face", "",
            [](const RuntimeCopy& runtime) { makeFifo(runtime, "models/Skybox_front5.jpg"); }, {}, StandardError::File,
            exactly("Could not load texture file " + models + "Skybox_front5.jpg"), {}},
        {"a FIFO for the help picture", "", [](const RuntimeCopy& runtime) { makeFifo(runtime, "models/help.png"); },
            {}, StandardError::File, exactly("Could not load texture file " + models + "help.png"), {}},
        {"a FIFO for the model", "", [](const RuntimeCopy& runtime) { makeFifo(runtime, "models/sphere.obj"); }, {},
            StandardError::File, importersText(models + "sphere.obj"), {}},
        // A material library that cannot be opened is left out, as a missing one is: the model needs none.
        {"a FIFO for the material library the model names", "",
            [](const RuntimeCopy& runtime) {
                runtime.replace("models/sphere.obj", "mtllib sphere.mtl\n" + readBytes(runtime.resource("models/sphere.obj")));
                makeFifo(runtime, "models/sphere.mtl");
            },
            {}, StandardError::File, normalRun, {}},
        {"a server without GLX", "-screen 0 1920x1080x24 -extension GLX", nothing, {}, StandardError::File,
            exactly(noWindow), {}},
        {"a server without RandR", "-screen 0 1920x1080x24 -extension RANDR", nothing, {}, StandardError::File,
            exactly(noWindow), {}},
        {"an 8-bit server", "-screen 0 1920x1080x8", nothing, {}, StandardError::File, exactly(noWindow), {}},
        {"indirect rendering", "", nothing, {"LIBGL_ALWAYS_INDIRECT=1"}, StandardError::File, exactly(refusedContext),
            {}},
        // Mesa's drivers' path leads nowhere; where Mesa links its drivers in and reads no such
        // path (Mesa 25), its software rasteriser is told to use a driver it does not have. Its
        // loader reports its own failure first.
        {"no driver to load", "", nothing, {"LIBGL_DRIVERS_PATH=/nonexistent", "GALLIUM_DRIVER=nonexistent"},
            StandardError::File, afterALibrarysReport(refusedContext), {}},
        {"standard error closed", "", missingShader, {}, StandardError::Closed, missingShaderMessage, {}},
        {"standard error a broken pipe", "", missingShader, {}, StandardError::BrokenPipe, missingShaderMessage, {}},
        {"a sky face of another size", "",
            [](const RuntimeCopy& runtime) { replacePicture(runtime, "models/Skybox_top3.jpg", 512, 512); }, {},
            StandardError::File, exactly("Could not load texture file " + models + "Skybox_top3.jpg"), {}},
        {"a sky face that is not square", "",
            [](const RuntimeCopy& runtime) { replacePicture(runtime, "models/Skybox_left2.jpg", 1536, 768); }, {},
            StandardError::File, exactly("Could not load texture file " + models + "Skybox_left2.jpg"), {}},
        {"a model position that is not a number", "",
            [](const RuntimeCopy& runtime) {
                runtime.replace("models/sphere.obj", sphereWithFirstPosition(runtime, "0 nan 0"));
            },
            {}, StandardError::File, exactly("Vertex position out of range in file " + models + "sphere.obj"), {}},
        {"an infinite model position", "",
            [](const RuntimeCopy& runtime) {
                runtime.replace("models/sphere.obj", sphereWithFirstPosition(runtime, "inf 0 0"));
            },
            {}, StandardError::File, exactly("Vertex position out of range in file " + models + "sphere.obj"), {}},
        // The importer's steps would take close to a minute over these.
        {"model positions of 1e38", "",
            [](const RuntimeCopy& runtime) {
                runtime.replace("models/sphere.obj", sphereWithPositions(runtime, [](double x, double y, double z) {
                    std::ostringstream text;
                    text << std::setprecision(7) << x * 1e38 << ' ' << y * 1e38 << ' ' << z * 1e38;
                    return text.str();
                }));
            },
            {}, StandardError::File, exactly("Vertex position out of range in file " + models + "sphere.obj"), {}},
        {"a compiler log line wider than the font library measures", "",
            [&](const RuntimeCopy& runtime) {
                runtime.replace("vertex.txt",
                    "#version 330 core\nvoid main() { gl_Position = vec4(" + longName + "); }\n");
            },
            {}, StandardError::File, followedByLog("Vertex shader compilation failed!\nFile: ../Veltora/vertex.txt\n"),
            [](const TopLevelWindow& box) {
                // Two lines of message, then the log line wrapped over many more.
                EXPECT_TRUE(eventually([&] { return textRowsInBox(box) >= 10; }, 5s))
                    << "the box shows " << textRowsInBox(box) << " rows of text";
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<PrivateXServer> server;
        if (!c.server.empty()) {
            server.emplace(c.server);
        }
        const RuntimeCopy runtime;
        c.prepare(runtime);
        expectOutcome(runtime, false, c.expected, c.environment, c.errorStream, c.whileBoxShown);
    }
}

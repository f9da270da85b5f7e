// Start-up over damaged resources. Each resource file of the runtime layout, spoiled in each way a
// machine spoils files, either ends the run with its message in the failure box and on standard
// error, exit status 1 and the full-screen window gone first, or, where the file still holds what
// the program needs, starts normally and ends with Escape and status 0. Nothing may crash, hang or
// draw a sanitizer report.
#include "support/viewer_process.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

enum class Damage { Missing, Empty, Truncated, Corrupt, OtherFormat, PlainText, Directory, Unreadable };

const char* damageName(Damage damage)
{
    switch (damage) {
    case Damage::Missing: return "missing";
    case Damage::Empty: return "empty";
    case Damage::Truncated: return "truncated to its first half";
    case Damage::Corrupt: return "valid start, garbage after";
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
    case Damage::Corrupt: runtime.replace(file, validStart(file, bytes) + garbage()); break;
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

// What a run must show. A message that ends in a driver's or a library's log is checked up to the log.
struct Expected {
    enum Kind { ExactMessage, MessageThenLog, NormalRun } kind;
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

const Expected normalRun{Expected::NormalRun, ""};

void expectOutcome(const RuntimeCopy& runtime, bool unprivileged, const Expected& expected)
{
    if (expected.kind == Expected::NormalRun) {
        ViewerProcess viewer(runtime);
        ASSERT_TRUE(viewer.waitForWindow("", 20s).has_value());
        // Keys wait in the window's queue while the scene loads; the first frame reads them.
        EXPECT_EQ(xdotool("key Escape"), 0);
        EXPECT_EQ(viewer.wait(30s), 0);
        EXPECT_EQ(viewer.standardError(), "");
        return;
    }
    const FailureOutcome outcome = runToFailure(runtime, {}, unprivileged);
    EXPECT_TRUE(outcome.boxShown);
    EXPECT_TRUE(outcome.boxWasAlone) << "the full-screen window was still open behind the box";
    EXPECT_EQ(outcome.status, 1);
    const std::string line = "Error occured: " + expected.message;
    if (expected.kind == Expected::ExactMessage) {
        EXPECT_EQ(outcome.standardError, line + "\n");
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

const Damage everyDamage[] = {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Corrupt,
    Damage::OtherFormat, Damage::PlainText, Damage::Directory, Damage::Unreadable};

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
        // Assimp's own texts, as the importer words them.
        {Damage::Missing, exactly("Unable to open file \"" + path + "\".")},
        {Damage::Empty, exactly("OBJ-file is too small.")},
        {Damage::Corrupt, exactly("OBJ: Invalid face index.")},
        {Damage::OtherFormat, exactly("OBJ: Invalid face index.")},
        {Damage::PlainText, exactly("No meshes found in file " + path)},
        {Damage::Directory, exactly("No meshes found in file " + path)},
        {Damage::Unreadable, exactly("Unable to open file \"" + path + "\".")},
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
        {"past the last vertex", "f 1/1 2/2 9/3\n", exactly("OBJ: vertex index out of range")},
        {"before the first vertex, counted from the end", "f -1/1 -2/2 -9/3\n",
            exactly("OBJ: vertex index out of range")},
        {"index zero", "f 0/1 1/2 2/3\n", exactly("OBJ: Invalid face index.")},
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

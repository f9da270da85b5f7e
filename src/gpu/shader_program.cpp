// Reading GLSL sources and building linked programs from them.
#include "gpu/shader_program.h"

#include "gpu/regular_file.h"

#include <fstream>

// Turns a pair of GLSL files into one linked program and puts the driver's log into the error text
// when a step fails. buildProgram drives the rest: it reads both texts, compiles each into its own
// shader object, then attaches and links them. Failures leave as thrown strings, so a returned
// name is a linked program. The calls need a current OpenGL context, except for the file reading.
std::string shaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) {
        return {};
    }
    std::string log(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    glGetShaderInfoLog(shader, length, &written, log.data());
    log.resize(static_cast<size_t>(written));
    return log;
}

std::string programLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) {
        return {};
    }
    std::string log(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    glGetProgramInfoLog(program, length, &written, log.data());
    // The length asked for counts the closing zero byte, the written count does not: a log of
    // "abc" gives 4 and then 3, so this cuts the zero off.
    log.resize(static_cast<size_t>(written));
    return log;
}

namespace {

bool compile(GLuint shader, const std::string& source)
{
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    // Starts at 0 because a query that fails leaves it untouched, which then counts as a failed
    // compile.
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    return status != 0;
}

} // namespace

std::string readTextFile(const char* path)
{
    std::string result;
    // Asked before opening: opening a FIFO would wait for a writer.
    if (!isRegularFile(path)) {
        throw std::string("Can not open file: ") + path;
    }
    std::ifstream file(path);
    if (!file.is_open()) {
        throw std::string("Can not open file: ") + path;
    }
    std::string line;
    while (std::getline(file, line)) {
        // Text mode on Linux keeps the carriage return of a Windows line end; drop it here.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        result += '\n';
        result += line;
    }
    return result;
}

GLuint buildProgram(const char* vertexPath, const char* fragmentPath)
{
    const GLuint vertexShader = glCreateShader(GL_VERTEX_SHADER);
    const GLuint fragmentShader = glCreateShader(GL_FRAGMENT_SHADER);

    const std::string vertexSource = readTextFile(vertexPath);
    const std::string fragmentSource = readTextFile(fragmentPath);

    if (!compile(vertexShader, vertexSource)) {
        throw std::string("Vertex shader compilation failed!\n") + "File: " + vertexPath + "\n" +
            shaderLog(vertexShader);
    }
    if (!compile(fragmentShader, fragmentSource)) {
        throw std::string("Fragment shader compilation failed!\n") + "File: " + fragmentPath + "\n" +
            shaderLog(fragmentShader);
    }

    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == 0) {
        throw std::string("Shader program linking failed!\n") + "Vertexfile: " + vertexPath + "\n" +
            "Fragmentfile: " + fragmentPath + "\n" + programLog(program);
    }

    // The program keeps its attached shaders alive; only our names for them go.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    return program;
}

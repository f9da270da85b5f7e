// Building linked OpenGL programs from the GLSL source files beside the program.
#pragma once

#include <GL/glew.h>

#include <string>

// The whole text of a file, each line preceded by a line feed; carriage returns before line
// feeds are dropped. Throws "Can not open file: " + path when the file cannot be opened.
std::string readTextFile(const char* path);

// The driver's info log of a shader's last compile or of a program's last link: empty when the
// driver had nothing to say, its warnings where it compiled or linked with some.
std::string shaderLog(GLuint shader);
std::string programLog(GLuint program);

// Compiles a vertex and a fragment file and links them. Both files are read before either is
// compiled. Throws the reader's text, or a compile or link message ending in the driver's log.
GLuint buildProgram(const char* vertexPath, const char* fragmentPath);

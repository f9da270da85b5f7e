// Building linked OpenGL programs from the GLSL source files beside the program.
#pragma once

#include <GL/glew.h>

#include <string>

// The whole text of a file, each line preceded by a line feed; carriage returns before line
// feeds are dropped. Throws "Can not open file: " + path when the file cannot be opened.
std::string readTextFile(const char* path);

// Compiles a vertex and a fragment file and links them. Both files are read before either is
// compiled. Throws the reader's text, or a compile or link message ending in the driver's log.
GLuint buildProgram(const char* vertexPath, const char* fragmentPath);

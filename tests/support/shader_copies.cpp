// Changed copies of the runtime's shader files.
#include "support/shader_copies.h"

#include "gpu/shader_program.h"

ShaderCopies::ShaderCopies(const Config& runtime, const std::function<std::string(const std::string& source)>& change)
    : config(runtime)
{
    for (size_t i = 0; i < files.size(); ++i) {
        // The original is read through the member pointer before that same field is redirected;
        // files owns the string the new path points into.
        const char* Config::*path = shaderPaths[i];
        files[i] = dir.write(std::to_string(i) + ".txt", change(readTextFile(config.*path)));
        config.*path = files[i].c_str();
    }
}

// The runtime layout's ten shader files, each changed on its way into a temporary directory, and
// a configuration that reads the copies.
#pragma once

#include "config/config.h"
#include "support/temp_dir.h"

#include <array>
#include <functional>
#include <string>

class ShaderCopies {
public:
    // Each file of the configuration, as the viewer reads it, goes through the change.
    ShaderCopies(const Config& runtime, const std::function<std::string(const std::string& source)>& change);

    ShaderCopies(const ShaderCopies&) = delete;
    ShaderCopies& operator=(const ShaderCopies&) = delete;

    // The runtime configuration with its ten shader paths pointing at the copies.
    Config config;

private:
    static constexpr const char* Config::*shaderPaths[] = {&Config::vertexShaderPath, &Config::fragmentShaderPath,
        &Config::skyVertexShaderPath, &Config::skyFragmentShaderPath, &Config::shapeVertexShaderPath,
        &Config::shapeFragmentShaderPath, &Config::passthroughVertexShaderPath,
        &Config::passthroughFragmentShaderPath, &Config::blurHFragmentShaderPath, &Config::blurVFragmentShaderPath};
    const TempDir dir;
    std::array<std::string, std::size(shaderPaths)> files;
};

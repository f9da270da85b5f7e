// Entry point of the asset tool: veltora_assets --output DIR [--data-root DIR]
#include "outputs/asset_build.h"
#include "readers/source_files.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: veltora_assets --output DIR [--data-root DIR]\n");
    // 2 stands for a wrong command line, 1 from main for a failed build.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string dataRoot = "/usr/share";
    std::string outputDirectory;
    for (int i = 1; i < argc; ++i) {
        // An option given last, without its value, fails both tests and ends in the usage text;
        // given twice, the later value wins.
        if (std::strcmp(argv[i], "--data-root") == 0 && i + 1 < argc) {
            dataRoot = argv[++i];
        } else if (std::strcmp(argv[i], "--output") == 0 && i + 1 < argc) {
            outputDirectory = argv[++i];
        } else {
            return usage();
        }
    }
    if (outputDirectory.empty()) {
        return usage();
    }
    try {
        requireSources(dataRoot);
        // The link is Linux's path to the running program; where it cannot be read, read_symlink
        // throws and the run ends with status 1.
        if (assetsUpToDate(dataRoot, outputDirectory, std::filesystem::read_symlink("/proc/self/exe").string())) {
            std::printf("veltora_assets: %s is up to date\n", outputDirectory.c_str());
            return 0;
        }
        writeAssets(dataRoot, outputDirectory);
    } catch (const std::string& message) {
        // Errors thrown as plain strings, as mendWaterMask does, are no std::exception and need
        // this handler of their own.
        std::fprintf(stderr, "veltora_assets: %s\n", message.c_str());
        return 1;
    } catch (const std::exception& exception) {
        std::fprintf(stderr, "veltora_assets: %s\n", exception.what());
        return 1;
    }
    return 0;
}

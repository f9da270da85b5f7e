// The asset tool as the build runs it: a rerun changes nothing, and a missing source names its package.
#include "outputs/asset_build.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    // The tool's exit code, or -1 when the pipe could not be opened or the tool did not exit
    // normally, as when a signal ended it.
    int status;
    std::string output;
};

ToolRun runTool(const std::string& arguments)
{
    // popen captures standard output alone, so standard error is joined to it for the tests to see
    // failure messages too.
    const std::string command = std::string(VELTORA_ASSETS_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {-1, "could not start " + command};
    std::string output;
    std::array<char, 512> buffer;
    // A line longer than 511 characters arrives in pieces, which appending joins again.
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        output += buffer.data();
    // pclose waits for the command and returns a wait status, not the exit code: on Linux an exit
    // with 1 comes back as 256, which WEXITSTATUS turns into 1.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

} // namespace

TEST(AssetTool, RerunLeavesTheOutputsUntouched)
{
    // The outputs must exist already: last_write_time throws for a missing file.
    const fs::path models = fs::path(VELTORA_RUNTIME_DIR) / "models";
    std::map<std::string, fs::file_time_type> before;
    for (const std::string& name : assetNames())
        before[name] = fs::last_write_time(models / name);

    const ToolRun run = runTool("--output " + models.string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("up to date"), std::string::npos) << run.output;
    for (const std::string& name : assetNames())
        EXPECT_EQ(fs::last_write_time(models / name), before[name]) << name;
}

TEST(AssetTool, MissingSourcesNameTheirPackages)
{
    const fs::path root = fs::temp_directory_path() / "veltora_assets_empty_root";
    // Leftovers of an earlier run are removed first, since the last check needs this directory to
    // be absent.
    const fs::path output = fs::temp_directory_path() / "veltora_assets_no_output";
    fs::remove_all(root);
    fs::remove_all(output);
    fs::create_directories(root);

    const ToolRun run = runTool("--data-root " + root.string() + " --output " + output.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Missing " + (root / "marble/data/maps/earth/bluemarble/bluemarble.jpg").string()
                              + " (Debian package marble-qt-data)"), std::string::npos) << run.output;
    // One run has to name all five packages, not stop at the first missing source.
    for (const char* package : {"marble-qt-data", "flightgear-data-models", "openuniverse-common", "xplanet", "fonts-dejavu-core"})
        EXPECT_NE(run.output.find(std::string(" ") + package), std::string::npos) << package << "\n" << run.output;
    EXPECT_NE(run.output.find("apt-get install"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(output)) << "nothing is written";
    fs::remove_all(root);
}

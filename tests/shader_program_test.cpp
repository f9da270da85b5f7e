// Reading GLSL source files.
#include "gpu/shader_program.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>


// Checks how readTextFile joins the lines of a file and how it refuses a path it cannot read. The
// result has a line feed before each line rather than after it, so a file with one empty line
// gives a single line feed while an empty file gives nothing. Refusals arrive as thrown strings
// that carry the path as passed in.
TEST(ReadTextFile, EveryLineFollowsALineFeed)
{
    struct Case {
        const char* name;
        std::string content;
        std::string expected;
    };
    const Case cases[] = {
        {"two lines with final line feed", "a\nb\n", "\na\nb"},
        {"two lines without final line feed", "a\nb", "\na\nb"},
        {"windows line ends", "a\r\nb\r\n", "\na\nb"},
        {"empty file", "", ""},
        {"one empty line", "\n", "\n"},
        {"version directive first", "#version 330 core\nvoid main() {}\n", "\n#version 330 core\nvoid main() {}"},
    };
    const TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.write("file.txt", c.content);
        EXPECT_EQ(readTextFile(path.c_str()), c.expected) << c.name;
    }
}

TEST(ReadTextFile, MissingFileDirectoryPipeOrDeviceNamesThePathAsGiven)
{
    const TempDir dir;
    const std::string missing = (dir.path / "nothing.txt").string();
    const std::string directory = (dir.path / "folder.txt").string();
    // A directory exists, so a test for existence alone would let it through.
    std::filesystem::create_directory(directory);
    std::vector<std::string> cases = specialFiles(dir, "pipe.txt");
    cases.push_back(missing);
    cases.push_back(directory);
    for (const std::string& path : cases) {
        try {
            readTextFile(path.c_str());
            // Records the failure and lets the loop go on to the remaining paths.
            ADD_FAILURE() << "no failure for " << path;
        } catch (const std::string& message) {
            EXPECT_EQ(message, "Can not open file: " + path);
        }
    }
}

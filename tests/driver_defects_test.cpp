// The table of known driver defects, by renderer name.
#include "gpu/driver_defects.h"

#include <gtest/gtest.h>

// The rows pin down what a match may rest on: letter case does not matter, and a software
// rasteriser counts even when wrapped by zink. The word LLVM alone is not enough, as the AMD and
// SVGA3D rows carry it too, and an empty name has no defect.
TEST(DriverDefects, OnlyTheSoftwareRasterisersHaveAnUnboundedAnisotropicFilter)
{
    const struct {
        const char* renderer;
        bool unbounded;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"llvmpipe (LLVM 11.0.1, 128 bits)", true},
        {"softpipe", true},
        {"zink (Lavapipe (LLVM 15.0.6, 256 bits))", true},
        {"LLVMPIPE", true},
        {"AMD Radeon RX 6800 (navi21, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"virgl (Intel(R) Iris(R) Xe Graphics (ADL GT2))", false},
        {"SVGA3D; build: RELEASE;  LLVM;", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hasDefect(c.renderer, DriverDefect::unboundedAnisotropicFilter), c.unbounded) << c.renderer;
    }
}

// The help picture lists the bindings in a panel at the left, leaving the globe's middle clear.
#include "basics/raster.h"
#include "outputs/asset_build.h"

#include <gtest/gtest.h>

#include <string>

TEST(HelpPicture, IsATransparentScreenWithAPanelAtTheLeft)
{
    const Raster help = loadRaster(std::string(VELTORA_RUNTIME_DIR) + "/models/help.png", 4);
    // The pixel counts checked at the end are absolute, so a picture of another size stops the
    // test here.
    ASSERT_EQ(help.width, 1920);
    ASSERT_EQ(help.height, 1080);
    int rightmost = 0;
    int opaqueWhite = 0;
    int partlyCovered = 0;
    for (int y = 0; y < help.height; ++y)
        for (int x = 0; x < help.width; ++x) {
            const float alpha = help.at(x, y, 3);
            // Even the faintest nonzero alpha counts, so one stray pixel far to the right is
            // enough to fail the limit.
            if (alpha > 0.0f)
                rightmost = std::max(rightmost, x);
            if (alpha > 0.95f && help.at(x, y, 0) > 0.95f)
                ++opaqueWhite;
            if (alpha > 0.7f && alpha < 0.9f)
                ++partlyCovered;
        }
    // At 1920 across the limit is 640, so column 639 is the last that may be painted. A fully
    // transparent picture passes here with 0; the two counts below reject it.
    EXPECT_LT(rightmost, help.width / 3) << "the middle of the screen, where the globe is, stays clear";
    EXPECT_EQ(help.at(help.width / 2, help.height / 2, 3), 0.0f);
    EXPECT_GT(opaqueWhite, 5000) << "white text";
    EXPECT_GT(partlyCovered, 1000) << "antialiased glyph edges over the panel";
}

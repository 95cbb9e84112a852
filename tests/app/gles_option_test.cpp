// The phone's graphics path: the same scenes drawn through OpenGL ES 3.0 (--gles) and through
// desktop OpenGL 3.3 give the same picture, world and UI alike.
#include "engine/platform/png_file.h"
#include "helpers/acre_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Runs one scene and returns its screenshot, adding the run's stderr to log. Scene and mode make
// the name, such as Tutorial-es, so each run has its own picture and save folder and neither
// starts from the other's save. The checks are EXPECT because ASSERT can't be used in a function
// that returns a value.
engine::RgbImage shot(const acre_test::TempFolder& dir, const std::string& scene, bool gles, std::string& log) {
    const std::string name = scene + (gles ? "-es" : "-gl");
    const auto file = dir / (name + ".png");
    const auto r = acre_test::runAcre(dir, "--headless --scene " + scene + " --save-dir '" + (dir / name).string() +
                                               "' --screenshot '" + file.string() + "@0.5' --seconds 0.55" + (gles ? " --gles" : ""));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    log += r.err;
    engine::RgbImage image;
    std::string error;
    EXPECT_TRUE(engine::readPng(file, image, &error)) << error;
    return image;
}

TEST(GlesOption, DrawsTheSamePictureAsDesktopGl) {
    for (const char* scene : {"Showcase", "Tutorial"}) {
        SCOPED_TRACE(scene);
        acre_test::TempFolder dir;
        std::string log;
        const engine::RgbImage gl = shot(dir, scene, false, log), es = shot(dir, scene, true, log);
        // Without this, a run that ignored --gles would compare desktop OpenGL with itself and
        // pass.
        EXPECT_NE(log.find("OpenGL ES 3"), std::string::npos) << "drawn through an ES context: " << log;
        ASSERT_EQ(gl.width, es.width);
        ASSERT_EQ(gl.height, es.height);
        ASSERT_EQ(gl.pixels.size(), es.pixels.size());
        std::size_t off = 0;
        int worst = 0;
        for (std::size_t i = 0; i < gl.pixels.size(); ++i) {
            const int d = std::abs(int(gl.pixels[i]) - int(es.pixels[i]));
            worst = std::max(worst, d);
            // Differences up to 2 count as rounding: 250 against 252 is let through, 250 against
            // 253 is counted.
            if (d > 2) ++off;
        }
        EXPECT_LE(worst, 16) << "no pixel differs visibly";
        // Three million values allow at most 2,999 counted ones. Two empty pictures fail here too,
        // as 0 is not below 0.
        EXPECT_LT(off, gl.pixels.size() / 1000) << "all but a few within rounding";
    }
}

}  // namespace

#include "engine/audio/synth_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using engine::SynthBuffer;
using Env = SynthBuffer::Envelope;

// The loudest step between neighbouring samples, and the step from the last sample round to the first.
struct Steps {
    int inside = 0;
    int seam = 0;
};
Steps steps(const std::vector<std::int16_t>& s) {
    Steps out;
    for (std::size_t i = 1; i < s.size(); ++i) out.inside = std::max(out.inside, std::abs(s[i] - s[i - 1]));
    out.seam = std::abs(s.front() - s.back());
    return out;
}

TEST(SynthBuffer, ALoopingBufferWrapsWhatRunsPastItsEndRoundToItsStart) {
    for (const bool loops : {false, true}) {
        SynthBuffer b(1.0, 7, loops);
        b.tone(0.9, 220.0, 0.5, Env{0.005, 1.0, 0.3});
        const auto& d = b.data();
        float early = 0.0f;
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.15 * SynthBuffer::kRate); ++i)
            early = std::max(early, std::abs(d[i]));
        if (loops)
            EXPECT_GT(early, 0.3f) << "the tone's last 0.2 s sound at the start";
        else
            EXPECT_EQ(early, 0.0f) << "cut at the end";
    }
}

// Sustained sounds drawn across the seam, smoothed and finished, join without a step: a loop
// that plays round and round does not click once a turn.
TEST(SynthBuffer, ALoopJoinsItselfThroughItsNoiseBedFiltersAndFinish) {
    SynthBuffer b(2.0, 11, true);
    b.noiseBed(0.6, {SynthBuffer::Filter::LowPass, 400.0, 0.7, 1200.0}, 2, 0.5);
    b.tone(1.7, 330.0, 0.4, Env{0.05, 2.0, 0.8}, {{1, 1}, {2, 0.3}});
    b.lowPass(3000.0);
    const Steps loop = steps(b.finish(0.8f));
    EXPECT_LE(loop.seam, loop.inside);
    EXPECT_GT(loop.inside, 0);

    SynthBuffer once(2.0, 11, false);  // the same, not looping, does step at the seam
    once.noiseBed(0.6, {SynthBuffer::Filter::LowPass, 400.0, 0.7, 1200.0}, 2, 0.5);
    once.tone(1.7, 330.0, 0.4, Env{0.05, 2.0, 0.8}, {{1, 1}, {2, 0.3}});
    once.lowPass(3000.0);
    const Steps cut = steps(once.finish(0.8f));
    EXPECT_GT(cut.seam, cut.inside);
}

}  // namespace

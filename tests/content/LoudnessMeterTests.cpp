// The loudness meter the mix is measured with, against tones whose loudness is
// known: a stereo sine at -23 dBFS reads -23 LUFS, pauses and silence do not
// count, and the ear's weighting hears highs louder and deep lows hardly.

#include "support/LoudnessMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Tone {
    double dbfs;    // the sine's peak; none below -200
    double seconds;
    double hz = 1000.0;
    bool right = true; // also in the right channel
};

std::vector<float> Render(const std::vector<Tone>& tones, int rate) {
    std::vector<float> stereo;
    for (const Tone& tone : tones) {
        const double amplitude = tone.dbfs > -200.0 ? std::pow(10.0, tone.dbfs / 20.0) : 0.0;
        const auto frames = static_cast<size_t>(tone.seconds * rate);
        for (size_t i = 0; i < frames; ++i) {
            const auto s = static_cast<float>(amplitude * std::sin(2.0 * 3.14159265358979 * tone.hz * i / rate));
            stereo.push_back(s);
            stereo.push_back(tone.right ? s : 0.0f);
        }
    }
    return stereo;
}

double Integrated(const std::vector<Tone>& tones, int rate = 48000) {
    Testing::LoudnessMeter meter(rate);
    const std::vector<float> stereo = Render(tones, rate);
    // In uneven pieces, as a device hands them over.
    for (size_t at = 0; at < stereo.size() / 2;) {
        const size_t frames = std::min<size_t>(777, stereo.size() / 2 - at);
        meter.Add(stereo.data() + at * 2, frames);
        at += frames;
    }
    return meter.Integrated();
}

struct Case {
    const char* what;
    std::vector<Tone> tones;
    double lufs;
    int rate = 48000;
};

TEST(LoudnessMeter, ReadsTonesOfKnownLoudness) {
    const std::vector<Case> cases = {
        {"stereo sine", {{-23.0, 20.0}}, -23.0},
        {"quieter", {{-33.0, 20.0}}, -33.0},
        {"at another rate", {{-23.0, 20.0}}, -23.0, 44100},
        {"one channel", {{-20.0, 20.0, 1000.0, false}}, -23.01},
        {"quiet stretches below the relative gate", {{-36.0, 10.0}, {-23.0, 60.0}, {-36.0, 10.0}}, -23.0},
        {"a long stretch below the absolute gate", {{-69.0, 10.0}, {-75.0, 100.0}}, -69.0},
        {"steps within the gate average in power", {{-26.0, 20.0}, {-20.0, 20.0}}, -22.03},
    };
    for (const Case& c : cases) EXPECT_NEAR(Integrated(c.tones, c.rate), c.lufs, 0.1) << c.what;
}

TEST(LoudnessMeter, WeighsFrequenciesAsTheEarDoes) {
    const double mid = Integrated({{-23.0, 10.0}});
    EXPECT_NEAR(Integrated({{-23.0, 10.0, 10000.0}}) - mid, 3.3, 0.3) << "the head lifts the highs";
    EXPECT_LT(Integrated({{-23.0, 10.0, 20.0}}) - mid, -10.0) << "deep lows hardly count";
}

TEST(LoudnessMeter, SilenceHasNoLoudnessAndBlocksComeEveryTenthOfASecond) {
    EXPECT_EQ(Integrated({{-300.0, 5.0}}), Testing::LoudnessMeter::SILENCE);
    EXPECT_EQ(Integrated({{-80.0, 5.0}}), Testing::LoudnessMeter::SILENCE);
    Testing::LoudnessMeter meter(48000);
    meter.Add(Render({{-23.0, 0.39}}, 48000));
    EXPECT_TRUE(meter.Momentary().empty()) << "no whole 400 ms block yet";
    meter.Add(Render({{-23.0, 0.61}}, 48000));
    ASSERT_EQ(meter.Momentary().size(), 7u);
    EXPECT_NEAR(meter.Momentary().back(), -23.0, 0.1);
}

} // namespace

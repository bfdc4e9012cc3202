#include "procedural/sound/GruntSounds.h"

#include "platform/audio/AudioClip.h"
#include "procedural/sound/Synth.h"

#include <cmath>
#include <string>

namespace Quillfen::Content {

using S = Synth;

std::vector<float> GruntSounds::Hit() {
    // A knock on wood: a short falling sine with a band of noise, duller than the
    // spike's glassy tick and far shorter than a kill, so a stream of them stays light.
    S::Oscillator knock;
    S::Noise noise(61u);
    S::Filter band;
    return S::FinishEffect(S::RenderMono(0.07f,
                                         [&](float t) {
                                             const float tone =
                                                 knock.Sine(420.0f * S::Decay(t, 0.02f) + 180.0f) *
                                                 S::Decay(t, 0.018f);
                                             band.Process(noise.Next(), 1400.0f, 1.6f);
                                             return tone + 0.6f * band.band * S::Decay(t, 0.008f);
                                         }),
                           0.55f);
}

std::vector<float> GruntSounds::RedBlast() {
    // A red saw going up: a sub thump, a roar of noise whose filter closes, and
    // crackling pops scattered over its tail, like the ring it carried.
    S::Oscillator thump;
    S::Noise noise(113u), pops(227u);
    S::Filter roar, crackle;
    const float length = 0.95f;
    return S::FinishEffect(
        S::RenderMono(length,
                      [&](float t) {
                          const float low =
                              thump.Sine(38.0f + 110.0f * S::Decay(t, 0.06f)) * S::Decay(t, 0.25f);
                          roar.Process(noise.Next(), 120.0f + 4200.0f * S::Decay(t, 0.12f), 0.9f);
                          const float body = roar.low * S::Decay(t, 0.3f);
                          // Sparse impulses, denser early, through a bright band.
                          const float chance = 0.004f * S::Decay(t, 0.35f) + 0.0006f;
                          const float pop = pops.Unit() < chance ? pops.Next() * 3.0f : 0.0f;
                          crackle.Process(pop, 3200.0f, 2.5f);
                          const float crack = crackle.band * S::Gate(t, 0.02f, 0.4f, length);
                          return S::Drive(1.3f * low + body + 0.7f * crack, 1.6f);
                      }),
        0.7f);
}

const std::vector<GruntSounds::Recipe>& GruntSounds::Recipes() {
    static const std::vector<Recipe> recipes = {
        {HIT, &Hit},
        {RED_BLAST, &RedBlast},
    };
    return recipes;
}

std::shared_ptr<const Engine::AudioClip> GruntSounds::Clip(std::string_view name) {
    static const std::vector<std::shared_ptr<const Engine::AudioClip>> clips = [] {
        std::vector<std::shared_ptr<const Engine::AudioClip>> made;
        for (const Recipe& recipe : Recipes())
            made.push_back(std::make_shared<Engine::AudioClip>(recipe.name, S::RATE, 1, recipe.render()));
        return made;
    }();
    for (const auto& clip : clips)
        if (clip->Name() == name) return clip;
    return nullptr;
}

} // namespace Quillfen::Content

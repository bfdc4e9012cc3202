#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace Quillfen::Content {

// The grunts' own sounds that no audio event carries: the dull knock of a
// bullet that hurts a grunt without breaking anything, and the red grunt's
// blast, a deep crackling boom under the saw's ordinary death crunch. They
// are made once per process, on first use, and played by the grunts' sound
// bank in the game scene.
class GruntSounds {
public:
    static constexpr const char* HIT = "GruntHit";
    static constexpr const char* RED_BLAST = "RedBlast";

    struct Recipe {
        const char* name;
        std::vector<float> (*render)();
    };
    static const std::vector<Recipe>& Recipes();

    static std::vector<float> Hit();
    static std::vector<float> RedBlast();

    // The clip of that name, mono at the mixer's rate; none for an unknown name.
    static std::shared_ptr<const Engine::AudioClip> Clip(std::string_view name);
};

} // namespace Quillfen::Content

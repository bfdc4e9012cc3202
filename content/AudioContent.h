#pragma once

#include "audio/EventAudioClip.h"
#include "core/PoolInfo.h"
#include "platform/scene/ObjectTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace General::Audio {
class AudioManager;
}

namespace Quillfen::Content {

class SoundLibrary;

// How the game's sound is put together: the audio-source template the
// AudioSource pool is made from, the nineteen audio event assets, and the
// audio manager object built from them.
class AudioContent {
public:
    static constexpr const char* SOURCE_TEMPLATE = "AudioSource";
    // How many sounds can play at once.
    static constexpr int SOURCE_COUNT = 24;

    // One pool member: an engine audio output and the event source driving it.
    static Engine::ObjectTemplate AudioSourceTemplate();
    // Registers the template under SOURCE_TEMPLATE, so a pool description can name it.
    static void RegisterTemplates();
    static ObjectPooling::PoolInfo AudioSourcePool(int count = SOURCE_COUNT);

    // The audio event assets of `assetFolder` with the sounds of `sounds`.
    // Throws Engine::AssetError for a broken file.
    static std::vector<std::shared_ptr<const General::Audio::EventAudioClip>>
    LoadEventClips(const std::string& assetFolder, const SoundLibrary& sounds);
    // A root object "AudioManager" carrying the manager with these assets. The
    // pool registry (with an AudioSource pool) must already exist.
    static General::Audio::AudioManager*
    CreateAudioManager(Engine::Runtime& world,
                       std::vector<std::shared_ptr<const General::Audio::EventAudioClip>> clips);
};

} // namespace Quillfen::Content

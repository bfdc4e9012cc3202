/*
 * Builds the game's sound objects from one recipe: the same template is registered by name for the
 * library and handed to the pool description, so both yield objects with the same two components.
 * Templates and pools are only described here; the one object made in a world is the manager,
 * which takes over the loaded clips.
 */
#include "content/AudioContent.h"

#include "audio/AudioManager.h"
#include "audio/EventAudioSource.h"
#include "content/TemplateLibrary.h"
#include "content/assets/EventAudioClipAsset.h"
#include "platform/audio/AudioOutput.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

namespace Quillfen::Content {

Engine::ObjectTemplate AudioContent::AudioSourceTemplate() {
    return Engine::ObjectTemplate(SOURCE_TEMPLATE, [](Engine::SceneObject& root) {
        root.AddComponent<Engine::AudioOutput>();
        root.AddComponent<General::Audio::EventAudioSource>();
    });
}

void AudioContent::RegisterTemplates() { TemplateLibrary::Register(SOURCE_TEMPLATE, AudioSourceTemplate()); }

ObjectPooling::PoolInfo AudioContent::AudioSourcePool(int count) {
    return ObjectPooling::PoolInfo(AudioSourceTemplate(), ObjectPooling::PoolType::AudioSource, count,
                                   "AudioSources");
}

std::vector<std::shared_ptr<const General::Audio::EventAudioClip>>
AudioContent::LoadEventClips(const std::string& assetFolder, const SoundLibrary& sounds) {
    return EventAudioClipAsset::LoadAll(assetFolder, sounds);
}

General::Audio::AudioManager*
AudioContent::CreateAudioManager(Engine::Runtime& world,
                                 std::vector<std::shared_ptr<const General::Audio::EventAudioClip>> clips) {
    // The scope outlives the return expression, so the manager is added while the scope is still
    // open around its object.
    Engine::Runtime::ConstructionScope scope(world);
    Engine::SceneObject* object = world.CreateObject("AudioManager");
    scope.Add(object);
    return object->AddComponent<General::Audio::AudioManager>(std::move(clips));
}

} // namespace Quillfen::Content

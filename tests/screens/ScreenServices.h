#pragma once

// The run-long services the screens talk to, made in a test world the way the
// game's boot makes them: the pool registry and the audio manager with a few
// audio events, the post-processing volume and its animator, the accent colour
// and the scene loader.

#include "audio/AudioManager.h"
#include "audio/EventAudioSource.h"
#include "content/AudioContent.h"
#include "core/ObjectPool.h"
#include "effects/AnimatablePostProcessUtil.h"
#include "effects/VibeManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "screens/SceneLoader.h"
#include "support/AudioTestSupport.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

struct ScreenServices {
    using EventClipType = General::Audio::Enums::EventClipType;

    Engine::AudioSystem audio{nullptr};
    General::Audio::AudioManager* audioManager = nullptr;
    Engine::PostProcessVolume* volume = nullptr;
    Quillfen::VibeManager* vibe = nullptr;
    General::SceneManagement::SceneLoader* loader = nullptr;

    // `events` get a short sound each, the music ones a looping one; `credits`
    // is announced when the soundtrack starts.
    ScreenServices(Engine::Runtime& world, std::initializer_list<EventClipType> events,
                   const std::string& credits = "") {
        audio.Attach(world);
        world.CreateObject("Pools")->AddComponent<ObjectPooling::ObjectPool>(
            std::vector<ObjectPooling::PoolInfo>{Quillfen::Content::AudioContent::AudioSourcePool(8)});
        std::vector<std::shared_ptr<const General::Audio::EventAudioClip>> clips;
        for (EventClipType type : events) clips.push_back(Clip(type, credits));
        audioManager = Quillfen::Content::AudioContent::CreateAudioManager(world, std::move(clips));

        Engine::SceneObject* post = world.CreateObject("Post Processing");
        volume = post->AddComponent<Engine::PostProcessVolume>();
        volume->Add<Engine::ColorAdjustments>().SetPostExposure(0.0f);
        volume->Add<Engine::Bloom>().SetTint({0.3f, 0.7f, 1.0f, 1.0f});
        post->AddComponent<General::Animation::AnimatablePostProcessUtil>();
        vibe = world.CreateObject("Vibe")->AddComponent<Quillfen::VibeManager>();
        loader = world.CreateObject("SceneLoader")->AddComponent<General::SceneManagement::SceneLoader>();
    }
    ~ScreenServices() { audio.Detach(); }

    float Exposure() const { return volume->Get<Engine::ColorAdjustments>()->PostExposure(); }

    // How many outputs play the event now.
    int Playing(EventClipType type) const { return Testing::PlayingCount(*audioManager, type); }

private:
    static std::shared_ptr<const General::Audio::EventAudioClip> Clip(EventClipType type,
                                                                      const std::string& credits) {
        const bool music = type == EventClipType::AmbientMusic || type == EventClipType::AmbientSounds ||
                           type == EventClipType::GameSoundtrack;
        auto tone = std::make_shared<Engine::AudioClip>(
            "tone", 48000, 1, std::vector<float>(static_cast<size_t>(music ? 48000 : 4800), 0.25f));
        auto clip = std::make_shared<General::Audio::EventAudioClip>();
        clip->SetClipType(type);
        clip->SetClips({{tone, credits, !credits.empty()}});
        clip->SetLoops(music);
        return clip;
    }
};

} // namespace Testing

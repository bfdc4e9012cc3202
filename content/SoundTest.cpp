/*
 * Plays the audio events in turn through an audio manager built in a small world of its own, which
 * holds little besides an object pool for the audio sources. Run loads the clips, makes the music
 * and picks the device, then for each event prints the name, plays it and lets frames pass. RunFor
 * is what moves time on, either in fixed steps at full speed or by the clock.
 */
#include "content/SoundTest.h"

#include "audio/AudioManager.h"
#include "audio/EventClipType.h"
#include "content/AssetLocator.h"
#include "content/AudioContent.h"
#include "core/ObjectPool.h"
#include "platform/assets/AssetObject.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/random/Random.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "procedural/sound/SoundLibrary.h"

#include <chrono>
#include <thread>

namespace Quillfen::Content {

namespace {

using General::Audio::Enums;

constexpr float FRAME = 1.0f / 60.0f;

// These types get the longer time and an explicit Stop. A lasting sound left out of this list
// would play on under the events after it.
bool IsLong(Enums::EventClipType type) {
    switch (type) {
    case Enums::EventClipType::AmbientMusic:
    case Enums::EventClipType::GameSoundtrack:
    case Enums::EventClipType::FirstRunSoundtrack:
    case Enums::EventClipType::AmbientSounds: return true;
    default: return false;
    }
}

// Runs frames for `seconds`: at once on the virtual device, in step with the clock otherwise.
void RunFor(Engine::Runtime& world, float seconds, bool headless) {
    using Clock = std::chrono::steady_clock;
    if (headless) {
        // Adding a half rounds to the nearest whole frame: 1.2 seconds gives 72 frames.
        for (int frames = static_cast<int>(seconds / FRAME + 0.5f); frames > 0; --frames) world.Frame(FRAME);
        return;
    }
    const auto end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
    auto last = Clock::now();
    while (last < end) {
        std::this_thread::sleep_for(std::chrono::duration<float>(FRAME));
        const auto now = Clock::now();
        // Passes the time measured, not FRAME, since a sleep can last longer than asked and the
        // world would fall behind the clock.
        world.Frame(std::chrono::duration<float>(now - last).count());
        last = now;
    }
}

} // namespace

int SoundTest::Run(const Options& options, std::ostream& out, std::unique_ptr<Engine::AudioDevice> speaker) {
    SoundLibrary& sounds = SoundLibrary::Instance();
    std::vector<std::shared_ptr<const General::Audio::EventAudioClip>> clips;
    try {
        // Loading comes before the music is made, so a bad asset ends the run without that wait.
        clips = AudioContent::LoadEventClips(AssetLocator::Folder(), sounds);
    } catch (const Engine::AssetError& error) {
        out << error.what() << std::endl;
        return 1;
    }
    out << "Making the music..." << std::endl;
    sounds.MakeMusic();
    sounds.WaitUntilReady();
    // Muted, there is nothing to listen to, so nothing to wait for either.
    const bool virtualDevice = options.headless || options.mute;
    if (virtualDevice) speaker.reset();
    auto audio = std::make_unique<Engine::AudioSystem>(std::move(speaker));
    // Only the virtual device takes a listener, so with a real speaker the cast gives null and the
    // option has no effect.
    if (auto* device = dynamic_cast<Engine::VirtualAudioDevice*>(&audio->Device()))
        device->SetListener(options.listener);
    out << "Sound test on the " << audio->Device().Name() << " audio device" << std::endl;

    int result = 0;
    {
        // The world sits in an inner block so that it is destroyed before the audio system it was
        // attached to.
        Engine::Runtime world;
        // A fixed seed, so that draws from this generator repeat from run to run.
        Engine::Random::InitState(1);
        audio->Attach(world);
        {
            Engine::Runtime::ConstructionScope scope(world);
            Engine::SceneObject* pools = world.CreateObject("ObjectPool");
            scope.Add(pools);
            pools->AddComponent<ObjectPooling::ObjectPool>(
                std::vector<ObjectPooling::PoolInfo>{AudioContent::AudioSourcePool()});
        }
        General::Audio::AudioManager* manager = AudioContent::CreateAudioManager(world, std::move(clips));
        world.Frame(FRAME);
        for (int i = 0; i < General::Audio::EVENT_CLIP_TYPE_COUNT; ++i) {
            const auto type = static_cast<Enums::EventClipType>(i);
            out << General::Audio::EventClipTypeName(type) << std::endl;
            if (!manager->Play(type)) {
                out << "  (no sound for this event)" << std::endl;
                // A silent event does not stop the test: the rest still play, and the result stays
                // 1.
                result = 1;
            }
            if (IsLong(type)) {
                RunFor(world, options.musicSeconds, virtualDevice);
                manager->Stop(type);
                // Leaves time for the fade-out before the next event starts.
                RunFor(world, 1.5f, virtualDevice);
            } else {
                RunFor(world, options.effectSeconds, virtualDevice);
            }
        }
        RunFor(world, 1.0f, virtualDevice);
        // Detached while the world still exists, after a last second in which the final sound can
        // ring out.
        audio->Detach();
    }
    return result;
}

} // namespace Quillfen::Content

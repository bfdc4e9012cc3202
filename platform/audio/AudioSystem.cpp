/*
 * Ties a mixer to its device for the system's lifetime, makes the newest system the current
 * instance, and forwards each frame's duration to the device while attached.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/log/Log.h"
#include "platform/scene/Runtime.h"

#include <string>

namespace Engine {

namespace {
AudioSystem* instance = nullptr;
uint64_t lastId = 0;
} // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : _mixer(std::make_unique<Mixer>()), _device(std::move(device)), _id(++lastId) {
    if (!_device) _device = std::make_unique<VirtualAudioDevice>();
    _retained.reserve(256);
    _device->Start(*_mixer);
    instance = this;
}

AudioSystem::~AudioSystem() {
    // Frames stop reaching the device first, then it stops pulling; only after that may the mixer
    // and the retained clips be destroyed.
    Detach();
    _device->Shutdown();
    _device.reset();
    // A newer system may have taken over the pointer, which must then stay.
    if (instance == this) instance = nullptr;
}

AudioSystem* AudioSystem::Instance() { return instance; }

void AudioSystem::Attach(Runtime& world) {
    Detach();
    _world = &world;
    _frameToken =
        world.FrameEnded.Subscribe([this](float realSeconds) { _device->Advance(realSeconds); }, this);
}

void AudioSystem::Detach() {
    if (_world) _world->FrameEnded.Unsubscribe(_frameToken);
    _world = nullptr;
    _frameToken = 0;
}

void AudioSystem::Retain(const std::shared_ptr<const AudioClip>& clip) {
    // The clip carries the id of its last retainer, so replaying it adds no second entry.
    if (!clip || clip->RetainedBy() == _id) return;
    clip->SetRetainedBy(_id);
    _retained.push_back(clip);
}

} // namespace Engine

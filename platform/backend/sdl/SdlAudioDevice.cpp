/*
 * Opens SDL's default audio output and feeds it from the mixer. Open makes the device paused,
 * Start publishes the mixer and unpauses, and SDL's audio thread then calls Callback for each
 * buffer. The atomic mixer pointer is what the two threads share; Shutdown clears it under SDL's
 * device lock, before the owner lets the mixer go.
 */
#include "platform/backend/sdl/SdlAudioDevice.h"

#include "platform/backend/sdl/AlsaMessages.h"
#include "platform/log/Log.h"

#include "platform/audio/Mixer.h"

#include <SDL.h>
#include <cstring>

namespace Engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    SilenceAlsaMessages(); // what they would say, the game's warning says once
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::CHANNELS;
    want.samples = BUFFER_FRAMES;
    want.callback = &SdlAudioDevice::Callback;
    // The callback finds the device through userdata, so make the object first.
    auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(0, "", BUFFER_FRAMES));
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        // The message is copied before the subsystem quits, as later SDL calls may replace it.
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Until this line the id is 0, which tells the destructor that there is nothing to close and
    // no subsystem reference to give back.
    device->_device = id;
    const char* driver = SDL_GetCurrentAudioDriver();
    device->_driver = driver ? driver : "sdl";
    device->_bufferFrames = have.samples;
    return device;
}

SdlAudioDevice::SdlAudioDevice(uint32_t device, std::string driver, int bufferFrames)
    : _device(device), _driver(std::move(driver)), _bufferFrames(bufferFrames) {}

SdlAudioDevice::~SdlAudioDevice() {
    Shutdown();
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Start(Mixer& mixer) {
    // Stored before unpausing, so the first callback already finds the mixer.
    _mixer.store(&mixer, std::memory_order_release);
    if (_device != 0) SDL_PauseAudioDevice(_device, 0);
}

void SdlAudioDevice::Shutdown() {
    if (_device != 0) {
        // Taking the device lock waits for a running callback, so the mixer is free after this.
        SDL_PauseAudioDevice(_device, 1);
        SDL_LockAudioDevice(_device);
        _mixer.store(nullptr, std::memory_order_release);
        SDL_UnlockAudioDevice(_device);
    }
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    Mixer* mixer = device->_mixer.load(std::memory_order_acquire);
    // Length is in bytes: a stereo float frame takes 8, so 4096 bytes are 512 frames.
    const int frames = length / static_cast<int>(sizeof(float) * Mixer::CHANNELS);
    // With no mixer the buffer still has to be filled, since SDL plays whatever it holds; zero is
    // silence in float samples.
    if (!mixer) {
        std::memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    mixer->Render(reinterpret_cast<float*>(stream), frames);
}

std::unique_ptr<AudioDevice> SdlAudioDevice::OpenOrWarn() {
    std::string error;
    std::unique_ptr<AudioDevice> device = Open(error);
    if (!device) Log::Warning("No sound device (" + error + "); playing silently.");
    return device;
}

} // namespace Engine

/*
 * Opens SDL's audio output and feeds it from a Mixer that the device borrows but does not own.
 * OpenOrWarn returns a device that is still paused, Start hands over the mixer and lets the
 * callback run, and Shutdown or the destructor stops it. Without a mixer the callback writes
 * silence.
 */
#include "platform/backend/web/WebAudioDevice.h"

#include "platform/audio/Mixer.h"
#include "platform/log/Log.h"

#include <SDL.h>

#include <cstring>

namespace Engine {

std::unique_ptr<AudioDevice> WebAudioDevice::OpenOrWarn() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound in this browser (") + SDL_GetError() + "); playing silently.");
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::CHANNELS;
    want.samples = BUFFER_FRAMES;
    want.callback = &WebAudioDevice::Callback;
    // Made with id 0 before the output is opened, because SDL needs its address as userdata. If
    // opening fails, the destructor sees 0 and neither closes a device nor quits the subsystem a
    // second time.
    auto device = std::unique_ptr<WebAudioDevice>(new WebAudioDevice(0));
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // The page makes its context at the mixer's rate; where the browser gave
    // another, SDL converts.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Log::Warning(std::string("No sound in this browser (") + SDL_GetError() + "); playing silently.");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->_device = id;
    return device;
}

WebAudioDevice::~WebAudioDevice() {
    Shutdown();
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void WebAudioDevice::Start(Mixer& mixer) {
    _mixer = &mixer;
    if (_device != 0) SDL_PauseAudioDevice(_device, 0);
}

void WebAudioDevice::Shutdown() {
    // One thread: no callback runs while this does.
    if (_device != 0) SDL_PauseAudioDevice(_device, 1);
    _mixer = nullptr;
}

void WebAudioDevice::Callback(void* self, uint8_t* stream, int length) {
    Mixer* mixer = static_cast<WebAudioDevice*>(self)->_mixer;
    if (!mixer) {
        std::memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    // SDL counts bytes and the mixer counts frames: with 2 channels, 16384 bytes are 2048 frames.
    mixer->Render(reinterpret_cast<float*>(stream),
                  length / static_cast<int>(sizeof(float) * Mixer::CHANNELS));
}

} // namespace Engine

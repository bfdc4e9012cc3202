#include "platform/backend/web/WebAudioDevice.h"

#include "platform/audio/Mixer.h"
#include "platform/log/Log.h"

#include <SDL.h>

#include <cstring>

namespace Engine {

namespace {

// SDL's device is opened once for the page and never closed: closing it closes
// the page's AudioContext, which only another touch could start again, and a
// page boots a world anew for every replay it plays. Each world's device object
// takes it over in turn.
SDL_AudioDeviceID pageDevice = 0;
WebAudioDevice* current = nullptr;

SDL_AudioDeviceID OpenPageDevice(SDL_AudioCallback callback, int bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound in this browser (") + SDL_GetError() + "); playing silently.");
        return 0;
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::CHANNELS;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = callback;
    SDL_AudioSpec have{};
    // The page makes its context at the mixer's rate; where the browser gave
    // another, SDL converts.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Log::Warning(std::string("No sound in this browser (") + SDL_GetError() + "); playing silently.");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return id;
}

} // namespace

std::unique_ptr<AudioDevice> WebAudioDevice::OpenOrWarn() {
    if (pageDevice == 0) pageDevice = OpenPageDevice(&WebAudioDevice::Callback, BUFFER_FRAMES);
    if (pageDevice == 0) return nullptr;
    auto device = std::unique_ptr<WebAudioDevice>(new WebAudioDevice(pageDevice));
    current = device.get();
    return device;
}

WebAudioDevice::~WebAudioDevice() {
    Shutdown();
    if (current == this) current = nullptr;
}

void WebAudioDevice::Start(Mixer& mixer) {
    _mixer = &mixer;
    if (_device != 0) SDL_PauseAudioDevice(_device, 0);
}

void WebAudioDevice::Shutdown() {
    // One thread: no callback runs while this does.
    if (_device != 0 && current == this) SDL_PauseAudioDevice(_device, 1);
    _mixer = nullptr;
}

void WebAudioDevice::Callback(void*, uint8_t* stream, int length) {
    Mixer* mixer = current ? current->_mixer : nullptr;
    if (!mixer) {
        std::memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    mixer->Render(reinterpret_cast<float*>(stream),
                  length / static_cast<int>(sizeof(float) * Mixer::CHANNELS));
}

} // namespace Engine

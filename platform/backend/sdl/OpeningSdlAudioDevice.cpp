/*
 * Plays the mixer through a speaker that a second thread opens, with a virtual device standing in
 * until then. The opening thread writes its results, then raises a flag; the game thread sees the
 * flag in Start or Advance, joins the thread and settles once, moving the mixer to the speaker or
 * logging the failure.
 */
#include "platform/backend/sdl/OpeningSdlAudioDevice.h"

#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/log/Log.h"
#include "platform/time/RunTimings.h"

namespace Engine {

OpeningSdlAudioDevice::OpeningSdlAudioDevice() {
    _opening = std::thread([this] {
        const double started = RunTimings::Now();
        _speaker = SdlAudioDevice::Open(_error);
        _openingMilliseconds = RunTimings::Now() - started;
        // Release pairs with the acquire in HandOverOnceOpen, so a raised flag means the speaker,
        // error and timing are already written.
        _opened.store(true, std::memory_order_release);
    });
}

OpeningSdlAudioDevice::~OpeningSdlAudioDevice() {
    Shutdown();
    // A joinable std::thread must not be destroyed, and the lambda still writes members through
    // `this`.
    if (_opening.joinable()) _opening.join();
}

void OpeningSdlAudioDevice::Start(Mixer& mixer) {
    _mixer = &mixer;
    _meanwhile.Start(mixer);
    HandOverOnceOpen(false);
}

void OpeningSdlAudioDevice::Shutdown() {
    if (_settled && _speaker) _speaker->Shutdown();
    _meanwhile.Shutdown();
    _mixer = nullptr;
}

void OpeningSdlAudioDevice::Advance(float realSeconds) {
    HandOverOnceOpen(false);
    if (!_settled || !_speaker) _meanwhile.Advance(realSeconds);
}

void OpeningSdlAudioDevice::FinishOpening() { HandOverOnceOpen(true); }

void OpeningSdlAudioDevice::HandOverOnceOpen(bool wait) {
    // Without waiting, an unfinished opening returns at once and the next Advance asks again.
    if (_settled || !_mixer || (!wait && !_opened.load(std::memory_order_acquire))) return;
    _opening.join();
    _settled = true;
    RunTimings::Add("audio_device_opening", _openingMilliseconds);
    if (!_speaker) {
        Log::Warning("No sound device (" + _error + "); playing silently.");
        return;
    }
    // The virtual device mixes on this thread: it stops before the speaker's thread begins.
    _meanwhile.Shutdown();
    _speaker->Start(*_mixer);
}

bool OpeningSdlAudioDevice::IsAudible() const {
    return !_settled || _speaker != nullptr;
}

std::string_view OpeningSdlAudioDevice::Name() const {
    if (!_settled) return "opening";
    return _speaker ? _speaker->Name() : _meanwhile.Name();
}

} // namespace Engine

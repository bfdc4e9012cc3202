/*
 * Swaps the ambience for a game track when scoring starts and back when the game ends. The audio
 * manager holds the playing sources, and this class keeps only which track it chose and whether it
 * started. Without an audio manager the helpers do nothing, yet the first-run key and the flags
 * are still set.
 */
#include "game/GameSoundtrack.h"

#include "audio/AudioManager.h"
#include "audio/EventAudioSource.h"
#include "core/Constants.h"
#include "platform/storage/SettingsStore.h"

namespace Quillfen {

namespace {

using General::Audio::AudioManager;
using EventClipType = General::Audio::Enums::EventClipType;

void StopTrack(EventClipType eventType) {
    if (AudioManager* audio = AudioManager::Instance())
        if (General::Audio::EventAudioSource* source = audio->GetPlayingSource(eventType)) source->Stop();
}

bool IsTrackPlaying(EventClipType eventType) {
    AudioManager* audio = AudioManager::Instance();
    return audio && audio->GetPlayingSource(eventType);
}

void PlayTrack(EventClipType eventType) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(eventType);
}

} // namespace

void GameSoundtrack::Start() {
    // Only the key's presence counts, not its value.
    if (!Engine::SettingsStore::HasKey(Constants::FIRST_RUN_KEY)) {
        if (!IsTrackPlaying(EventClipType::FirstRunSoundtrack)) PlayTrack(EventClipType::FirstRunSoundtrack);
        _isPlayingFirstRunSong = true;
        // Written now, not at the end: a first game abandoned midway still counts.
        Engine::SettingsStore::SetInt(Constants::FIRST_RUN_KEY, 1);
        Engine::SettingsStore::Save();
    } else if (!IsTrackPlaying(EventClipType::GameSoundtrack)) {
        PlayTrack(EventClipType::GameSoundtrack);
    }
    StopTrack(EventClipType::AmbientMusic);
    _started = true;
}

void GameSoundtrack::Stop() {
    if (!_started) return;
    // The flag decides, not the stored key, which Start has already written by now.
    StopTrack(_isPlayingFirstRunSong ? EventClipType::FirstRunSoundtrack : EventClipType::GameSoundtrack);
    PlayTrack(EventClipType::AmbientMusic);
}

} // namespace Quillfen

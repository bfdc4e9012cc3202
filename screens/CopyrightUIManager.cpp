/*
 * Turns each credit the audio manager announces into banner text and starts a routine that fades
 * the banner in, waits and fades it out. Awake subscribes and OnDestroy unsubscribes, with a flag
 * linking the two. Showings share one text buffer and one wait object, but each runs its own
 * routine.
 */
#include "screens/CopyrightUIManager.h"

#include "audio/AudioManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "screens/CanvasFade.h"

namespace Quillfen {

namespace {

constexpr size_t TEXT_ROOM = 512;

void AppendWithLineBreaks(const std::string& info, std::string& text) {
    for (size_t i = 0; i < info.size(); ++i) {
        // A backslash at the very end has no partner and is copied as it stands. The four
        // characters a, \, n, b give a, a line break and b.
        if (info[i] == '\\' && i + 1 < info.size() && info[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += info[i];
        }
    }
}

} // namespace

void CopyrightUIManager::Awake() {
    _text.reserve(TEXT_ROOM);
    General::Audio::AudioManager* audio = General::Audio::AudioManager::Instance();
    if (!audio) return;
    audio->OnDisplayInfo.Subscribe([this](const std::string& info) { ShowMusicInfo(info); }, this);
    _listening = true;
}

void CopyrightUIManager::OnDestroy() {
    if (!_listening) return;
    if (General::Audio::AudioManager* audio = General::Audio::AudioManager::Instance())
        audio->OnDisplayInfo.UnsubscribeAll(this);
}

void CopyrightUIManager::ShowMusicInfo(const std::string& info) {
    _text = "Now Playing:\n\n";
    AppendWithLineBreaks(info, _text);
    if (_label) _label->SetText(_text);
    StartRoutine(ShowRoutine());
}

Engine::Routine CopyrightUIManager::ShowRoutine() {
    if (_canvasFade) _canvasFade->Show(true, FADE_SECONDS);
    co_await _waitForMusicInfo;
    if (_canvasFade) _canvasFade->Show(false, FADE_SECONDS);
}

} // namespace Quillfen

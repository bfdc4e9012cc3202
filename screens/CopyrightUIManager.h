#pragma once

#include "platform/routine/Routine.h"
#include "platform/routine/WaitObject.h"
#include "platform/scene/Component.h"

#include <string>

namespace Engine {
class TextLabel;
}

namespace General::Animation {
class CanvasFade;
}

namespace Quillfen {

// The now-playing banner: when a music track starts, the audio manager
// announces its credit and the banner fades in with it for seven real seconds.
// A credit typed with a backslash and an n breaks the line there.
class CopyrightUIManager : public Engine::Component {
public:
    static constexpr float SHOW_SECONDS = 7.0f;
    static constexpr float FADE_SECONDS = 2.0f;

    CopyrightUIManager(Engine::TextLabel* label, General::Animation::CanvasFade* canvasFade)
        : _label(label), _canvasFade(canvasFade) {}

    // Each call shows the banner anew; an earlier showing is not cut short,
    // so its fade-out may come before the later one's seven seconds are up.
    void ShowMusicInfo(const std::string& info);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine ShowRoutine();

    Engine::TextLabel* _label;
    General::Animation::CanvasFade* _canvasFade;
    Engine::WaitObject _waitForMusicInfo{SHOW_SECONDS};
    // The banner's text is made here, in room kept from the start: a track
    // starting in play allocates nothing.
    std::string _text;
    bool _listening = false;
};

} // namespace Quillfen

#pragma once

#include "audio/AudioManager.h"
#include "audio/EventAudioClip.h"
#include "audio/EventAudioSource.h"
#include "audio/EventClipObserver.h"
#include "platform/audio/AudioOutput.h"

namespace Testing {

// How many of the manager's outputs play an event of `type` now.
inline int PlayingCount(const General::Audio::AudioManager& manager,
                        General::Audio::Enums::EventClipType type) {
    int count = 0;
    for (const auto& source : manager.Sources())
        if (source && source->Source()->IsPlaying() && source->GetEventClipObserver() &&
            source->GetEventClipObserver()->EventClip().ClipType() == type)
            ++count;
    return count;
}

} // namespace Testing

/*
 * Draws a variant by random index, passing the variant count as the upper bound, so an empty list
 * has no valid index.
 */
#include "audio/EventAudioClip.h"

#include "platform/random/Random.h"

#include <cassert>

namespace General::Audio {

const EventAudioClip::ClipInfo& EventAudioClip::EventClipInfo() const {
    assert(!_clips.empty() && "an event's asset holds at least one variant");
    return _clips[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(_clips.size())))];
}

} // namespace General::Audio

/*
 * Starts a fade through the shared post-processing animator, or does nothing when there is none.
 */
#include "content/SceneFadeIn.h"

#include "effects/AnimatablePostProcessUtil.h"

namespace Quillfen::Content {

void SceneFadeIn::Start() {
    if (auto* post = General::Animation::AnimatablePostProcessUtil::Instance())
        post->FadeIn(_fromExposure, _seconds);
}

} // namespace Quillfen::Content

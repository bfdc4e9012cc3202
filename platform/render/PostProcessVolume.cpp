/*
 * Copies the effects a volume holds into the frame's flat settings, and keeps the volume listed in
 * its world's RenderWorld between OnEnable and OnDisable.
 */
#include "platform/render/PostProcessVolume.h"

#include "platform/render/RenderWorld.h"

namespace Engine {

void PostProcessVolume::Fill(PostProcessSettings& s) const {
    // RenderFrame::Clear leaves the post settings alone, so without this reset an effect since
    // removed would stay on from an earlier frame.
    s = PostProcessSettings{};
    if (_colorAdjustments) {
        s.colorAdjustments = true;
        s.postExposure = _colorAdjustments->PostExposure();
        s.contrast = _colorAdjustments->Contrast();
        s.colorFilter = _colorAdjustments->ColorFilter();
        s.hueShift = _colorAdjustments->HueShift();
        s.saturation = _colorAdjustments->Saturation();
    }
    if (_chromaticAberration) {
        s.chromaticAberration = true;
        s.chromaticIntensity = _chromaticAberration->Intensity();
    }
    if (_bloom) {
        s.bloom = true;
        s.bloomIntensity = _bloom->Intensity();
        s.bloomTint = _bloom->Tint();
        s.bloomThreshold = _bloom->Threshold();
        s.bloomScatter = _bloom->Scatter();
    }
}

// Add appends, so a volume that is switched off and on again queues behind those already listed.
void PostProcessVolume::OnEnable() { RenderWorld::Of(World()).Add(*this); }

void PostProcessVolume::OnDisable() { RenderWorld::Of(World()).Remove(*this); }

} // namespace Engine

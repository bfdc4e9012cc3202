#pragma once

#include "platform/render/Bloom.h"
#include "platform/render/ChromaticAberration.h"
#include "platform/render/ColorAdjustments.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/Component.h"

#include <optional>
#include <type_traits>

namespace Engine {

// Screen-wide post-processing: up to three effects, each optional (an absent
// one is skipped). Volumes are global: the first live one fills the frame's
// settings. Effects are reached by type:
//   if (ColorAdjustments* c = volume->Get<ColorAdjustments>()) c->SetPostExposure(-10);
class PostProcessVolume : public Component {
public:
    template <typename T> bool Has() const { return Slot<T>().has_value(); }
    // The effect, added with its defaults if absent.
    template <typename T> T& Add() {
        auto& slot = Slot<T>();
        if (!slot) slot.emplace();
        return *slot;
    }
    template <typename T> void Remove() { Slot<T>().reset(); }
    template <typename T> T* Get() { return Has<T>() ? &*Slot<T>() : nullptr; }
    template <typename T> const T* Get() const { return Has<T>() ? &*Slot<T>() : nullptr; }

    // The settings this volume gives the frame.
    void Fill(PostProcessSettings& settings) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    template <typename T> std::optional<T>& Slot() {
        return const_cast<std::optional<T>&>(static_cast<const PostProcessVolume*>(this)->Slot<T>());
    }
    template <typename T> const std::optional<T>& Slot() const {
        if constexpr (std::is_same_v<T, ColorAdjustments>)
            return _colorAdjustments;
        else if constexpr (std::is_same_v<T, ChromaticAberration>)
            return _chromaticAberration;
        else {
            static_assert(std::is_same_v<T, Bloom>, "a post-processing effect");
            return _bloom;
        }
    }

    std::optional<ColorAdjustments> _colorAdjustments;
    std::optional<ChromaticAberration> _chromaticAberration;
    std::optional<Bloom> _bloom;
};

} // namespace Engine

#pragma once

namespace Engine {
class SceneObject;
}

namespace Quillfen {
class ICharacterSpikeManager;
}

namespace Quillfen::Content {

// The craft's spike shield: a ring of spikes on a "SpikeShield" child of the
// craft that spins like a saw while the shield is up, on the "PlayerSpike"
// layer so grunt bullets stop on it, and bursts round the craft as it comes
// up, loses a spike and goes down. The ring spins on its own object, so the
// craft itself keeps aiming where the player points. The craft's tuning
// colours the spikes and their trails; the pictures come from the sprite atlas.
class SpikeShield {
public:
    static constexpr int SPIKE_COUNT = 8;
    static constexpr float RING_RADIUS = 0.72f;

    static Quillfen::ICharacterSpikeManager* AddTo(Engine::SceneObject& craft);
};

} // namespace Quillfen::Content

#pragma once

namespace Quillfen {

class BaseSawGruntInfo;

// The grunt body as its shell drives it: the shell revives the body with a
// spawn's record, puts it to sleep, and asks whether it is in use. The first
// implementation found on the grunt's root or below it is the shell's body.
class ISawGruntShellBody {
public:
    virtual ~ISawGruntShellBody() = default;

    // From revival until the end of the death sequence (still true while dying).
    // Hides EngineObject::IsAlive on a body component, as a bullet's does.
    virtual bool IsAlive() const = 0;
    virtual bool IsDying() const = 0;
    // Dormant: hidden, not touchable, not pursuing.
    virtual void OnInstantiated() = 0;
    // Takes a spawn's record; `info` stays valid until the next one.
    virtual void ApplyInfoParameters(const BaseSawGruntInfo& info) = 0;
    // Revived with the record last applied.
    virtual void Reset() = 0;
    virtual void ClearTrails() = 0;
    virtual void SetTrailLayerOrder(int order) = 0;
};

} // namespace Quillfen

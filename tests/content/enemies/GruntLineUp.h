#pragma once

// Grunts of every colour taken from their pools and brought to life where a
// test wants them, as their spawners would, with a record drawn from their
// colour's profile.

#include "content/enemies/GruntKinds.h"
#include "content/spawning/GruntProfiles.h"
#include "core/ObjectPool.h"
#include "enemies/BaseSawGrunt.h"
#include "enemies/BaseSawGruntBody.h"
#include "enemies/BlueSawGruntProfile.h"
#include "enemies/RedSawGruntProfile.h"
#include "enemies/YellowSawGruntProfile.h"
#include "platform/scene/SceneObject.h"

namespace Testing::Content {

inline Quillfen::SawGruntInfoRecord DrawRecord(Quillfen::Content::GruntColour colour) {
    const Quillfen::BaseSawGruntProfile* profile = Quillfen::Content::GruntProfiles::Of(colour);
    if (!profile) return Quillfen::BaseSawGruntInfo{};
    const Quillfen::BaseSawGruntInfo base = profile->DrawInfo();
    if (const auto* blue = dynamic_cast<const Quillfen::BlueSawGruntProfile*>(profile))
        return blue->MakeInfo(base);
    if (const auto* red = dynamic_cast<const Quillfen::RedSawGruntProfile*>(profile))
        return red->MakeInfo(base);
    if (const auto* yellow = dynamic_cast<const Quillfen::YellowSawGruntProfile*>(profile))
        return yellow->MakeInfo(base);
    return base;
}

// The next free grunt of `colour`'s pool; none when the pool is missing or busy.
inline Quillfen::BaseSawGrunt* TakeGrunt(Quillfen::Content::GruntColour colour) {
    ObjectPooling::ObjectPool* pools = ObjectPooling::ObjectPool::Instance();
    ObjectPooling::PoolEntity* pool =
        pools ? pools->GetPoolEntity(Quillfen::Content::GruntKinds::Of(colour).poolType) : nullptr;
    ObjectPooling::IPoolable* member = pool ? pool->GetSpawanable() : nullptr;
    return member ? member->GetSpawnableObject()->GetComponent<Quillfen::BaseSawGrunt>() : nullptr;
}

// Revives `grunt` at `position` with a fresh record of its colour, standing
// still unless `speed` says otherwise.
inline void SpawnAt(Quillfen::BaseSawGrunt& grunt, Quillfen::Content::GruntColour colour,
                    Engine::Vector2 position, Engine::Transform* target = nullptr, float speed = 0.0f) {
    Quillfen::SawGruntInfoRecord record = DrawRecord(colour);
    std::visit([speed](auto& info) { info.MovementSpeed = speed; }, record);
    grunt.SetPosition(position);
    grunt.GetTransform().SetPosition(position);
    grunt.SetTarget(target);
    grunt.SetInfo(record);
    grunt.OnSpawn();
}

inline Quillfen::BaseSawGruntBody* BodyOf(Quillfen::BaseSawGrunt& grunt) {
    return grunt.Object().GetComponentInChildren<Quillfen::BaseSawGruntBody>(true);
}

} // namespace Testing::Content

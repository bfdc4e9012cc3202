#pragma once

// Whole grunts for the body tests: a shell over a body with its sprites, trail
// and spikes, the records that dress them, and a game manager whose scoring
// only counts, so what a grunt reports can be read back.

#include "GruntTestSupport.h"

#include "enemies/BaseSawGrunt.h"
#include "enemies/BaseSawGruntBody.h"
#include "enemies/BaseSawGruntInfo.h"
#include "game/GameManager.h"
#include "game/GameParamsInfo.h"
#include "game/IGameScoreManager.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/ParticleEffect.h"
#include "weapons/BaseBullet.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace Testing::Enemies {

constexpr int PLAYER_LAYER = 8;
constexpr int GRUNT_LAYER = 9;
constexpr float SPIKE_RADIUS = 0.6f;

inline void NameLayers() {
    Engine::PhysicsLayers::SetLayerName(PLAYER_LAYER, "Player");
    Engine::PhysicsLayers::SetLayerName(GRUNT_LAYER, "Grunt");
}

// A death burst whose emission lasts `seconds`.
inline Engine::ObjectTemplate DeathEffect(float seconds, float startSize = 0.4f) {
    return {"DeathFX", [seconds, startSize](Engine::SceneObject& root) {
                Engine::ParticleSettings settings;
                settings.duration = seconds;
                settings.startSize = {startSize, 2.0f * startSize};
                settings.AddBurst(0.0f, 8);
                root.AddComponent<Engine::ParticleEffect>(settings);
            }};
}

// A record of sound, round values: 5 health on the body and on each spike.
inline Quillfen::BaseSawGruntInfo Record(const Quillfen::BaseSawGruntInfo::TemplateList* deathFX = nullptr) {
    Quillfen::BaseSawGruntInfo info;
    info.Score = 10.0f;
    info.ScoreMultiplier = 1.0f;
    info.Scale = 1.0f;
    info.MovementSpeed = 3.0f;
    info.BodyColor = {0.25f, 1.0f, 0.45f, 1.0f};
    info.BodyHighlightColor = {0.8f, 1.0f, 0.9f, 1.0f};
    info.BodyFadeDuration = 0.25f;
    info.MaxHP = 5.0f;
    info.PushBackMultiplier = 2.0f;
    info.BodyTrailDuration = 0.5f;
    info.DeathFXTemplates = deathFX;
    info.DeathFXColor = {0.25f, 1.0f, 0.45f, 1.0f};
    info.SpikeColor = {0.5f, 1.0f, 0.6f, 1.0f};
    info.SpikeFadeDuration = 0.125f;
    info.MaxHPPerSpike = 5.0f;
    info.PushBackMultiplierPerSpike = 4.0f;
    info.SpikeTrailLocalPositionOffset = {0.0f, 0.2f};
    info.SpikeTrailDuration = 0.25f;
    info.SpikeTrailHighlightDuration = 0.125f;
    return info;
}

using BodyMaker = std::function<Quillfen::BaseSawGruntBody*(
    Engine::SceneObject& bodyObject, const Quillfen::BaseSawGruntBodySettings& settings)>;

inline Quillfen::BaseSawGruntBody* PlainBody(Engine::SceneObject& bodyObject,
                                             const Quillfen::BaseSawGruntBodySettings& settings) {
    return bodyObject.AddComponent<Quillfen::BaseSawGruntBody>(settings);
}

inline Quillfen::BaseSawGruntRenderer* AddSprite(Engine::SceneObject& object) {
    object.AddComponent<Engine::SpriteRenderer>();
    object.AddComponent<General::Animation::SpriteFade>();
    return object.AddComponent<Quillfen::BaseSawGruntRenderer>();
}

// A grunt as its pool template makes it: the shell on a root of mass 1 (so an
// impulse is the velocity it gives), the body on a child of the grunt layer
// with a solid collider, a highlight sprite and a trail, and `spikes` spikes
// spread evenly around the body, each pointing outward.
inline Engine::ObjectTemplate GruntWithBody(int spikes, BodyMaker makeBody = PlainBody) {
    return {
        "Grunt", [spikes, makeBody](Engine::SceneObject& root) {
            Engine::Runtime& world = root.World();
            auto* physics = root.AddComponent<Engine::PhysicsBody>();
            physics->SetMass(1.0f);
            root.AddComponent<General::Movement::TopDownMovement>(
                General::Movement::TopDownMovementSettings{.movementSpeed = 1.0f, .movementSmoothing = 0.0f});
            root.AddComponent<General::Movement::TopDownRotation>();
            root.AddComponent<Quillfen::BaseSawGrunt>();

            Engine::SceneObject* body = world.CreateObject("Body", &root.GetTransform());
            body->SetLayer(GRUNT_LAYER);
            body->AddComponent<Engine::CircleCollider>(0.5f);
            Quillfen::BaseSawGruntBodySettings settings;
            settings.mainRenderer = AddSprite(*body);
            settings.highlightRenderer = AddSprite(*world.CreateObject("Highlight", &body->GetTransform()));
            settings.mainTrail =
                world.CreateObject("Trail", &body->GetTransform())->AddComponent<Engine::TrailRenderer>();
            for (int i = 0; i < spikes; ++i) {
                auto* spike = MakeSpike<Quillfen::BaseSawGruntSpike>(world, &body->GetTransform());
                const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(spikes);
                const float radians = angle * 3.14159265f / 180.0f;
                spike->GetTransform().SetLocalPosition(
                    {-SPIKE_RADIUS * std::sin(radians), SPIKE_RADIUS * std::cos(radians)});
                spike->GetTransform().SetLocalAngle(angle);
            }
            makeBody(*body, settings);
        }};
}

// Counts what the game manager hands on to scoring.
struct ScoreCounter : Quillfen::IGameScoreManager {
    std::vector<float> scores;
    float income = 0.0f;
    std::function<void()> onScore;
    void AddScore(float increment) override {
        scores.push_back(increment);
        if (onScore) onScore();
    }
    void AddPerSecondScoreMultiplier(float increment) override { income += increment; }
    void AddScoreMultiplierLevelMultiplier(float) override {}
    void OnPlayerDemoted() override {}
    void SaveScore() override {}
    int Score() const override { return 0; }
    void SetScoreMultiplierLevel(float) override {}
    void SetCanApplyScoreMultiplier(bool) override {}
};

// A game manager in its tutorial, where it takes far more spike kills than any
// test makes before it raises a shield, so its count reads back every spike kill.
inline Quillfen::GameManager* MakeGameManager(Engine::Runtime& world, ScoreCounter& score) {
    Quillfen::DifficultyParams tutorial;
    tutorial.SpikesRequiredForShield = 1000.0f;
    tutorial.TimeScaleDurationMultiplierLevel = 1.0f;
    auto params = std::make_shared<const Quillfen::GameParamsInfo>(
        std::vector<Quillfen::DifficultyParams>{tutorial}, tutorial);
    auto* manager = world.CreateObject("GameManager")
                        ->AddComponent<Quillfen::GameManager>(Quillfen::GameManagerSettings{}, params);
    manager->SetScoreManager(&score);
    manager->OnGunUnlocked(0);
    return manager;
}

// A bullet's collider, flying along `direction`, as what it touches hands it over.
inline Engine::Collider* Bullet(Engine::Runtime& world, float damage, float stoppingPower,
                                Engine::Vector2 direction = {0.0f, 1.0f}) {
    Engine::SceneObject* object = world.CreateObject("Bullet");
    object->GetTransform().SetPosition({100.0f, 100.0f});
    object->GetTransform().SetAngle(std::atan2(-direction.x, direction.y) * 180.0f / 3.14159265f);
    auto* collider = object->AddComponent<Engine::CircleCollider>(0.1f);
    collider->SetTrigger(true);
    object->AddComponent<General::Base::BaseBullet>(
        General::Base::BaseBulletSettings{.damage = damage, .stoppingPower = stoppingPower});
    return collider;
}

// One grunt made and put to sleep as its pool does, then revived with copies
// of a record as its spawner does.
template <typename Body = Quillfen::BaseSawGruntBody> struct Grunt {
    Engine::SceneObject* root = nullptr;
    Quillfen::BaseSawGrunt* shell = nullptr;
    Body* body = nullptr;
    Engine::PhysicsBody* physics = nullptr;

    Grunt(Engine::Runtime& world, const Engine::ObjectTemplate& gruntTemplate,
          Engine::Vector2 position = {}) {
        root = world.Instantiate(gruntTemplate, position, 0.0f);
        shell = root->GetComponent<Quillfen::BaseSawGrunt>();
        body = root->GetComponentInChildren<Body>(true);
        physics = root->GetComponent<Engine::PhysicsBody>();
        shell->OnInstantiated();
    }
    void Spawn(const Quillfen::BaseSawGruntInfo& info) {
        shell->SetInfo(info);
        shell->OnSpawn();
    }
    std::vector<float> SpikeHealth() const {
        std::vector<float> health;
        for (const Quillfen::BaseSawGruntSpike* spike : body->Spikes()) health.push_back(spike->Health());
        return health;
    }
    std::vector<bool> Unbroken() const {
        std::vector<bool> unbroken;
        for (const Quillfen::BaseSawGruntSpike* spike : body->Spikes())
            unbroken.push_back(spike->IsUnbroken());
        return unbroken;
    }
};

} // namespace Testing::Enemies

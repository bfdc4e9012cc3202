/*
 * Checks how a saw grunt profile turns its settings into the records it draws. The tests hand
 * settings to a profile, usually seed the shared random generator, and compare what DrawInfo or
 * DrawRecord gives with what went in. Drawn values are held against their ranges through one table
 * of fields, while numbers, gradients and template lists that are not random must come through as
 * the profile has them. Colour records are compared with a plain draw of the same profile under
 * the same seed. Because the generator is shared state, a test that repeats a draw has to seed
 * again right before it.
 */
#include "enemies/BaseSawGruntProfile.h"
#include "enemies/BlueSawGruntProfile.h"
#include "enemies/RedSawGruntProfile.h"
#include "enemies/YellowSawGruntProfile.h"
#include "platform/random/Random.h"
#include "platform/scene/ObjectTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>
#include <vector>

namespace {

using Quillfen::BaseSawGruntInfo;
using Quillfen::BaseSawGruntProfile;
using Quillfen::BaseSawGruntProfileSettings;
using Quillfen::FloatRange;

// A profile whose every range is wide, so a value taken from the wrong range shows.
BaseSawGruntProfileSettings VariedSettings() {
    BaseSawGruntProfileSettings s;
    // Where ranges overlap, it takes many draws to tell them apart. Scale and motion amplitude
    // share 0.65 to 0.9, so one amplitude of 0.8 says nothing, but an amplitude drawn evenly from
    // the scale range would pass its own limit of 0.9 in about 44 draws out of 100.
    s.distanceFromTargetTillMotionCurvesRange = {2.0f, 3.0f};
    s.motionAmplitudeRange = {0.4f, 0.9f};
    s.motionFrequncyRange = {5.0f, 6.0f};
    // Has to be true here: with it off, a draw gives amplitude and frequency 0, outside 0.4 to 0.9
    // and 5 to 6, and the check of all drawn fields would fail.
    s.isMotionCurvable = true;
    s.scaleRange = {0.65f, 1.1f};
    s.movementSpeedRange = {10.0f, 11.0f};
    s.movementSmoothingRange = {0.05f, 0.5f};
    s.rotationSpeedRange = {1000.0f, 2000.0f};
    s.timeToReachMaxRotationSpeedRange = {20.0f, 21.0f};
    s.timeToReachMinRotationSpeedRange = {30.0f, 31.0f};
    s.bodyTrailDurationRange = {40.0f, 41.0f};
    s.spikeTrailLocalPositionOffsetXRange = {-50.0f, -49.0f};
    s.spikeTrailLocalPositionOffsetYRange = {60.0f, 61.0f};
    s.spikeTrailDurationRange = {70.0f, 71.0f};
    s.spikeTrailHighlightDurationRange = {80.0f, 81.0f};
    s.score = 12.0f;
    s.scoreMultiplier = 0.25f;
    // These fixed numbers differ from a default profile's, so one that was not passed on would
    // show: 7 here against 5, then 3 against 5 and 1.5 against 1.
    s.maxHP = 7.0f;
    s.maxHPPerSpike = 3.0f;
    s.pushBackMultiplier = 1.5f;
    s.pushBackMultiplierPerSpike = 22.0f;
    s.bodyColor = {0.25f, 1.0f, 0.45f, 1.0f};
    s.bodyHighlightColor = {1.0f, 1.0f, 1.0f, 0.5f};
    s.deathFXColor = {0.1f, 0.2f, 0.3f, 1.0f};
    s.spikeColor = {0.4f, 0.5f, 0.6f, 1.0f};
    s.bodyFadeDuration = 0.4f;
    s.spikeFadeDuration = 2.5f;
    s.cameraShakeIntensityOnDeath = 6.0f;
    s.cameraShakeDurationOnDeath = 0.7f;
    s.timeScaleOnDeath = 0.35f;
    s.timeScaleDurationOnDeath = 0.2f;
    s.timeScalePriority = 3;
    s.cameraShakeIntensityOnSpikeDeath = 4.0f;
    s.cameraShakeDurationOnSpikeDeath = 0.6f;
    s.timeScaleOnSpikeDeath = 0.45f;
    s.timeScaleDurationOnSpikeDeath = 0.08f;
    s.bodyTrailColor = Engine::Gradient::Constant({1.0f, 0.0f, 0.0f, 1.0f});
    s.spikeTrailColor = Engine::Gradient::Constant({0.0f, 1.0f, 0.0f, 1.0f});
    s.spikeTrailHighlightColor = Engine::Gradient::Constant({0.0f, 0.0f, 1.0f, 1.0f});
    s.deathFXTemplates = BaseSawGruntInfo::TemplateList{};
    return s;
}

// Both ends count as inside, so a value drawn exactly on an end passes. The checks are EXPECT and
// not ASSERT, so one bad field does not stop the others from being checked.
void ExpectWithin(float value, FloatRange range, const char* what) {
    EXPECT_GE(value, range.min) << what;
    EXPECT_LE(value, range.max) << what;
}

// Every field a profile draws, beside the range it is drawn from.
struct DrawnField {
    // Used in the failure message; no field is looked up by it.
    const char* name;
    // A pointer to member rather than a range, so one row works on any settings object. The
    // backwards test writes through it as well as reading.
    FloatRange BaseSawGruntProfileSettings::*range;
    // A function, because the spike trail offset is drawn one axis at a time and a pointer to
    // member of the record cannot reach its x or y. The lambdas in the table capture nothing,
    // which is what lets them convert to this plain pointer.
    float (*value)(const BaseSawGruntInfo&);
};

// A range added to the profile needs a row here, or neither the range test nor the backwards test
// looks at it. RotatesClockwise has no row, since it is a yes or no without a range; a test of its
// own covers it.
const DrawnField DRAWN_FIELDS[] = {
    {"Scale", &BaseSawGruntProfileSettings::scaleRange, [](const BaseSawGruntInfo& i) { return i.Scale; }},
    {"MovementSpeed", &BaseSawGruntProfileSettings::movementSpeedRange,
     [](const BaseSawGruntInfo& i) { return i.MovementSpeed; }},
    {"MovementSmoothing", &BaseSawGruntProfileSettings::movementSmoothingRange,
     [](const BaseSawGruntInfo& i) { return i.MovementSmoothing; }},
    {"DistanceFromTargetTillMotionCurves",
     &BaseSawGruntProfileSettings::distanceFromTargetTillMotionCurvesRange,
     [](const BaseSawGruntInfo& i) { return i.DistanceFromTargetTillMotionCurves; }},
    {"MotionAmplitude", &BaseSawGruntProfileSettings::motionAmplitudeRange,
     [](const BaseSawGruntInfo& i) { return i.MotionAmplitude; }},
    {"MotionFrequency", &BaseSawGruntProfileSettings::motionFrequncyRange,
     [](const BaseSawGruntInfo& i) { return i.MotionFrequency; }},
    {"MaxRotationSpeed", &BaseSawGruntProfileSettings::rotationSpeedRange,
     [](const BaseSawGruntInfo& i) { return i.MaxRotationSpeed; }},
    {"TimeToReachMaxRotationSpeed", &BaseSawGruntProfileSettings::timeToReachMaxRotationSpeedRange,
     [](const BaseSawGruntInfo& i) { return i.TimeToReachMaxRotationSpeed; }},
    {"TimeToReachMinRotationSpeed", &BaseSawGruntProfileSettings::timeToReachMinRotationSpeedRange,
     [](const BaseSawGruntInfo& i) { return i.TimeToReachMinRotationSpeed; }},
    {"BodyTrailDuration", &BaseSawGruntProfileSettings::bodyTrailDurationRange,
     [](const BaseSawGruntInfo& i) { return i.BodyTrailDuration; }},
    {"SpikeTrailLocalPositionOffset.x", &BaseSawGruntProfileSettings::spikeTrailLocalPositionOffsetXRange,
     [](const BaseSawGruntInfo& i) { return i.SpikeTrailLocalPositionOffset.x; }},
    {"SpikeTrailLocalPositionOffset.y", &BaseSawGruntProfileSettings::spikeTrailLocalPositionOffsetYRange,
     [](const BaseSawGruntInfo& i) { return i.SpikeTrailLocalPositionOffset.y; }},
    {"SpikeTrailDuration", &BaseSawGruntProfileSettings::spikeTrailDurationRange,
     [](const BaseSawGruntInfo& i) { return i.SpikeTrailDuration; }},
    {"SpikeTrailHighlightDuration", &BaseSawGruntProfileSettings::spikeTrailHighlightDurationRange,
     [](const BaseSawGruntInfo& i) { return i.SpikeTrailHighlightDuration; }},
};

// The ranges are passed apart from the record, so a caller can check against other ranges than the
// ones the profile was given.
void ExpectEveryDrawnFieldWithin(const BaseSawGruntInfo& info, const BaseSawGruntProfileSettings& ranges) {
    for (const DrawnField& field : DRAWN_FIELDS)
        ExpectWithin(field.value(info), ranges.*field.range, field.name);
}

// Compares what can change from one draw to the next: the ranged values, with the two offsets
// taken together as one vector, and the turning direction. Shared values are left out, as they are
// the same in every draw of a profile. Floats are compared exactly, because the same seed should
// lead through the same arithmetic.
bool SameRecord(const BaseSawGruntInfo& a, const BaseSawGruntInfo& b) {
    return a.Scale == b.Scale && a.MovementSpeed == b.MovementSpeed &&
           a.MovementSmoothing == b.MovementSmoothing &&
           a.DistanceFromTargetTillMotionCurves == b.DistanceFromTargetTillMotionCurves &&
           a.MotionAmplitude == b.MotionAmplitude && a.MotionFrequency == b.MotionFrequency &&
           a.MaxRotationSpeed == b.MaxRotationSpeed &&
           a.TimeToReachMaxRotationSpeed == b.TimeToReachMaxRotationSpeed &&
           a.TimeToReachMinRotationSpeed == b.TimeToReachMinRotationSpeed &&
           a.RotatesClockwise == b.RotatesClockwise && a.BodyTrailDuration == b.BodyTrailDuration &&
           a.SpikeTrailLocalPositionOffset == b.SpikeTrailLocalPositionOffset &&
           a.SpikeTrailDuration == b.SpikeTrailDuration &&
           a.SpikeTrailHighlightDuration == b.SpikeTrailHighlightDuration;
}

// Every field a colour record inherits, compared one by one.
void ExpectSameBaseFields(const BaseSawGruntInfo& a, const BaseSawGruntInfo& b) {
    // One yes or no covers all the drawn fields, so a failure here does not tell which of them
    // differs; the checks below each report their own field.
    EXPECT_TRUE(SameRecord(a, b));
    EXPECT_EQ(a.Score, b.Score);
    EXPECT_EQ(a.ScoreMultiplier, b.ScoreMultiplier);
    EXPECT_EQ(a.BodyColor, b.BodyColor);
    EXPECT_EQ(a.BodyHighlightColor, b.BodyHighlightColor);
    EXPECT_EQ(a.BodyFadeDuration, b.BodyFadeDuration);
    EXPECT_EQ(a.MaxHP, b.MaxHP);
    EXPECT_EQ(a.PushBackMultiplier, b.PushBackMultiplier);
    // Gradients and the template list are compared by pointer, so two records pass only if they
    // share the same object. Equal colours in two separate gradients would fail, so the records
    // compared must go back to one profile.
    EXPECT_EQ(a.BodyTrailColor, b.BodyTrailColor);
    EXPECT_EQ(a.DeathFXTemplates, b.DeathFXTemplates);
    EXPECT_EQ(a.DeathFXColor, b.DeathFXColor);
    EXPECT_EQ(a.CameraShakeIntensityOnDeath, b.CameraShakeIntensityOnDeath);
    EXPECT_EQ(a.CameraShakeTimeOnDeath, b.CameraShakeTimeOnDeath);
    EXPECT_EQ(a.TimeScaleOnDeath, b.TimeScaleOnDeath);
    EXPECT_EQ(a.TimeScaleDurationOnDeath, b.TimeScaleDurationOnDeath);
    EXPECT_EQ(a.TimeScalePriority, b.TimeScalePriority);
    EXPECT_EQ(a.SpikeColor, b.SpikeColor);
    EXPECT_EQ(a.SpikeFadeDuration, b.SpikeFadeDuration);
    EXPECT_EQ(a.MaxHPPerSpike, b.MaxHPPerSpike);
    EXPECT_EQ(a.PushBackMultiplierPerSpike, b.PushBackMultiplierPerSpike);
    EXPECT_EQ(a.SpikeTrailColor, b.SpikeTrailColor);
    EXPECT_EQ(a.SpikeTrailHighlightColor, b.SpikeTrailHighlightColor);
    EXPECT_EQ(a.CameraShakeIntensityOnSpikeDeath, b.CameraShakeIntensityOnSpikeDeath);
    EXPECT_EQ(a.CameraShakeTimeOnSpikeDeath, b.CameraShakeTimeOnSpikeDeath);
    EXPECT_EQ(a.TimeScaleOnSpikeDeath, b.TimeScaleOnSpikeDeath);
    EXPECT_EQ(a.TimeDurationOnSpikeDeath, b.TimeDurationOnSpikeDeath);
}

} // namespace

// Pins the defaults by exact comparison, so a changed default needs its number changed here too.
TEST(SawGruntProfile, ANewProfileStartsWithTheDesignersDefaults) {
    const BaseSawGruntProfile profile;
    EXPECT_EQ(profile.Name(), "BaseSawGruntProfile");
    EXPECT_EQ(profile.ScaleRange(), FloatRange(0.65f, 1.1f));
    EXPECT_EQ(profile.MovementSpeedRange(), FloatRange(50.0f, 100.0f));
    EXPECT_EQ(profile.MovementSmoothingRange(), FloatRange(0.05f, 0.5f));
    EXPECT_EQ(profile.RotationSpeedRange(), FloatRange(1000.0f, 2000.0f));
    EXPECT_EQ(profile.TimeToReachMaxRotationSpeedRange(), FloatRange(2.0f, 8.0f));
    EXPECT_EQ(profile.TimeToReachMinRotationSpeedRange(), FloatRange(5.0f, 12.0f));
    EXPECT_EQ(profile.BodyTrailDurationRange(), FloatRange(1.0f, 10.0f));
    // Equal ends make this a fixed 0, so a default profile shifts its spike trails along y alone,
    // from -4 to 4.
    EXPECT_EQ(profile.SpikeTrailLocalPositionOffsetXRange(), FloatRange(0.0f, 0.0f));
    EXPECT_EQ(profile.SpikeTrailLocalPositionOffsetYRange(), FloatRange(-4.0f, 4.0f));
    EXPECT_EQ(profile.SpikeTrailDurationRange(), FloatRange(1.0f, 8.0f));
    EXPECT_EQ(profile.SpikeTrailHighlightDurationRange(), FloatRange(1.0f, 5.0f));
    EXPECT_EQ(profile.DistanceFromTargetTillMotionCurvesRange(), FloatRange(0.0f, 0.0f));
    EXPECT_FALSE(profile.IsMotionCurvable());
    EXPECT_EQ(profile.PushBackMultiplier(), 1.0f);
    EXPECT_EQ(profile.BodyFadeDuration(), 0.3f);
    EXPECT_EQ(profile.MaxHP(), 5.0f);
    EXPECT_EQ(profile.MaxHPPerSpike(), 5.0f);
    EXPECT_EQ(profile.CameraShakeIntensityOnDeath(), 8.0f);
    EXPECT_EQ(profile.CameraShakeTimeOnDeath(), 2.0f);
    EXPECT_EQ(profile.TimeScaleOnDeath(), 0.3f);
    EXPECT_EQ(profile.TimeScaleDurationOnDeath(), 0.15f);
    EXPECT_EQ(profile.SpikeFadeDuration(), 5.0f);
    EXPECT_EQ(profile.PushBackMultiplierPerSpike(), 20.0f);
    EXPECT_EQ(profile.CameraShakeIntensityOnSpikeDeath(), 5.0f);
    EXPECT_EQ(profile.CameraShakeDurationOnSpikeDeath(), 1.0f);
    EXPECT_EQ(profile.TimeScaleOnSpikeDeath(), 0.5f);
    EXPECT_EQ(profile.TimeScaleDurationOnSpikeDeath(), 0.1f);
    EXPECT_EQ(profile.BodyColor(), (Engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
    // With no gradient given the pointer is null, not an empty gradient, and code that reads it
    // has to allow for that. The same goes for the template list below.
    EXPECT_EQ(profile.BodyTrailColor(), nullptr);
    EXPECT_EQ(profile.DeathFXTemplates(), nullptr);
}

// Draws 501 records: 500 for the ranges and one more for the shared values, which do not vary
// between draws.
TEST(SawGruntProfile, EveryDrawnValueLiesInItsOwnRangeAndSharedValuesAreCopied) {
    const BaseSawGruntProfileSettings s = VariedSettings();
    const BaseSawGruntProfile profile(s);
    // The fixed seed makes the draws repeatable, so a failure comes back on the next run.
    Engine::Random::InitState(3);
    for (int i = 0; i < 500; ++i) ExpectEveryDrawnFieldWithin(profile.DrawInfo(), s);
    const BaseSawGruntInfo info = profile.DrawInfo();
    EXPECT_EQ(info.Score, 12.0f);
    EXPECT_EQ(info.ScoreMultiplier, 0.25f);
    EXPECT_EQ(info.MaxHP, 7.0f);
    EXPECT_EQ(info.MaxHPPerSpike, 3.0f);
    EXPECT_EQ(info.PushBackMultiplier, 1.5f);
    EXPECT_EQ(info.PushBackMultiplierPerSpike, 22.0f);
    EXPECT_EQ(info.BodyColor, s.bodyColor);
    EXPECT_EQ(info.BodyHighlightColor, s.bodyHighlightColor);
    EXPECT_EQ(info.DeathFXColor, s.deathFXColor);
    EXPECT_EQ(info.SpikeColor, s.spikeColor);
    EXPECT_EQ(info.BodyFadeDuration, 0.4f);
    EXPECT_EQ(info.SpikeFadeDuration, 2.5f);
    EXPECT_EQ(info.CameraShakeIntensityOnDeath, 6.0f);
    // The record says time where the settings say duration: this 0.7 is
    // cameraShakeDurationOnDeath. Likewise the 0.08 in TimeDurationOnSpikeDeath is
    // timeScaleDurationOnSpikeDeath.
    EXPECT_EQ(info.CameraShakeTimeOnDeath, 0.7f);
    EXPECT_EQ(info.TimeScaleOnDeath, 0.35f);
    EXPECT_EQ(info.TimeScaleDurationOnDeath, 0.2f);
    EXPECT_EQ(info.TimeScalePriority, 3);
    EXPECT_EQ(info.CameraShakeIntensityOnSpikeDeath, 4.0f);
    EXPECT_EQ(info.CameraShakeTimeOnSpikeDeath, 0.6f);
    EXPECT_EQ(info.TimeScaleOnSpikeDeath, 0.45f);
    EXPECT_EQ(info.TimeDurationOnSpikeDeath, 0.08f);
}

// The asset reader refuses a range given backwards; one made in code still
// draws between its two ends, never outside them.
TEST(SawGruntProfile, ARangeGivenBackwardsDrawsBetweenItsEnds) {
    // Kept in the right order for the final check. Against the swapped ranges good values would
    // fail, as a scale of 0.8 is not at least 1.1.
    const BaseSawGruntProfileSettings forwards = VariedSettings();
    BaseSawGruntProfileSettings s = forwards;
    for (const DrawnField& field : DRAWN_FIELDS) {
        // A reference, so the swap changes the settings themselves and not a copy.
        FloatRange& range = s.*field.range;
        // The new range is built from both old ends before it is assigned, so neither is lost:
        // 0.65 to 1.1 becomes 1.1 to 0.65.
        range = {range.max, range.min};
    }
    const BaseSawGruntProfile profile(s);
    Engine::Random::InitState(13);
    for (int i = 0; i < 500; ++i) ExpectEveryDrawnFieldWithin(profile.DrawInfo(), forwards);
}

TEST(SawGruntProfile, RangeEndsAreReachableAndAnEqualRangeAlwaysGivesItsValue) {
    BaseSawGruntProfileSettings s;
    s.scaleRange = {0.65f, 1.1f};
    // With both ends at 3 the draw must be exactly 3. The check in the loop has no tolerance, so
    // any rounding in the draw would show.
    s.movementSpeedRange = {3.0f, 3.0f};
    const BaseSawGruntProfile profile(s);
    Engine::Random::InitState(11);
    // Both start beyond the far end of 0.65 to 1.1, so the first draw replaces each of them and a
    // starting value cannot pass for a result.
    float lowest = 2.0f;
    float highest = 0.0f;
    // The scale range is 0.45 wide, so the last 0.001 at each end holds about 1 draw in 450. Even
    // draws put some 44 of 20000 in each slice, while a few hundred draws could miss both.
    for (int i = 0; i < 20000; ++i) {
        const BaseSawGruntInfo info = profile.DrawInfo();
        EXPECT_EQ(info.MovementSpeed, 3.0f);
        lowest = std::min(lowest, info.Scale);
        highest = std::max(highest, info.Scale);
    }
    EXPECT_GE(lowest, 0.65f);
    EXPECT_LE(highest, 1.1f);
    // Both ends are drawn, not just approached: the spread covers the whole range.
    EXPECT_LT(lowest, 0.651f);
    EXPECT_GT(highest, 1.099f);
}

TEST(SawGruntProfile, AStraightProfileDrawsNoWeaveButStillItsDistance) {
    BaseSawGruntProfileSettings s = VariedSettings();
    // The amplitude and frequency ranges stay as they are, so a 0 in the record comes from this
    // switch and not from an empty range.
    s.isMotionCurvable = false;
    const BaseSawGruntProfile profile(s);
    Engine::Random::InitState(5);
    for (int i = 0; i < 50; ++i) {
        const BaseSawGruntInfo info = profile.DrawInfo();
        EXPECT_EQ(info.MotionAmplitude, 0.0f);
        EXPECT_EQ(info.MotionFrequency, 0.0f);
        ExpectWithin(info.DistanceFromTargetTillMotionCurves, s.distanceFromTargetTillMotionCurvesRange,
                     "DistanceFromTargetTillMotionCurves");
    }
}

TEST(SawGruntProfile, TheSameSeedDrawsTheSameGruntsAndAnotherSeedOthers) {
    const BaseSawGruntProfile profile(VariedSettings());
    const auto draw = [&](uint64_t seed) {
        // Seeds on each call, so a batch depends on the seed alone. Without this the second batch
        // for 42 would carry on where the first one stopped.
        Engine::Random::InitState(seed);
        std::vector<BaseSawGruntInfo> records;
        for (int i = 0; i < 20; ++i) records.push_back(profile.DrawInfo());
        return records;
    };
    const std::vector<BaseSawGruntInfo> first = draw(42);
    const std::vector<BaseSawGruntInfo> again = draw(42);
    const std::vector<BaseSawGruntInfo> other = draw(43);
    int differing = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        // Records are compared by position: the same seed has to give them in the same order, not
        // just the same set.
        EXPECT_TRUE(SameRecord(first[i], again[i])) << "record " << i;
        differing += SameRecord(first[i], other[i]) ? 0 : 1;
    }
    // All 20 pairs must differ. One differing field is enough for that, so a chance match in a
    // single field does no harm.
    EXPECT_EQ(differing, static_cast<int>(first.size()));
}

TEST(SawGruntProfile, AboutHalfTheGruntsTurnClockwise) {
    const BaseSawGruntProfile profile;
    Engine::Random::InitState(9);
    int clockwise = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) clockwise += profile.DrawInfo().RotatesClockwise ? 1 : 0;
    // With 4000 even draws the share strays by about 0.008, and the margin is five times that:
    // counts from 1840 to 2160 pass. Fewer draws would need a wider margin.
    EXPECT_NEAR(static_cast<double>(clockwise) / draws, 0.5, 0.04);
}

TEST(SawGruntProfile, RecordsShareTheProfilesGradientsAndTemplateList) {
    BaseSawGruntProfileSettings s = VariedSettings();
    // Declared before the profile so that it outlives it, since the list holds the template's
    // address and not a copy. Its builder can be empty because the test makes no object from it.
    const Engine::ObjectTemplate burst("Burst", [](Engine::SceneObject&) {});
    s.deathFXTemplates = BaseSawGruntInfo::TemplateList{&burst};
    const BaseSawGruntProfile profile(s);
    const BaseSawGruntInfo a = profile.DrawInfo();
    const BaseSawGruntInfo b = profile.DrawInfo();
    // Two null pointers would count as shared, so this has to hold before the comparisons below
    // mean anything.
    ASSERT_NE(a.BodyTrailColor, nullptr);
    EXPECT_EQ(a.BodyTrailColor, profile.BodyTrailColor());
    EXPECT_EQ(a.BodyTrailColor, b.BodyTrailColor);
    EXPECT_EQ(a.SpikeTrailColor, b.SpikeTrailColor);
    EXPECT_EQ(a.SpikeTrailHighlightColor, b.SpikeTrailHighlightColor);
    // The two spike gradients must be separate objects. If one were used for both, the comparisons
    // above would still pass.
    EXPECT_NE(a.SpikeTrailColor, a.SpikeTrailHighlightColor);
    // Ends the test when the list is null, because it is dereferenced below.
    ASSERT_NE(a.DeathFXTemplates, nullptr);
    EXPECT_EQ(a.DeathFXTemplates, b.DeathFXTemplates);
    EXPECT_EQ((*a.DeathFXTemplates)[0], &burst);
    // The copy keeps the references rather than copying what they point at.
    const BaseSawGruntInfo copy(a);
    EXPECT_EQ(copy.BodyTrailColor, a.BodyTrailColor);
    EXPECT_EQ(copy.DeathFXTemplates, a.DeathFXTemplates);
}

TEST(SawGruntProfile, PickingTreatsEveryListEntryAlike) {
    // Both profiles hold the same defaults and are told apart by address alone, so a pick must
    // return the very pointer from the list.
    const BaseSawGruntProfile green;
    const BaseSawGruntProfile purple;
    // An empty list gives null, so a caller has to check the result before using it.
    EXPECT_EQ(BaseSawGruntProfile::PickFrom({}), nullptr);
    const std::vector<const BaseSawGruntProfile*> one{&green};
    Engine::Random::InitState(2);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(BaseSawGruntProfile::PickFrom(one), &green);

    // Listed twice, green comes up twice as often as purple.
    const std::vector<const BaseSawGruntProfile*> list{&green, &purple, &green};
    int greens = 0;
    const int picks = 6000;
    for (int i = 0; i < picks; ++i) greens += BaseSawGruntProfile::PickFrom(list) == &green ? 1 : 0;
    // Two entries of three make about 4000 of 6000 picks. The share strays by about 0.006, so the
    // margin lets 3820 to 4180 through and still rules out an even split of 3000.
    EXPECT_NEAR(static_cast<double>(greens) / picks, 2.0 / 3.0, 0.03);
}

TEST(SawGruntProfile, ColourRecordsKeepTheBaseDrawAndAddTheirColoursFields) {
    // Designated initialisers must follow the order in which the struct declares its fields, so
    // reordering the struct means reordering them here.
    Quillfen::BlueSawGruntProfileSettings blue{.base = VariedSettings(), .bulletTimeDuration = 4.0f};
    Quillfen::RedSawGruntProfileSettings red{.base = VariedSettings(),
                                             .effectorLayer = Engine::LayerMask::Of(6),
                                             .effectorRadius = 3.5f,
                                             .effectorDamage = 2.0f,
                                             .effectorPushback = 30.0f};
    Quillfen::YellowSawGruntProfileSettings yellow{.base = VariedSettings(),
                                                   .muzzleColor = {1.0f, 0.9f, 0.2f, 1.0f},
                                                   .fireRate = 60.0f,
                                                   .recoil = -2.0f,
                                                   .rotationSmoothing = 0.2f,
                                                   .gunActiveRadius = 6.0f,
                                                   .bulletTrailColor = Engine::Gradient(),
                                                   .bulletTrailDuration = 0.3f,
                                                   .bulletDamage = 1.0f,
                                                   .bulletStoppingPower = 2.0f,
                                                   .bulletMovementSpeed = 5.0f,
                                                   .bulletMovementSmoothing = 0.05f};
    const Quillfen::BlueSawGruntProfile blueProfile(blue);
    const Quillfen::RedSawGruntProfile redProfile(red);
    const Quillfen::YellowSawGruntProfile yellowProfile(yellow);
    EXPECT_EQ(yellowProfile.Name(), "YellowSawGruntProfile");

    // A colour draw takes the same random numbers as a base draw: nothing of its own is random.
    const auto baseDrawWith = [](const BaseSawGruntProfile& profile, uint64_t seed) {
        // Puts the generator back where the colour draw started. If a colour draw took a random
        // number before or among the base ones, the fields after it would differ.
        Engine::Random::InitState(seed);
        return profile.DrawInfo();
    };
    // Seeded directly before the draw; another draw in between would shift this record away from
    // the plain one it is compared with.
    Engine::Random::InitState(21);
    const Quillfen::SawGruntInfoRecord blueRecord = blueProfile.DrawRecord();
    // Points into blueRecord, which must live as long as the pointer is used. The result is null
    // when the variant holds any other type, the plain record included, so a lost colour shows at
    // once.
    const auto* b = std::get_if<Quillfen::BlueSawGruntInfo>(&blueRecord);
    ASSERT_NE(b, nullptr);
    ExpectSameBaseFields(*b, baseDrawWith(blueProfile, 21));
    EXPECT_EQ(b->BulletTimeDuration, 4.0f);

    Engine::Random::InitState(22);
    const Quillfen::SawGruntInfoRecord redRecord = redProfile.DrawRecord();
    const auto* r = std::get_if<Quillfen::RedSawGruntInfo>(&redRecord);
    ASSERT_NE(r, nullptr);
    ExpectSameBaseFields(*r, baseDrawWith(redProfile, 22));
    EXPECT_EQ(r->EffectorLayer, Engine::LayerMask::Of(6));
    EXPECT_EQ(r->EffectorRadius, 3.5f);
    EXPECT_EQ(r->EffectorDamage, 2.0f);
    EXPECT_EQ(r->EffectorPushback, 30.0f);

    Engine::Random::InitState(23);
    const Quillfen::SawGruntInfoRecord yellowRecord = yellowProfile.DrawRecord();
    const auto* y = std::get_if<Quillfen::YellowSawGruntInfo>(&yellowRecord);
    ASSERT_NE(y, nullptr);
    ExpectSameBaseFields(*y, baseDrawWith(yellowProfile, 23));
    EXPECT_EQ(y->MuzzleColor, yellow.muzzleColor);
    EXPECT_EQ(y->FireRate, 60.0f);
    EXPECT_EQ(y->Recoil, -2.0f);
    EXPECT_EQ(y->RotationSmoothing, 0.2f);
    EXPECT_EQ(y->GunActiveRadius, 6.0f);
    // The record shares the gradient that the profile holds, so it is compared with the profile's
    // pointer and not with the gradient in the settings.
    EXPECT_EQ(y->BulletTrailColor, yellowProfile.BulletTrailColor());
    EXPECT_EQ(y->BulletTrailDuration, 0.3f);
    EXPECT_EQ(y->BulletDamage, 1.0f);
    EXPECT_EQ(y->BulletStoppingPower, 2.0f);
    EXPECT_EQ(y->BulletMovementSpeed, 5.0f);
    EXPECT_EQ(y->BulletMovementSmoothing, 0.05f);

    // A plain profile's record is a plain one.
    const BaseSawGruntProfile plain(VariedSettings());
    // Asks for the exact type held, so a colour record would fail here.
    EXPECT_TRUE(std::holds_alternative<BaseSawGruntInfo>(plain.DrawRecord()));
}

TEST(SawGruntProfile, AColourRecordMadeFromABaseRecordCopiesEveryField) {
    const BaseSawGruntProfile profile(VariedSettings());
    Engine::Random::InitState(8);
    const BaseSawGruntInfo base = profile.DrawInfo();
    // A plain record has nothing to fill the yellow fields with, so they keep their defaults: 0
    // for the fire rate and null for the bullet trail.
    const Quillfen::YellowSawGruntInfo yellow(base);
    ExpectSameBaseFields(yellow, base);
    EXPECT_EQ(yellow.FireRate, 0.0f);
    EXPECT_EQ(yellow.BulletTrailColor, nullptr);
    // Copied as a record of any colour, it keeps that colour.
    const Quillfen::SawGruntInfoRecord record = Quillfen::RecordOf(yellow);
    EXPECT_TRUE(std::holds_alternative<Quillfen::YellowSawGruntInfo>(record));
    // Reads the base part back out of the variant, which shows that the fields survive both steps,
    // from base to yellow and from yellow into the variant.
    ExpectSameBaseFields(Quillfen::BaseInfoOf(record), base);
}

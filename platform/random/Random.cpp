/*
 * Integers, floats and points in the unit circle all come from one process-wide state of four
 * words. InitState fills it from a seed, Next steps it, and the other draws scale what Next
 * returns. Each draw moves the shared state, so a seed repeats a run only if callers draw in the
 * same order.
 */
#include "platform/random/Random.h"

#include "platform/math/CoreMath.h"
#include "platform/math/MathOps.h"

#include <bit>
#include <cmath>

namespace Engine {

namespace {

uint32_t state[4] = {0x9e3779b9u, 0x243f6a88u, 0xb7e15162u, 0x12345678u};

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

} // namespace

// SplitMix is one-to-one and its two inputs differ, so the four words are never all zero, a state
// Next could not leave.
void Random::InitState(uint64_t seed) {
    uint64_t s = seed;
    const uint64_t a = SplitMix(s);
    const uint64_t b = SplitMix(s);
    state[0] = static_cast<uint32_t>(a);
    state[1] = static_cast<uint32_t>(a >> 32);
    state[2] = static_cast<uint32_t>(b);
    state[3] = static_cast<uint32_t>(b >> 32);
}

Random::State Random::GetState() { return {{state[0], state[1], state[2], state[3]}}; }

uint32_t Random::Next() {
    const uint32_t result = std::rotl(state[1] * 5u, 7) * 9u;
    const uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = std::rotl(state[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // The product's top 32 bits scale the draw without a division: for a span of 6, a draw of
    // 0x80000000 gives 3.
    return static_cast<int>(minInclusive +
                            static_cast<int64_t>((static_cast<uint64_t>(Next()) * span) >> 32));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector2 Random::InsideUnitCircle() {
    // The square root evens out the density by area; a plain radius would crowd points at the
    // centre.
    const float radius = std::sqrt(Value());
    const float angle = Value() * 2.0f * PI;
    return {radius * CoreMath::Cos(angle), radius * CoreMath::Sin(angle)};
}

} // namespace Engine

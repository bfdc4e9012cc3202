// Prints a hash of what the game's core math answers over many arguments, and
// the same hash of the C library's answers. Built for the desktop and for the
// browser (run in node), the first line must come out the same on both
// (scripts/web-test.sh compares them); the second shows why it is ours.

#include "platform/math/CoreMath.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

namespace CoreMath = Engine::CoreMath;

struct Hash {
    uint64_t value = 0xcbf29ce484222325ull;
    void Add(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) value = (value ^ ((bits >> (8 * i)) & 0xffu)) * 0x100000001b3ull;
    }
};

constexpr int ANGLES = 200000;

// An angle in [-100, 100], and a point in every quadrant at every scale.
float AngleAt(int i) { return -100.0f + 200.0f * static_cast<float>(i) / static_cast<float>(ANGLES); }
float PointY(int i) { return static_cast<float>(i % 211 - 105) * std::ldexp(1.0f, i % 13 - 6); }
float PointX(int i) { return static_cast<float>(i % 97 - 48) * std::ldexp(1.0f, i % 11 - 5); }

uint64_t CoreMathHash() {
    Hash hash;
    for (int i = 0; i <= ANGLES; ++i) {
        const float angle = AngleAt(i);
        float s, c;
        CoreMath::SinCos(angle, s, c);
        hash.Add(CoreMath::Sin(angle));
        hash.Add(CoreMath::Cos(angle));
        hash.Add(s);
        hash.Add(c);
        hash.Add(CoreMath::Atan2(s, c));
        hash.Add(CoreMath::Atan2(PointY(i), PointX(i)));
        hash.Add(CoreMath::CosOfDouble(static_cast<double>(angle) * 37.123456789));
        hash.Add(CoreMath::Log2(std::fabs(angle) + 1e-3f));
        hash.Add(CoreMath::Exp2(angle * 0.1f));
    }
    return hash.value;
}

uint64_t CLibraryHash() {
    Hash hash;
    for (int i = 0; i <= ANGLES; ++i) {
        const float angle = AngleAt(i);
        hash.Add(sinf(angle));
        hash.Add(cosf(angle));
        hash.Add(atan2f(PointY(i), PointX(i)));
    }
    return hash.value;
}

} // namespace

int main() {
    std::printf("core-math %016" PRIx64 "\n", CoreMathHash());
    std::printf("c-library %016" PRIx64 "\n", CLibraryHash());
    return 0;
}

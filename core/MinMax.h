#pragma once

namespace General::Data {

// A tuning range. Each user decides how it draws from or blends within it.
template <typename T> struct MinMax {
    T min{};
    T max{};

    constexpr MinMax() = default;
    constexpr MinMax(T minValue, T maxValue) : min(minValue), max(maxValue) {}
    constexpr bool operator==(const MinMax&) const = default;
};

} // namespace General::Data

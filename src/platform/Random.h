#pragma once

#include <cstdint>
#include <deque>

namespace platform {

// The game's uniform random source. Integer ranges are half-open [lo, hi) unless the
// name says inclusive; real ranges include both ends, as the game states them.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Uniform integer in [lo, hi); returns lo when hi <= lo.
    virtual int Range(int lo, int hi) = 0;
    // Uniform real in [lo, hi]; returns lo when hi <= lo.
    virtual float Range(float lo, float hi) = 0;

    int RangeInclusive(int lo, int hi);
};

// Reproducible generator (xoshiro256**): the same seed gives the same draws on every machine.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed = 0);
    void Seed(std::uint64_t seed);
    // Fills the whole state from the system's entropy source, so no two runs draw alike.
    void SeedFromEntropy();

    int Range(int lo, int hi) override;
    float Range(float lo, float hi) override;

    std::uint64_t NextBits();

private:
    std::uint64_t state_[4];
};

// Returns queued values first, then falls back to a seeded generator. A queued value outside
// the asked range is clamped into it, so a script cannot make the game see an impossible draw.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::uint64_t fallbackSeed = 0);

    void PushInt(int value);
    void PushReal(float value);
    bool Exhausted() const;
    int IntDraws() const;
    int RealDraws() const;

    int Range(int lo, int hi) override;
    float Range(float lo, float hi) override;

private:
    std::deque<int> ints_;
    std::deque<float> reals_;
    SeededRandom fallback_;
    int intDraws_ = 0;
    int realDraws_ = 0;
};

}  // namespace platform

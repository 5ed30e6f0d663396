/*
 * Draws uniform integers and reals, either from a four-word generator state or from queues of
 * scripted values. Seeding expands one number into the state; both seeded Range overloads then map
 * the output of NextBits into the asked range. The scripted source empties its queues in order and
 * turns to its own seeded generator once the queue for that kind of draw is empty.
 */
#include "platform/Random.h"

#include <algorithm>
#include <random>

namespace platform {
namespace {

// Advances x in place, so repeated calls on one variable give a sequence of different words.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must lie in 1..63, since a shift by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

int RandomSource::RangeInclusive(int lo, int hi) {
    if (hi <= lo) return lo;
    if (hi < 2147483647) return Range(lo, hi + 1);
    // hi + 1 would overflow: shift the range down by one instead.
    if (lo > -2147483647 - 1) return Range(lo - 1, hi) + 1;
    return Range(lo, hi);
}

SeededRandom::SeededRandom(std::uint64_t seed) { Seed(seed); }

void SeededRandom::Seed(std::uint64_t seed) {
    // The mixer is one-to-one, so the four words differ and at most one is zero; an all-zero state
    // would yield zeros for ever.
    for (auto& s : state_) s = SplitMix(seed);
}

void SeededRandom::SeedFromEntropy() {
    std::random_device device;
    // Two 32-bit words per state word; each pair is mixed, so the state is never all zero.
    for (auto& s : state_) {
        std::uint64_t word = (static_cast<std::uint64_t>(device()) << 32) | device();
        s = SplitMix(word);
    }
}

std::uint64_t SeededRandom::NextBits() {
    // The result and t both need state_[1] as it was before the xor steps below change it.
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int SeededRandom::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened before subtracting, because a span such as -2147483648 to 2147483647 does not fit an
    // int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Rejection keeps the draw exactly uniform.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits;
    // limit is a multiple of span. For span 10 the top six 64-bit values are redrawn, so each
    // remainder is equally likely.
    do {
        bits = NextBits();
    } while (bits >= limit);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(bits % span));
}

float SeededRandom::Range(float lo, float hi) {
    // Written as a negation so that a NaN bound also returns lo.
    if (!(hi > lo)) return lo;
    // 24 random bits over 2^24 - 1 steps, so both ends can be drawn.
    const float unit = static_cast<float>(NextBits() >> 40) / 16777215.0f;
    // Rounding in the sum could land just outside the range, hence the clamp.
    return std::clamp(lo + (hi - lo) * unit, lo, hi);
}

ScriptedRandom::ScriptedRandom(std::uint64_t fallbackSeed) : fallback_(fallbackSeed) {}

void ScriptedRandom::PushInt(int value) { ints_.push_back(value); }
void ScriptedRandom::PushReal(float value) { reals_.push_back(value); }
bool ScriptedRandom::Exhausted() const { return ints_.empty() && reals_.empty(); }
int ScriptedRandom::IntDraws() const { return intDraws_; }
int ScriptedRandom::RealDraws() const { return realDraws_; }

int ScriptedRandom::Range(int lo, int hi) {
    // Counted before the early return, so empty ranges and fallback draws count too, though an
    // empty range leaves the queue untouched.
    ++intDraws_;
    if (hi <= lo) return lo;
    if (ints_.empty()) return fallback_.Range(lo, hi);
    const int v = ints_.front();
    ints_.pop_front();
    // hi is exclusive: a queued 7 asked for in [0, 3) comes back as 2.
    return std::clamp(v, lo, hi - 1);
}

float ScriptedRandom::Range(float lo, float hi) {
    ++realDraws_;
    if (!(hi > lo)) return lo;
    if (reals_.empty()) return fallback_.Range(lo, hi);
    const float v = reals_.front();
    reals_.pop_front();
    return std::clamp(v, lo, hi);
}

}  // namespace platform

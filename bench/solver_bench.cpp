// The trajectory solver against a literal evaluation of the same procedure, in the same run:
// a path per launch written point by point through the per-instant formula, every iteration
// over the whole path, the search as a chain of calls. Both must give identical results
// (path bytes, landing index, maximum height, shot record) for a fixed set of seeded random
// shots and for the worst case, a search that runs all 300 iterations. Reports the speed
// ratio and the allocations per solve (the solver must allocate nothing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "match/shuttle/TrajectoryShotRecord.h"
#include "platform/Random.h"

using platform::Vector3;

// ---- allocation counting -------------------------------------------------------------------

static std::atomic<long long> gAllocations{0};

// The replacements pair malloc with free on purpose; the compiler cannot see that through
// inlining and would warn.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    // Relaxed order is enough: only the total matters, and no other data is published through the
    // counter.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Forwards to the single form, so an array allocation is counted exactly once.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The compiler may call the sized forms when it knows the size, so they are replaced too and
// memory from malloc always goes back to free.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// ---- the literal procedure -----------------------------------------------------------------

class LiteralSolver {
public:
    explicit LiteralSolver(const ShuttleTrajectorySettings& s) : s_(s), list_(static_cast<std::size_t>(s.positionCountMax)) {}

    // Closed form of n = time / h steps, each of which adds gravity to the velocity, multiplies it
    // by b and moves by h. q is the sum b + b² + ... + bⁿ: b = 0.5 and n = 2 give 0.75. SameResult
    // compares bits, so even regrouping a product can make the two solvers differ.
    Vector3 TrajectoryCheckAction(Vector3 force, float time, Vector3 start, Vector3 aim, float drag) const {
        const float h = s_.fixedTimeStep;
        const float g = s_.gravity;
        // With h * drag at 1 or more, b is 0, both q and the gravity term vanish, and the point
        // stays at the start.
        const float b = std::clamp(1.0f - h * drag, 0.0f, 1.0f);
        const float n = time / h;
        float q;
        float gravityTerm;
        // Without drag the general formula would divide by zero. The sum is then simply n, and
        // gravity adds up to n(n + 1) / 2 steps.
        if (b == 1.0f) {
            q = n;
            gravityTerm = g * (h * h) * (n * (n + 1.0f)) * 0.5f;
        } else {
            q = b * (1.0f - std::pow(b, n)) / (1.0f - b);
            gravityTerm = (b * g * (h * h) / (1.0f - b)) * (n - q);
        }
        const float dz = force.z * h * q;
        const float dy = force.y * h * q - gravityTerm;
        // x is not simulated: it follows the straight line from start to aim in proportion to z.
        // Going from z -4 to 4 and x 0 to 2, a dz of 2 gives a dx of 0.5. Equal z values would
        // divide by zero, so x then stays put.
        const float dx = aim.z - start.z == 0.0f ? 0.0f : (aim.x - start.x) * dz / (aim.z - start.z);
        return {start.x + dx, start.y + dy, start.z + dz};
    }

    void MathTrajectory(float power, float degAngle, Vector3 start, Vector3 aim, float drag) {
        const float a = degAngle * 0.017453292f;
        // The angle lies in the y-z plane: 0 points to +z, 90 straight up and 180 to -z. Side 1
        // therefore uses angles below 90 and the other side their mirror images, 180 minus the
        // angle.
        const Vector3 force{0.0f, power * std::sin(a), power * std::cos(a)};
        maxHeight_ = 0.0f;
        for (int i = 0; i < s_.positionCountMax; ++i) {
            // Time is computed from the index rather than summed up, so rounding errors do not
            // accumulate along the path.
            const Vector3 p = TrajectoryCheckAction(force, s_.checkTimeDifference * static_cast<float>(i), start, aim, drag);
            list_[static_cast<std::size_t>(i)] = p;
            if (p.y > maxHeight_) maxHeight_ = p.y;
        }
        // Holds the launch that was actually flown, not the power or angle adjusted for the next
        // attempt.
        record_ = {power, degAngle, start, aim};
    }

    // Accepts a point at least as close to the z = 0 plane as the one kept so far, with ties going
    // to the later point. Side 1 may be at most 0.5 beyond the plane: against a kept z of -0.3,
    // 0.2 is accepted, while 0.4 is farther away and refused.
    static bool NearNetCheck(Vector3 target, Vector3 checkPos, bool side1p) {
        if (side1p) return target.z <= 0.5f && std::fabs(target.z) <= std::fabs(checkPos.z);
        return target.z >= -0.5f && std::fabs(target.z) <= std::fabs(checkPos.z);
    }

    void SetTrajectoryLine() {
        // A path that never comes down to height 0 ends at its last point.
        moveLastPoint_ = s_.positionCountMax - 1;
        for (int i = 0; i < s_.positionCountMax; ++i) {
            if (list_[static_cast<std::size_t>(i)].y <= 0.0f) {
                moveLastPoint_ = i;
                break;
            }
        }
    }

    // One iteration of the search: fly the path, find the point nearest the net and the landing,
    // then change either power or angle by 1 and call itself again. The distance is corrected
    // first; the height over the net is looked at only once the landing is within clearDifference
    // of the aim.
    void TrajectoryCheck(float power, Vector3 start, Vector3 checkPos, Vector3 aim, float degAngle, bool side1p,
                         float drag, int checkCount) {
        MathTrajectory(power, degAngle, start, aim, drag);
        int c = 0;
        int landing = s_.positionCountMax - 1;
        for (int i = 0; i < s_.positionCountMax; ++i) {
            // The first two points are taken unconditionally, so the comparison starts at index 2
            // against point 1.
            if (i < 2) {
                c = i;
            } else if (NearNetCheck(list_[static_cast<std::size_t>(i)], list_[static_cast<std::size_t>(c)], side1p)) {
                c = i;
            }
            // Stopping at the landing also keeps later points, already below the ground, from
            // being chosen as the nearest to the net.
            if (list_[static_cast<std::size_t>(i)].y <= 0.0f) {
                landing = i;
                break;
            }
        }
        bool solved = false;
        const float e = list_[static_cast<std::size_t>(landing)].z - aim.z;
        if (std::fabs(e) > s_.clearDifference) {
            // Too long means past the aim in the direction of flight: a positive e for side 1, a
            // negative one for the other. If side 1 aims at z = 5 and lands at 5.8, with
            // clearDifference below 0.8, power 10 becomes 9.
            if ((side1p && e > 0.0f) || (!side1p && e < 0.0f)) {
                power -= 1.0f;
            } else {
                power += 1.0f;
            }
        } else {
            // Solved only when the path passes at the wanted height or up to clearDifference above
            // it; any amount below is not accepted.
            const float k = list_[static_cast<std::size_t>(c)].y - checkPos.y;
            if (k >= 0.0f && k <= s_.clearDifference) {
                solved = true;
            } else if (k > s_.clearDifference) {
                // Too high, so the launch gets flatter, which is a smaller angle for side 1 and a
                // larger one for the other.
                degAngle += side1p ? -1.0f : 1.0f;
            } else if ((side1p && degAngle >= 70.0f) || (!side1p && degAngle <= 110.0f)) {
                // The angle is already at its steep limit and cannot lift the path any more, so
                // power gives way instead.
                power -= 1.0f;
            } else {
                degAngle += side1p ? 1.0f : -1.0f;
            }
        }
        // The two ranges mirror each other around 90 degrees: 180 - 70 = 110 and 180 + 80 = 260.
        degAngle = side1p ? std::clamp(degAngle, -80.0f, 70.0f) : std::clamp(degAngle, 110.0f, 260.0f);
        ++checkCount;
        ++iterations_;
        // checkCount starts at 0 and reaches 300 on the 300th pass, which ends the search
        // unsolved. The path flown last is then kept as the result.
        if (!solved && checkCount < 300) {
            TrajectoryCheck(power, start, checkPos, aim, degAngle, side1p, drag, checkCount);
        } else {
            SetTrajectoryLine();
        }
    }

    void Solve(float power, Vector3 start, Vector3 checkPos, Vector3 aim, float degAngle, bool side1p, float drag) {
        // TrajectoryCheck only adds to the count, so it has to be reset for each shot.
        iterations_ = 0;
        TrajectoryCheck(power, start, checkPos, aim, degAngle, side1p, drag, 0);
    }

    ShuttleTrajectorySettings s_;
    std::vector<Vector3> list_;
    int moveLastPoint_ = 0;
    float maxHeight_ = 2.0f;
    TrajectoryShotRecord record_;
    int iterations_ = 0;
};

// ---- shots ---------------------------------------------------------------------------------

constexpr float kDrag = 3.0f;

struct Shot {
    Vector3 start;
    Vector3 passing;
    Vector3 aim;
    float angle;
    bool side1;
};

// The starting angle points straight from start to the passing point. For the worst shot that is
// atan2(1.5, 5), about 16.7 degrees.
Shot MakeShot(Vector3 start, float passingHeight, Vector3 aim, bool side1) {
    const Vector3 passing{0.0f, passingHeight, 0.0f};
    return {start, passing, aim, std::atan2(passing.y - start.y, passing.z - start.z) * 57.29578f, side1};
}

// Built once from a fixed seed. Braced lists evaluate their draws from left to right and the
// MakeShot call contains only one, so the sequence of draws is well defined.
const std::vector<Shot>& RandomShots() {
    static const std::vector<Shot> shots = [] {
        platform::SeededRandom r(20240611);
        std::vector<Shot> out;
        for (int i = 0; i < 1000; ++i) {
            const bool side1 = r.Range(0, 2) == 0;
            // Side 1 starts at negative z and aims at positive z; the sign mirrors this for the
            // other side.
            const float sign = side1 ? 1.0f : -1.0f;
            const Vector3 start{r.Range(-2.5f, 2.5f), r.Range(0.3f, 2.8f), -sign * r.Range(0.8f, 6.5f)};
            const Vector3 aim{r.Range(-2.6f, 2.6f), 0.0f, sign * r.Range(1.0f, 6.7f)};
            out.push_back(MakeShot(start, r.Range(1.0f, 3.0f), aim, side1));
        }
        return out;
    }();
    return shots;
}

// Power 33 lands short and 34 long of this aim: the search swings for all 300 iterations.
const Shot& WorstShot() {
    static const Shot shot = MakeShot({0.0f, 1.0f, -5.0f}, 2.5f, {0.0f, 0.0f, 5.0f}, true);
    return shot;
}

void SolveFast(ShuttleTrajectoryPrediction& s, const Shot& shot) {
    // The starting power of 10 must be the same as in SolveLiteral, or the searches would take
    // different steps.
    s.TrajectoryCheck(10.0f, shot.start, shot.passing, shot.aim, shot.angle, shot.side1, kDrag, 0, 0);
}
void SolveLiteral(LiteralSolver& s, const Shot& shot) {
    s.Solve(10.0f, shot.start, shot.passing, shot.aim, shot.angle, shot.side1, kDrag);
}

// The sizes are compared first because memcmp reads the length of a from both lists. Comparing
// bits is stricter than ==: 0.0 and -0.0 count as different.
bool SameResult(const ShuttleTrajectoryPrediction& fast, const LiteralSolver& literal) {
    const auto& a = fast.MovePositonList();
    const auto& b = literal.list_;
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)) == 0 &&
           fast.GetMoveLastPoint() == literal.moveLastPoint_ &&
           std::bit_cast<unsigned>(fast.MaxHeightPoint()) == std::bit_cast<unsigned>(literal.maxHeight_) &&
           fast.SendGetTrajectoryData() == literal.record_.ToText() &&
           fast.LastSearchIterations() == literal.iterations_;
}

// Checks every shot once before anything is timed; a mismatch fails the whole run.
bool CheckIdentical() {
    // Both solvers are reused for all the shots, so state left over from an earlier shot would
    // also show up as a mismatch.
    ShuttleTrajectoryPrediction fast(ShuttleTrajectorySettings::MatchScene());
    LiteralSolver literal(ShuttleTrajectorySettings::MatchScene());
    int mismatches = 0;
    int solved = 0;
    std::vector<Shot> all = RandomShots();
    all.push_back(WorstShot());
    for (std::size_t i = 0; i < all.size(); ++i) {
        SolveFast(fast, all[i]);
        SolveLiteral(literal, all[i]);
        // Counted for the printout only: an unsolved shot must match the literal result just the
        // same.
        solved += fast.LastSearchSolved() ? 1 : 0;
        if (!SameResult(fast, literal)) {
            if (++mismatches <= 5) std::fprintf(stderr, "shot %zu differs from the literal procedure\n", i);
        }
    }
    SolveFast(fast, WorstShot());
    const bool worstRunsAll = fast.LastSearchIterations() == 300;
    std::printf("identical results: %zu shots checked, %d differ; %d solved; worst case runs %d iterations\n",
                all.size(), mismatches, solved, fast.LastSearchIterations());
    return mismatches == 0 && worstRunsAll;
}

// ---- benchmarks ----------------------------------------------------------------------------

void BM_LiteralRandomShots(benchmark::State& state) {
    LiteralSolver s(ShuttleTrajectorySettings::MatchScene());
    const auto& shots = RandomShots();
    for (auto _ : state) {
        for (const Shot& shot : shots) SolveLiteral(s, shot);
        benchmark::DoNotOptimize(s.list_.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(shots.size()));
}

void BM_SolverRandomShots(benchmark::State& state) {
    ShuttleTrajectoryPrediction s(ShuttleTrajectorySettings::MatchScene());
    const auto& shots = RandomShots();
    // One solve before counting keeps allocations made only on first use out of the figure.
    SolveFast(s, shots.front());
    long long allocations = 0;
    for (auto _ : state) {
        // The counter is read right around the solves, so allocations elsewhere in the loop or in
        // the benchmark library are not charged to the solver.
        const long long before = gAllocations.load();
        for (const Shot& shot : shots) SolveFast(s, shot);
        allocations += gAllocations.load() - before;
        benchmark::DoNotOptimize(s.MovePositonList().data());
    }
    const long long solves = state.iterations() * static_cast<long long>(shots.size());
    state.SetItemsProcessed(solves);
    state.counters["allocs_per_solve"] = static_cast<double>(allocations) / static_cast<double>(solves);
}

void BM_LiteralWorstCase(benchmark::State& state) {
    LiteralSolver s(ShuttleTrajectorySettings::MatchScene());
    for (auto _ : state) {
        SolveLiteral(s, WorstShot());
        benchmark::DoNotOptimize(s.list_.data());
    }
}

void BM_SolverWorstCase(benchmark::State& state) {
    ShuttleTrajectoryPrediction s(ShuttleTrajectorySettings::MatchScene());
    SolveFast(s, WorstShot());
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load();
        SolveFast(s, WorstShot());
        allocations += gAllocations.load() - before;
        benchmark::DoNotOptimize(s.MovePositonList().data());
    }
    state.counters["allocs_per_solve"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// PrintSummary looks the results up by these function names, so a rename has to be made there too.
BENCHMARK(BM_LiteralRandomShots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolverRandomShots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralWorstCase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolverWorstCase)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration and allocation counter, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Skips aggregates such as mean and median, which appear with repetitions. The
            // accumulated time covers all iterations, hence the division below; a repeated run
            // overwrites the earlier one.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const std::string name = run.run_name.function_name;
            seconds_[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
            const auto it = run.counters.find("allocs_per_solve");
            if (it != run.counters.end()) allocations_[name] = it->second.value;
        }
        // The base class prints the usual table, which would be missing without this call.
        ConsoleReporter::ReportRuns(runs);
    }

    // True when the worst case is at least 10 times faster and no solve allocated.
    bool PrintSummary() const {
        bool ok = true;
        auto ratio = [&](const char* label, const char* literal, const char* fast, double target) {
            const auto l = seconds_.find(literal);
            const auto f = seconds_.find(fast);
            // A benchmark left out by a filter has no entry. Its ratio is then skipped without
            // failing the run.
            if (l == seconds_.end() || f == seconds_.end() || f->second <= 0.0) return;
            const double r = l->second / f->second;
            std::printf("%s: literal %.1f us, solver %.1f us, %.1fx faster", label, l->second * 1e6, f->second * 1e6, r);
            // A target of 0 makes the ratio informative only. For the worst case, 200 us against
            // 10 us is 20.0x and meets the target of 10.
            if (target > 0.0) {
                std::printf(" (target %.0fx: %s)", target, r >= target ? "met" : "NOT MET");
                ok = ok && r >= target;
            }
            std::printf("\n");
        };
        ratio("1000 random shots", "BM_LiteralRandomShots", "BM_SolverRandomShots", 0.0);
        ratio("worst case", "BM_LiteralWorstCase", "BM_SolverWorstCase", 10.0);
        for (const auto& [name, value] : allocations_) {
            std::printf("%s: %.3f allocations per solve%s\n", name.c_str(), value, value == 0.0 ? "" : " (target 0: NOT MET)");
            ok = ok && value == 0.0;
        }
        return ok;
    }

private:
    std::map<std::string, double> seconds_;
    std::map<std::string, double> allocations_;
};

}  // namespace

int main(int argc, char** argv) {
    // Initialize removes the flags it knows from argv, so whatever is left is reported as
    // unrecognized.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!CheckIdentical()) {
        std::fprintf(stderr, "the solver does not match the literal procedure\n");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool ok = reporter.PrintSummary();
    benchmark::Shutdown();
    // Exit status 2 means that a speed or allocation target was missed; 1 stands for bad arguments
    // or differing results.
    return ok ? 0 : 2;
}

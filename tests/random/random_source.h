// A seeded source of random choices for the random-input tests. The generator's output is fixed by
// the C++ standard and every choice below is made from it by plain arithmetic, so a seed gives the
// same cases on every machine. KVEL_RANDOM_SEED picks another seed to explore; a failure names the
// seed and the case.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

class RandomSource {
 public:
  static constexpr std::uint64_t kDefaultSeed = 20240614;

  // The seed of this run: KVEL_RANDOM_SEED when set, else the default.
  static std::uint64_t Seed() {
    const char* text = std::getenv("KVEL_RANDOM_SEED");
    return text != nullptr ? std::strtoull(text, nullptr, 10) : kDefaultSeed;
  }

  explicit RandomSource(std::uint64_t seed) : engine_(seed) {}

  // A whole number in [0, count).
  std::uint64_t Below(std::uint64_t count) { return engine_() % count; }
  int Between(int low, int high) {  // both ends included
    return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low) + 1));
  }
  bool Chance(double probability) { return Unit() < probability; }
  // A double in [0, 1).
  double Unit() { return static_cast<double>(engine_() >> 11) * 0x1p-53; }
  // A double between low and high (both positive), evenly spread in its logarithm.
  double LogUniform(double low, double high) {
    return std::exp(std::log(low) + Unit() * (std::log(high) - std::log(low)));
  }
  char Digit() { return static_cast<char>('0' + Below(10)); }
  std::string Digits(int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) digits += Digit();
    return digits;
  }

 private:
  std::mt19937_64 engine_;
};

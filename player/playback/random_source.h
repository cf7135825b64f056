#pragma once

#include <random>

namespace orvo {

// Uniform draws in [0, 1). Injected so that tests can fix the sequence.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
    // An index below n (n > 0): the integer part of n × next().
    int below(int n);
};

// Seeded once from the clock, as at every start of the player.
class ClockSeededRandom : public RandomSource {
public:
    ClockSeededRandom();
    double next() override;

private:
    std::mt19937_64 engine_;
    std::uniform_real_distribution<double> uniform_{0.0, 1.0};
};

}  // namespace orvo

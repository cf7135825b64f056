#pragma once

#include "player/playback/random_source.h"

#include <random>
#include <vector>

namespace orvo::test {

// Draws from a given sequence (cycling), or from a fixed-seed generator when none is given.
class FixedRandom : public RandomSource {
public:
    explicit FixedRandom(std::vector<double> sequence = {}) : sequence_(std::move(sequence)) {}
    double next() override {
        if (sequence_.empty()) {
            return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
        }
        const double value = sequence_[position_ % sequence_.size()];
        ++position_;
        return value;
    }

private:
    std::vector<double> sequence_;
    size_t position_ = 0;
    std::mt19937_64 engine_{12345};
};

}  // namespace orvo::test

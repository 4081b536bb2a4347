#pragma once

#include <QtGlobal>
#include <array>
#include <initializer_list>

namespace zmt::sim {

// The module's own random numbers. Standard library engines and distributions
// differ between implementations; these give the same values everywhere, so a
// seed reproduces a session on any machine.

// The splitmix64 finaliser: a stateless mix, used to derive values that must
// be a pure function of their keys (the radio environment at any instant).
quint64 mix64(quint64 x);

// Mixes a seed and a list of keys into one 64-bit value.
quint64 hashKeys(quint64 seed, std::initializer_list<quint64> keys);

// Maps 64 random bits onto the integers lo..hi (both included, lo <= hi).
int mapToRange(quint64 bits, int lo, int hi);

// Maps 64 random bits onto [0, 1) with 53 bits of resolution.
double mapToUnit(quint64 bits);

// xoshiro256**, seeded through splitmix64: the stream for decisions taken
// in order (loss of a transmission, corrupted byte positions).
class Prng
{
public:
    explicit Prng(quint64 seed);

    quint64 next();
    int uniformInt(int lo, int hi);
    double uniform();
    // True with probability p; p <= 0 never, p >= 1 always.
    bool chance(double p);

private:
    std::array<quint64, 4> m_state{};
};

} // namespace zmt::sim

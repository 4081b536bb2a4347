/*
 * Turns a seed into repeatable random values in two ways: hashKeys() depends on its arguments
 * alone, while a Prng advances its state with next(), so there the order of calls matters.
 */
#include "sim/Prng.h"

namespace zmt::sim {

namespace {

constexpr quint64 kGoldenGamma = 0x9E3779B97F4A7C15ULL;

quint64 rotateLeft(quint64 x, int k)
{
    return (x << k) | (x >> (64 - k));
}

} // namespace

quint64 mix64(quint64 x)
{
    x += kGoldenGamma;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

quint64 hashKeys(quint64 seed, std::initializer_list<quint64> keys)
{
    quint64 h = mix64(seed);
    for (const quint64 key : keys)
        h = mix64(h ^ mix64(key));
    return h;
}

int mapToRange(quint64 bits, int lo, int hi)
{
    // The 64-bit steps keep hi - lo + 1 from overflowing int. The top 32 bits then act as a
    // fraction of the span: for -3..3 the span is 7, and bits of 0x8000000000000000 give 3, hence
    // 0.
    const quint64 span = quint64(qint64(hi) - qint64(lo) + 1);
    return int(qint64(lo) + qint64(((bits >> 32) * span) >> 32));
}

double mapToUnit(quint64 bits)
{
    return double(bits >> 11) * 0x1.0p-53;
}

Prng::Prng(quint64 seed)
{
    quint64 x = seed;
    for (quint64 &word : m_state) {
        word = mix64(x);
        x += kGoldenGamma;
    }
}

quint64 Prng::next()
{
    const quint64 result = rotateLeft(m_state[1] * 5, 7) * 9;
    const quint64 t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotateLeft(m_state[3], 45);
    return result;
}

int Prng::uniformInt(int lo, int hi)
{
    return mapToRange(next(), lo, hi);
}

double Prng::uniform()
{
    return mapToUnit(next());
}

bool Prng::chance(double p)
{
    // One number is drawn whatever p is, so changing a probability does not shift the later draws.
    const double u = uniform();
    return u < p;
}

} // namespace zmt::sim

/*
 * Computes coefficients for second-order filter sections: low-pass, high-pass, peak and two
 * shelves. Each setter turns a frequency into an angle in radians per sample, builds six raw
 * coefficients and passes them to setNormalized(), which stores five. No setter touches z1 or z2,
 * so a filter can be retuned between blocks without losing its signal history.
 */
#include "QuorvalenAudio/Effects/BiquadFilter.h"

#include <cmath>

namespace qv {
namespace {

struct Angle {
    float sine;
    float cosine;
};

Angle angleOf(float frequency, float sampleRate) noexcept
{
    const float w0 = 6.283185f * frequency / sampleRate;
    return {std::sin(w0), std::cos(w0)};
}

} // namespace

bool BiquadFilter::stateIsFinite() const noexcept
{
    return std::isfinite(z1) && std::isfinite(z2);
}

// Dividing by a0 lets the filter run without that factor, so a0Raw must not be zero.
void BiquadFilter::setNormalized(float b0Raw, float b1Raw, float b2Raw, float a0Raw, float a1Raw,
                                 float a2Raw) noexcept
{
    b0 = b0Raw / a0Raw;
    b1 = b1Raw / a0Raw;
    b2 = b2Raw / a0Raw;
    a1 = a1Raw / a0Raw;
    a2 = a2Raw / a0Raw;
}

void BiquadFilter::setLowPass(float frequency, float q, float sampleRate) noexcept
{
    const auto [s, c] = angleOf(frequency, sampleRate);
    const float alpha = s / (2.0f * q);
    // Numerator and denominator both sum to 2(1 - c), so the gain at 0 Hz is exactly one.
    setNormalized((1.0f - c) / 2.0f, 1.0f - c, (1.0f - c) / 2.0f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

void BiquadFilter::setHighPass(float frequency, float q, float sampleRate) noexcept
{
    const auto [s, c] = angleOf(frequency, sampleRate);
    const float alpha = s / (2.0f * q);
    // The numerator sums to zero, which blocks 0 Hz, while the gain at half the sample rate is
    // one.
    setNormalized((1.0f + c) / 2.0f, -(1.0f + c), (1.0f + c) / 2.0f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

void BiquadFilter::setPeak(float frequency, float q, float gainDB, float sampleRate) noexcept
{
    setPeakAt(6.283185f * frequency / sampleRate, q, gainDB);
}

void BiquadFilter::setLowShelf(float frequency, float gainDB, float sampleRate) noexcept
{
    setLowShelfAt(6.283185f * frequency / sampleRate, gainDB);
}

void BiquadFilter::setHighShelf(float frequency, float gainDB, float sampleRate) noexcept
{
    setHighShelfAt(6.283185f * frequency / sampleRate, gainDB);
}

// Takes the angle directly, for callers that already hold it; q must not be zero.
void BiquadFilter::setPeakAt(float w0, float q, float gainDB) noexcept
{
    const float s = std::sin(w0);
    const float c = std::cos(w0);
    const float alpha = s / (2.0f * q);
    // A is the square root of the linear gain, because it multiplies alpha above and divides it
    // below, giving A² at the centre. For +12 dB, A is about 2 and the peak about 4. At 0 dB, A is
    // 1 and both halves cancel to a flat response.
    const float A = std::pow(10.0f, gainDB / 40.0f);
    setNormalized(1.0f + alpha * A, -2.0f * c, 1.0f - alpha * A, 1.0f + alpha / A, -2.0f * c,
                  1.0f - alpha / A);
}

void BiquadFilter::setLowShelfAt(float w0, float gainDB) noexcept
{
    const float s = std::sin(w0);
    const float c = std::cos(w0);
    // Equals sin(w0) / (2q) with q = 1/√2.
    const float alpha = 0.5f * s * 1.4142135f;
    const float A = std::pow(10.0f, gainDB / 40.0f);
    const float beta = 2.0f * std::sqrt(A) * alpha;
    // At 0 Hz the coefficient sums reduce to 4A²(1 - c) over 4(1 - c), so the lows gain A², the
    // full gainDB, while the top stays at one.
    setNormalized(A * ((A + 1.0f) - (A - 1.0f) * c + beta), 2.0f * A * ((A - 1.0f) - (A + 1.0f) * c),
                  A * ((A + 1.0f) - (A - 1.0f) * c - beta), (A + 1.0f) + (A - 1.0f) * c + beta,
                  -2.0f * ((A - 1.0f) + (A + 1.0f) * c), (A + 1.0f) + (A - 1.0f) * c - beta);
}

void BiquadFilter::setHighShelfAt(float w0, float gainDB) noexcept
{
    const float s = std::sin(w0);
    const float c = std::cos(w0);
    const float alpha = 0.5f * s * 1.4142135f;
    const float A = std::pow(10.0f, gainDB / 40.0f);
    const float beta = 2.0f * std::sqrt(A) * alpha;
    // Mirrors the low shelf with the signs of the cosine terms flipped, so A² applies at the top
    // and 0 Hz keeps a gain of one.
    setNormalized(A * ((A + 1.0f) + (A - 1.0f) * c + beta), -2.0f * A * ((A - 1.0f) + (A + 1.0f) * c),
                  A * ((A + 1.0f) + (A - 1.0f) * c - beta), (A + 1.0f) - (A - 1.0f) * c + beta,
                  2.0f * ((A - 1.0f) - (A + 1.0f) * c), (A + 1.0f) - (A - 1.0f) * c - beta);
}

} // namespace qv

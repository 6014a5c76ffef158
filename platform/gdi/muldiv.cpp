// MulDiv: scaling with a 32-bit intermediate product.
#include "gdi/record.h"

#include <cstdlib>

short WINAPI MulDiv(short nMultiplicand, short nMultiplier, short nDivisor) {
    win16::RecordGdiCall("MulDiv", {nMultiplicand, nMultiplier, nDivisor});
    if (nDivisor == 0) return -1;
    LONG product = static_cast<LONG>(nMultiplicand) * nMultiplier;
    // Rounded half away from zero.
    LONG magnitude = (std::labs(product) + std::abs(nDivisor) / 2) / std::abs(nDivisor);
    LONG quotient = (product < 0) != (nDivisor < 0) ? -magnitude : magnitude;
    if (quotient < -32768 || quotient > 32767) return -1;
    return static_cast<short>(quotient);
}

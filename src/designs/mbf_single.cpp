#include "designs/mbf_single.h"

#include <cmath>
#include <cstdint>

namespace morvan {

float MbfSingleToFloat(std::string_view bytes) {
  if (bytes.size() < 4) return 0.0f;
  const auto b = [&](size_t i) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i]));
  };
  uint32_t exponent = b(3);
  if (exponent == 0) return 0.0f;
  bool negative = (b(2) & 0x80u) != 0;
  uint32_t mantissa = ((b(2) & 0x7Fu) << 16) | (b(1) << 8) | b(0);
  // 1.mmm x 2^(exponent - 129), computed in double so that every exponent
  // of the format is representable before the final rounding.
  double value =
      std::ldexp(1.0 + static_cast<double>(mantissa) / 8388608.0, static_cast<int>(exponent) - 129);
  return static_cast<float>(negative ? -value : value);
}

std::string FloatToMbfSingle(float value) {
  std::string out(4, '\0');
  if (!std::isfinite(value) || value == 0.0f) return out;
  bool negative = value < 0;
  int e = 0;
  double f = std::frexp(std::fabs(static_cast<double>(value)), &e);  // f in [0.5, 1)
  int exponent = e + 128;
  uint32_t mantissa = static_cast<uint32_t>(std::llround((f * 2.0 - 1.0) * 8388608.0));
  if (mantissa >= 8388608u) {  // rounding carried into the next power of two
    mantissa = 0;
    ++exponent;
  }
  if (exponent < 1) return out;
  if (exponent > 255) {
    exponent = 255;
    mantissa = 8388607u;
  }
  out[0] = static_cast<char>(mantissa & 0xFFu);
  out[1] = static_cast<char>((mantissa >> 8) & 0xFFu);
  out[2] = static_cast<char>(((mantissa >> 16) & 0x7Fu) | (negative ? 0x80u : 0u));
  out[3] = static_cast<char>(exponent);
  return out;
}

}  // namespace morvan

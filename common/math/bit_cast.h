// A value's bits read as another type of the same size, as std::bit_cast does;
// through the compiler's own where the library lacks it (a browser build's).
#pragma once

#include <version>
#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace sway {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

}  // namespace sway

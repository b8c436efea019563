// Fitting a number into a box too narrow for its 15 digits without changing what it reads as.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sway {

// Whether a text fits the box, as the box measures it.
using FitsFunction = std::function<bool(std::string_view text)>;

// The text a box shows for a number's full text (FormatNumber): the full text
// if it fits; otherwise the value rounded, not cut, to the most significant
// digits that fit, 4 at least, in general form, so the sign and any exponent
// stay whole; where even 4 digits do not fit, exponent form with as many
// digits as fit. When nothing fits, the shortest of those texts. A text that
// is not a number is returned as it is.
std::string FitNumber(std::string_view fullText, const FitsFunction& fits);

}  // namespace sway

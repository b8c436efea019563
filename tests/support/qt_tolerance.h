// The tolerance check for Qt Test window tests; prints both values to 15 digits.
#pragma once

#include <QString>
#include <QTest>
#include <cmath>

// Passes when a finite actual value lies within relative times the size of the expected one: with
// expected 200 and relative 0.01, 201 passes and 203 fails. An expected 0 therefore leaves no room
// and needs exactly 0, and a NaN on either side fails. It is a macro because QFAIL returns from
// the function it stands in, so a failure ends the calling test function at once; inside a helper
// it would leave only the helper. Both values are copied first, so an argument with side effects
// runs once.
#define SWAY_COMPARE_NEAR(actual, expected, relative)                                                      \
  do {                                                                                                     \
    const double swayActual = (actual);                                                                    \
    const double swayExpected = (expected);                                                                \
    if (!(std::isfinite(swayActual) &&                                                                     \
          std::fabs(swayActual - swayExpected) <= (relative) * std::fabs(swayExpected))) {                 \
      QFAIL(qPrintable(QStringLiteral("actual %1 expected %2")                                             \
                           .arg(swayActual, 0, 'g', 15)                                                    \
                           .arg(swayExpected, 0, 'g', 15)));                                               \
    }                                                                                                      \
  } while (false)

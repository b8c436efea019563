// What the two-mass windows draw, for the shared high-DPI test.
#pragma once

#include <QString>
#include <array>

#include "duosway/display.h"
#include "duosway/main_window.h"
#include "support/high_dpi.h"

namespace profile {

using MainWindow = duosway::MainWindow;
inline const QString kName = QStringLiteral("duosway");
inline constexpr const char* kDuration = "2";  // s: 202 steps, a few sine cycles on the graphs

struct MassMark {
  sway::testing::PixelTest colour;
  double centreYTwips, radiusTwips;
};
// Mass 2 in light red, mass 1 in light blue; the columns hang below each.
inline const std::array<MassMark, 2> kMasses{{
    {sway::testing::IsRed, duosway::kFigureMass2Y, duosway::kFigureRadius},
    {sway::testing::IsBlue, duosway::kFigureMass1Y, duosway::kFigureRadius},
}};

}  // namespace profile

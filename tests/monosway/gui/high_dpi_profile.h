// What the one-mass windows draw, for the shared high-DPI test.
#pragma once

#include <QString>
#include <array>

#include "monosway/display.h"
#include "monosway/main_window.h"
#include "support/high_dpi.h"

namespace profile {

using MainWindow = monosway::MainWindow;
inline const QString kName = QStringLiteral("monosway");
inline constexpr const char* kDuration = "5";  // s: 502 steps, several sine cycles on the graphs

struct MassMark {
  sway::testing::PixelTest colour;
  double centreYTwips, radiusTwips;
};
// The mass in the foreground colour; its column starts below it.
inline const std::array<MassMark, 1> kMasses{{
    {sway::testing::IsDark, monosway::kFigureMassY, monosway::kFigureRadius},
}};

}  // namespace profile

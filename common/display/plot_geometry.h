// Twip geometry of the time-history graphs and the classic palette.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace sway::plot {

// Graph geometry in twips (1440 per inch; 15 twips = 1 pixel at 96 dpi).
inline constexpr double kTimeOrigin = 500.0;   // x of step 0 and of the vertical axis
inline constexpr double kTimeSpan = 6500.0;    // x distance covered by StepCount steps
inline constexpr double kZeroLevel = 1027.5;   // y of the value 0
inline constexpr double kHalfHeight = 900.0;   // y from the zero level to +-scale
inline constexpr double kGraphWidth = 7335.0;  // outer size of a graph box
inline constexpr double kGraphHeight = 2055.0;

inline constexpr int kForeground = -1;  // colour number for the box's foreground (black)
inline constexpr int kLightGrey = 7;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightRed = 12;

struct Line {
  double x1, y1, x2, y2;
  int color = kForeground;
};

struct Circle {
  double cx, cy, radius;
  int color = kForeground;
};

struct Rgb {
  std::uint8_t red, green, blue;
};

// x of step k: 500 + 6500 / StepCount * k.
constexpr double StepX(int step, int stepCount) {
  return kTimeSpan / static_cast<double>(stepCount) * static_cast<double>(step) + kTimeOrigin;
}

// y of value v on a graph of scale S: 1027.5 - v / S * 900. A scale of 0
// (a series that is 0 throughout) draws on the zero level instead of
// dividing by zero.
constexpr double ValueY(double value, double scale) {
  if (scale == 0.0) return kZeroLevel;
  return kZeroLevel - value / scale * kHalfHeight;
}

// The axis lines in drawing order: vertical axis and zero line for both
// programs; the two-mass program adds the +-scale ticks and four time ticks.
std::span<const Line> TwoMassAxes();
std::span<const Line> OneMassAxes();

// The 16-colour palette (0 black ... 9 light blue ... 12 light red ... 15 white).
Rgb PaletteColor(int index);

// The lighter tones an earlier run is drawn in behind the current one: a
// colour number of its own for each palette colour (or the foreground) and
// each place among the earlier runs, the newest the least light.
inline constexpr int kComparedToneBase = 100;
inline constexpr int kComparedTones = 3;
// Tones a place: the foreground (kForeground) and the 16 palette colours.
inline constexpr int kComparedColours = 17;
constexpr int ComparedTone(int colour, int rank) { return kComparedToneBase + kComparedColours * rank + colour + 1; }
constexpr bool IsComparedTone(int colour) { return colour >= kComparedToneBase; }
// The tone's colour: its palette colour (the foreground black) mixed with white.
Rgb ComparedToneColor(int tone);

}  // namespace sway::plot

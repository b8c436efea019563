/*
 * Holds the fixed axis lines and palette behind the graph drawing, and turns a compared-run tone
 * number back into a colour by undoing ComparedTone and mixing in white.
 */
#include "common/display/plot_geometry.h"

#include <stdexcept>

namespace sway::plot {
namespace {

// The ticks sit at 1027.5 -+ 900 and at each quarter of the time span, 500 + 6500 / 4 = 2125
// first.
constexpr std::array<Line, 8> kTwoMassAxes{{
    {500, 120, 500, 1935},
    {250, 1027.5, 7100, 1027.5},
    {450, 127.5, 550, 127.5},
    {450, 1927.5, 550, 1927.5},
    {2125, 1077.5, 2125, 977.5},
    {3750, 1077.5, 3750, 977.5},
    {5375, 1077.5, 5375, 977.5},
    {7000, 1077.5, 7000, 977.5},
}};

constexpr std::array<Rgb, 16> kPalette{{
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},   {0, 128, 128},
    {128, 0, 0},     {128, 0, 128},   {128, 128, 0}, {192, 192, 192},
    {128, 128, 128}, {0, 0, 255},     {0, 255, 0},   {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0}, {255, 255, 255},
}};

}  // namespace

std::span<const Line> TwoMassAxes() { return kTwoMassAxes; }

// Relies on the vertical axis and zero line staying first in the table.
std::span<const Line> OneMassAxes() { return std::span<const Line>(kTwoMassAxes).first(2); }

Rgb PaletteColor(int index) {
  if (index < 0 || index >= static_cast<int>(kPalette.size())) throw std::out_of_range("palette index");
  return kPalette[static_cast<std::size_t>(index)];
}

Rgb ComparedToneColor(int tone) {
  const int offset = tone - kComparedToneBase;
  // Tone 127 gives offset 27, so rank 1 and colour 9.
  const int rank = offset / kComparedColours;
  const int colour = offset % kComparedColours - 1;
  // Tones 84 to 99 truncate to rank 0 and pass here, but PaletteColor then throws on their
  // negative colour.
  if (rank < 0 || rank >= kComparedTones) throw std::out_of_range("compared tone");
  const Rgb base = colour == kForeground ? Rgb{0, 0, 0} : PaletteColor(colour);
  // Percent of white in the mix, by the run's place.
  constexpr std::array<int, kComparedTones> kWhite{55, 70, 82};
  const int white = kWhite[static_cast<std::size_t>(rank)];
  // Adding 50 rounds to nearest: at 70 percent white, 0 becomes 179 and 255 stays 255.
  const auto mix = [white](std::uint8_t c) {
    return static_cast<std::uint8_t>((static_cast<int>(c) * (100 - white) + 255 * white + 50) / 100);
  };
  return {mix(base.red), mix(base.green), mix(base.blue)};
}

}  // namespace sway::plot

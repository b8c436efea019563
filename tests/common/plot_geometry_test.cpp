// Mapping of steps and values onto the graphs, axis tables and palette.
#include <gtest/gtest.h>

#include "common/display/plot_geometry.h"

namespace plot = sway::plot;

TEST(PlotGeometry, StepsAndValuesMapOntoTwips) {
  EXPECT_DOUBLE_EQ(plot::StepX(0, 1000), 500.0);
  EXPECT_DOUBLE_EQ(plot::StepX(250, 1000), 2125.0);    // on the first time tick
  EXPECT_DOUBLE_EQ(plot::StepX(999, 1000), 6993.5);    // 6.5 twips short of 7000
  EXPECT_DOUBLE_EQ(plot::ValueY(300.0, 300.0), 127.5);  // +S level with the upper tick
  EXPECT_DOUBLE_EQ(plot::ValueY(-150.0, 300.0), 1477.5);  // -S/2 450 twips below zero
  EXPECT_DOUBLE_EQ(plot::ValueY(0.0, 300.0), 1027.5);
  EXPECT_DOUBLE_EQ(plot::ValueY(5.0, 0.0), 1027.5);  // a zero scale draws on the zero level
}

TEST(PlotGeometry, AxisTables) {
  ASSERT_EQ(plot::TwoMassAxes().size(), 8u);
  ASSERT_EQ(plot::OneMassAxes().size(), 2u);
  const plot::Line vertical = plot::OneMassAxes()[0];
  EXPECT_EQ(vertical.x1, 500);
  EXPECT_EQ(vertical.y2, 1935);
  const plot::Line lastTimeTick = plot::TwoMassAxes()[7];
  EXPECT_EQ(lastTimeTick.x1, 7000);
  EXPECT_EQ(lastTimeTick.y1, 1077.5);
  for (const plot::Line& line : plot::TwoMassAxes()) EXPECT_EQ(line.color, plot::kForeground);
}

TEST(PlotGeometry, PaletteColoursOfTheSeries) {
  const plot::Rgb blue = plot::PaletteColor(plot::kLightBlue);
  const plot::Rgb red = plot::PaletteColor(plot::kLightRed);
  EXPECT_EQ((std::array<int, 3>{blue.red, blue.green, blue.blue}), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ((std::array<int, 3>{red.red, red.green, red.blue}), (std::array<int, 3>{255, 0, 0}));
  EXPECT_THROW(plot::PaletteColor(16), std::out_of_range);
}

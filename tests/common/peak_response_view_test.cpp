// The spectrum's texts and checks as both front ends take them: a damping box
// is blank as a box's trimmed text is, and a record is named as the file
// dialogs split its path.
#include "common/peak_response/peak_response_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sway {
namespace {

SpectrumInputs RunOn(const std::string& path) {
  SpectrumSource source;
  source.ofRun = true;
  source.path = path;
  source.timeStep = 0.01;
  for (int k = 0; k < 200; ++k) source.ground.push_back(k % 7 - 3.0);
  SpectrumInputs inputs;
  EXPECT_TRUE(MakeSpectrumInputs(source, OneMassBuilding{0.5, 0.05, std::nullopt}, inputs));
  return inputs;
}

TEST(SpectrumView, EverySpaceLeavesADampingBoxBlank) {
  const SpectrumInputs inputs = RunOn("wave.txt");
  for (const char* blank : {"", " \t", "\u3000", "\u00a0", "\u2003 ", "\u202f"}) {
    const SpectrumView view = ComputeSpectrumView(inputs, {"0.1", "1", "2", {blank, "5", blank}},
                                                  SpectrumQuantity::Displacement, false, 1);
    ASSERT_TRUE(view.errors.empty()) << blank;
    ASSERT_EQ(view.curves.size(), 1u) << blank;
    EXPECT_EQ(view.curves[0].legend, "h = 5 %");
  }
  const SpectrumView allBlank = ComputeSpectrumView(inputs, {"0.1", "1", "2", {"\u00a0", "\u3000"}},
                                                    SpectrumQuantity::Displacement, false, 1);
  EXPECT_EQ(allBlank.errors, std::vector<std::string>{"減衰定数を一つ以上入力して下さい。"});
}

TEST(SpectrumView, RecordNamedAfterItsLastFolder) {
  EXPECT_TRUE(RunOn("/data/waves/el.txt").caption.starts_with("記録: el.txt　"));
#ifndef _WIN32
  EXPECT_TRUE(RunOn("/data/a\\b.txt").caption.starts_with("記録: a\\b.txt　"));  // a backslash is a name's own here
#endif
}

}  // namespace
}  // namespace sway

// The spectrum's texts and checks as both front ends take them: a damping box
// is blank as a box's trimmed text is, and a record is named as the file
// dialogs split its path.
#include "common/peak_response/peak_response_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/japanese_text.h"

namespace sway {
namespace {

// Builds the inputs of a finished run whose ground came from the file at path. It checks success
// with EXPECT, not ASSERT, because a gtest ASSERT returns without a value and so can't be used in
// a function that returns one.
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
  // Besides the empty text and ASCII blanks, the list holds the ideographic, no-break, em and
  // narrow no-break spaces. These take several bytes in UTF-8, so a trim that tests single bytes
  // for ASCII blanks would miss them. The blank stands on both sides of "5", so a box wrongly read
  // as filled shows up as an error or a second curve.
  for (const char* blank : {"", " \t", "\u3000", "\u00a0", "\u2003 ", "\u202f"}) {
    const SpectrumView view = ComputeSpectrumView(inputs, {"0.1", "1", "2", {blank, "5", blank}},
                                                  SpectrumQuantity::Displacement, false, 1);
    // These two stop the test on failure, since curves[0] below may be read only when a curve
    // exists.
    ASSERT_TRUE(view.errors.empty()) << blank;
    ASSERT_EQ(view.curves.size(), 1u) << blank;
    EXPECT_EQ(view.curves[0].legend, "h = 5 %");
  }
  // Single blank boxes are skipped, but when no box holds a number the view must report an error
  // rather than come back without curves.
  const SpectrumView allBlank = ComputeSpectrumView(inputs, {"0.1", "1", "2", {"\u00a0", "\u3000"}},
                                                    SpectrumQuantity::Displacement, false, 1);
  EXPECT_EQ(allBlank.errors, std::vector<std::string>{"減衰定数を一つ以上入力して下さい。"});
}

TEST(SpectrumView, RecordNamedAfterItsLastFolder) {
  // The full-width space that ends the expected prefix marks where the name stops, so neither a
  // folder before it nor extra text after it would pass.
  EXPECT_TRUE(RunOn("/data/waves/el.txt").caption.starts_with("記録: el.txt　"));
#ifndef _WIN32
  EXPECT_TRUE(RunOn("/data/a\\b.txt").caption.starts_with("記録: a\\b.txt　"));  // a backslash is a name's own here
#endif
}

// A run under a steady wave has no path, so its name has to come from the kind of excitation.
SpectrumSource SteadyRun() {
  SpectrumSource source;
  source.ofRun = true;
  source.kind = ExcitationKind::SteadyAcceleration;
  source.timeStep = 0.01;
  // The samples cycle through -3, -2 up to 3, so the peak is 3 cm/s2. Divided by 980.665 that
  // gives the 0.003059 g which the caption test expects, along with the 200 samples and the 0.01 s
  // step.
  for (int k = 0; k < 200; ++k) source.ground.push_back(k % 7 - 3.0);
  return source;
}

// Every text a view holds for a reader, one after another.
std::vector<std::string> TextsOf(const SpectrumInputs& inputs, const SpectrumView& view) {
  std::vector<std::string> texts = view.errors;
  // The caption comes from the inputs, the other texts from the view. A text field added to the
  // view has to be added here too, or the search for Japanese characters passes over it.
  for (const std::string* text : {&inputs.caption, &view.status, &view.title, &view.valueAxis, &view.unit,
                                  &view.accelerationUnitName, &view.note})
    texts.push_back(*text);
  texts.insert(texts.end(), view.building.begin(), view.building.end());
  for (const SpectrumCurveView& curve : view.curves) texts.push_back(curve.legend);
  for (const SpectrumMarkerView& marker : view.markers) texts.push_back(marker.label);
  for (const auto& row : view.floorCells) texts.insert(texts.end(), row.begin(), row.end());
  return texts;
}

TEST(SpectrumViewInEnglish, HoldsNoJapaneseWhateverTheBuildingAndSettings) {
  TwoMassBuilding two{{200, 100, 0.002, 0.001}, {0.02, 0.02}, std::nullopt};
  TwoMassBuilding twoRun = two;
  // Filled peaks are what set the case after a run apart from the one without; the building is
  // otherwise the same.
  twoRun.peakDisplacements = std::array<double, 2>{1.0, 2.0};
  const struct {
    const char* name;
    SpectrumBuilding building;
    SpectrumSettingsTexts settings;
  } cases[] = {
      {"one mass, no run", OneMassBuilding{0.5, 0.05, std::nullopt}, {"0.02", "1", "20", {"5"}}},
      {"one mass after a run", OneMassBuilding{0.5, 0.05, 1.5}, {"0.02", "1", "20", {"5"}}},
      {"one mass without a period", OneMassBuilding{0.0, 0.05, std::nullopt}, {"0.02", "1", "20", {"5"}}},
      {"two masses, no run", two, {"0.02", "1", "20", {"2", "5"}}},
      {"two masses after a run", twoRun, {"0.02", "1", "20", {"2"}}},
      {"two masses without periods", TwoMassBuilding{}, {"0.02", "1", "20", {"2"}}},
      {"every setting wrong", std::monostate{}, {"0", "99", "1.5", {"100"}}},
      {"no damping", std::monostate{}, {"0.02", "1", "20", {" "}}},
  };
  // The cases with wrong or missing settings are not asserted to succeed: their error texts are
  // part of what TextsOf gathers, so the messages are searched as well.
  for (const auto& c : cases) {
    SpectrumInputs inputs;
    ASSERT_TRUE(MakeSpectrumInputs(SteadyRun(), c.building, inputs, Language::English)) << c.name;
    for (const SpectrumQuantity q : {SpectrumQuantity::Displacement, SpectrumQuantity::PseudoAcceleration}) {
      const SpectrumView view = ComputeSpectrumView(inputs, c.settings, q, true, 1, Language::English);
      for (const std::string& text : TextsOf(inputs, view))
        EXPECT_EQ(testing::JapaneseCharacterIn(text), 0U) << c.name << ": " << text;
    }
  }
  for (const std::string& text : FloorTableColumns(Language::English))
    EXPECT_EQ(testing::JapaneseCharacterIn(text), 0U) << text;
  for (const std::string& text : FloorTableRows(Language::English))
    EXPECT_EQ(testing::JapaneseCharacterIn(text), 0U) << text;
  // The bound covers the enumerators 0 to 3 by number, so a further quantity is checked only if it
  // is raised.
  for (int q = 0; q < 4; ++q) {
    const SpectrumQuantityNames& names = NamesOf(static_cast<SpectrumQuantity>(q), Language::English);
    EXPECT_EQ(testing::JapaneseCharacterIn(names.tab), 0U) << names.tab;
    EXPECT_EQ(testing::JapaneseCharacterIn(names.title), 0U) << names.title;
    // Symbols don't depend on the language. STREQ compares the characters, as the two tables may
    // hold different pointers.
    EXPECT_STREQ(names.symbol, NamesOf(static_cast<SpectrumQuantity>(q), Language::Japanese).symbol);
  }
}

// The caption names a steady wave in the reader's language; the record's name, which the spectrum's file
// writes, stays as the file has always had it.
TEST(SpectrumViewInEnglish, TheCaptionSpeaksTheFileDoesNot) {
  SpectrumInputs english, japanese;
  ASSERT_TRUE(MakeSpectrumInputs(SteadyRun(), std::monostate{}, english, Language::English));
  ASSERT_TRUE(MakeSpectrumInputs(SteadyRun(), std::monostate{}, japanese, Language::Japanese));
  // The source name is Japanese even in the English inputs, while the caption below is translated.
  EXPECT_EQ(english.source, "定常波(加速度)");
  EXPECT_EQ(japanese.source, "定常波(加速度)");
  EXPECT_EQ(english.caption,
            "Record: Steady-state ground acceleration, time step 0.01 s, 200 samples, peak ground acceleration "
            "3 cm/s2 (0.003059 g)\nThis is the ground acceleration of the last analysis. To show another record's "
            "response spectrum, choose it with \"Choose wave record\", then open \"Response spectrum\" in the Tools "
            "menu again.");
  EXPECT_TRUE(japanese.caption.starts_with("記録: 定常波(加速度)　時間刻み 0.01 s　200 個　最大地動加速度 3 cm/s2 "
                                           "(0.003059 g)\n前回の解析の地動加速度です。ほかの地震波の"));
  EXPECT_EQ(SpectrumSourceShown("el.txt", Language::English), "el.txt");
}

TEST(SpectrumViewInEnglish, ReadingsAndChecksReadAsWritten) {
  SpectrumInputs inputs;
  ASSERT_TRUE(MakeSpectrumInputs(SteadyRun(), OneMassBuilding{0.5, 0.05, std::nullopt}, inputs, Language::English));
  // A count of 1 lies just under the lowest allowed value, 2, while the other settings are valid,
  // so exactly one error is expected.
  const SpectrumView wrong = ComputeSpectrumView(inputs, {"0.02", "1", "1", {"5"}}, SpectrumQuantity::Displacement,
                                                 false, 1, Language::English);
  EXPECT_EQ(wrong.errors, std::vector<std::string>{"The number of periods must be a whole number from 2 to 1000."});
  EXPECT_EQ(wrong.status, "The settings are not valid, so the chart still shows the last computation.");
  const SpectrumView view = ComputeSpectrumView(inputs, {"0.02", "1", "20", {"5"}},
                                                SpectrumQuantity::PseudoAcceleration, true, 1, Language::English);
  ASSERT_TRUE(view.errors.empty());
  EXPECT_EQ(view.title, "Pseudo-acceleration response spectrum");
  EXPECT_EQ(view.valueAxis, "pSa (g)");
  ASSERT_EQ(view.building.size(), 2u);
  EXPECT_TRUE(view.building[0].starts_with("Building: natural period T = 0.5 s, damping ratio h = 5 %: Sd = "))
      << view.building[0];
  // The building was made with no peak displacement, so the second line asks for an analysis
  // instead of comparing one.
  EXPECT_EQ(view.building[1], "Run an analysis to compare its peak displacement with the spectrum's Sd here.");
  EXPECT_EQ(FloorTableColumns(Language::English),
            (std::array<std::string, 5>{"SRSS (cm)", "CQC (cm)", "Analysis (cm)", "SRSS diff. (%)", "CQC diff. (%)"}));
}

// A front end that switches language says the record's origin again from its keys, warnings too.
TEST(SpectrumViewInEnglish, AGroundMadeInOneLanguageIsSaidAgainInAnother) {
  ChosenRecord chosen;
  chosen.record.path = "/waves/w.csv";
  chosen.record.timeStep = 0.01;
  chosen.record.accelerations = {1.0, -2.0, 3.0};
  chosen.record.warningCauses = {Message{MessageKey::ReadAsNativeList}};
  // The finished warning is deliberately Japanese beside its cause. The English caption expected
  // below can therefore only come from the cause, not from this text.
  chosen.record.warnings = {MessageText(chosen.record.warningCauses[0], Language::Japanese)};
  SpectrumSource source;
  // The source holds only a pointer, so chosen must live until the ground has been made.
  source.chosen = &chosen;
  SpectrumGround ground;
  ASSERT_TRUE(MakeSpectrumGround(source, ground, Language::Japanese));
  EXPECT_TRUE(ground.origin.starts_with("「地震波選択」で選んだ地震波です。")) << ground.origin;
  const SpectrumInputs english = MakeSpectrumInputs(ground, std::monostate{}, Language::English);
  // Cuts off the first line, which describes the record, and compares everything after it. Without
  // a line break, find gives npos, and npos + 1 wraps to 0, so the whole caption would be compared
  // and the check would fail.
  EXPECT_EQ(english.caption.substr(english.caption.find('\n') + 1),
            "This is the record chosen with \"Choose wave record\". To show another record's response spectrum, "
            "choose it with \"Choose wave record\", then open \"Response spectrum\" in the Tools menu again.\n" +
                MessageText(Message{MessageKey::ReadAsNativeList}, Language::English));
  // A ground whose origin has no keys (a front end's own) keeps its text.
  SpectrumGround own{"w.csv", 0.01, {1.0}, "own words", {}};
  EXPECT_TRUE(MakeSpectrumInputs(own, std::monostate{}, Language::English).caption.ends_with("\nown words"));
}

TEST(SpectrumViewInEnglish, RefusalsAndTheCurrentLanguage) {
  // With neither a run nor a chosen record there is nothing to draw, and the outcome converts to
  // false.
  SpectrumSource none;
  SpectrumGround ground;
  const Outcome refused = MakeSpectrumGround(none, ground, Language::English);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.title, "Response spectrum");
  EXPECT_TRUE(refused.message.starts_with("No wave file has been chosen.\nTo show a response spectrum, "));
  // The refusal was made in English yet reads in Japanese here, so an outcome must keep what is
  // needed to say it again, not just its finished text.
  EXPECT_EQ(MessageText(refused, Language::Japanese),
            "地震波ファイルが選択されていません。\n応答スペクトルを表示するには、「地震波選択」で地震波ファイルを選ぶか、"
            "地震波か定常波で解析を行って下さい。");

  // What names no language speaks the current one.
  SetCurrentLanguage(Language::English);
  SpectrumInputs inputs;
  // The result is stored and asserted only after the language is set back. A failing ASSERT here
  // would leave the test at once, with English still current for the tests that follow.
  const bool made = static_cast<bool>(MakeSpectrumInputs(SteadyRun(), OneMassBuilding{0.5, 0.05, 1.0}, inputs));
  const SpectrumView view = ComputeSpectrumView(inputs, {"0.02", "1", "20", {"5"}}, SpectrumQuantity::Displacement, false, 1);
  // The texts are taken while English is current and compared after the switch back, which also
  // shows that texts already made don't change with the language.
  const std::string tab = NamesOf(SpectrumQuantity::Displacement).tab;
  const std::array<std::string, 2> rows = FloorTableRows();
  SetCurrentLanguage(Language::Japanese);
  ASSERT_TRUE(made);
  EXPECT_TRUE(inputs.caption.starts_with("Record: Steady-state ground acceleration,"));
  EXPECT_EQ(view.title, "Relative displacement response spectrum");
  EXPECT_EQ(tab, "Displacement Sd");
  EXPECT_EQ(rows, (std::array<std::string, 2>{"1st story", "2nd story"}));
  // The same call now answers in Japanese, so the current language is looked up at each call
  // rather than fixed at the first.
  EXPECT_STREQ(NamesOf(SpectrumQuantity::Displacement).tab, "変位 Sd");
}

}  // namespace
}  // namespace sway

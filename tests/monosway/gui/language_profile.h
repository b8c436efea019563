// What the one-mass windows say in each language, for the shared language test.
#pragma once

#include <QString>
#include <array>

#include "monosway/main_window.h"
#include "support/language_checks.h"

namespace profile {

using MainWindow = monosway::MainWindow;
inline const QString kName = QStringLiteral("monosway");
// The steady displacement wave: its input captions are the core's, not the window's.
inline constexpr const char* kCoreCaptionOption = "optOrgCycleDis";

inline const std::array<sway::testing::ShownText, 11> kTexts{{
    {"main", "frmAnalysis", sway::testing::Said::WindowTitle, "１質点系振動解析(線形加速度法)",
     "One-mass vibration analysis (linear acceleration method)"},
    {"main", "Frame2", sway::testing::Said::Title, "外力選択", "External action"},
    {"main", "lblH", sway::testing::Said::Text, "減衰定数(%)：", "Damping ratio (%):"},
    {"main", "cmdSelect", sway::testing::Said::Text, "保存先選択(&C)", "&Choose save destination"},
    {"main", "txtH", sway::testing::Said::Name, "減衰定数(%)", "Damping ratio (%)"},
    {"main", "mnuExact", sway::testing::Said::Text, "厳密解の表示(&E)", "Show &exact solution"},
    {"main", "mnuCompare", sway::testing::Said::Text, "前回の結果を重ねる(&P)", "Overlay &previous runs"},
    {"display", "frmPicture", sway::testing::Said::WindowTitle, "動画、グラフ表示", "Animation and graphs"},
    {"display", "Label3", sway::testing::Said::Text, "ﾌﾟﾗｽ最大値", "Peak (+)"},
    {"display", "txtCycle", sway::testing::Said::Name, "建物固有周期(s)", "Natural period (s)"},
    {"display", "cmdExit", sway::testing::Said::Text, "強制終了(&X)", "Stop (&X)"},
}};

// The controller's message when no save destination is chosen: title and text, Japanese then English.
inline const std::array<const char*, 4> kNoDestination{"データの保存", "保存先が選択されていません", "Save data",
                                                       "No save destination has been chosen"};

// The display's texts the core renders for the steady displacement wave.
inline const std::array<sway::testing::CoreText, 2> kCoreTexts{{
    {"lblCac", sway::MessageKey::InputDisplacementName},
    {"lblCac1", sway::MessageKey::InputDisplacementCaption},
}};

}  // namespace profile

// What the two-mass windows say in each language, for the shared language test.
#pragma once

#include <QString>
#include <array>

#include "duosway/main_window.h"
#include "support/language_checks.h"

namespace profile {

using MainWindow = duosway::MainWindow;
inline const QString kName = QStringLiteral("duosway");
// The steady displacement wave: its input captions are the core's, not the window's.
inline constexpr const char* kCoreCaptionOption = "optCycleDis";

inline const std::array<sway::testing::ShownText, 11> kTexts{{
    {"main", "frmAnalysis", sway::testing::Said::WindowTitle, "２質点系振動解析プログラム(加速度法)",
     "Two-mass vibration analysis (acceleration method)"},
    {"main", "frmValue", sway::testing::Said::Title, "初期設定", "Building"},
    {"main", "lblK", sway::testing::Said::Text, "剛性K(kN/cm)：", "Stiffness K (kN/cm):"},
    {"main", "cmdWaveSelect", sway::testing::Said::Text, "地震波選択(&W)", "Choose &wave record"},
    {"main", "txtK1", sway::testing::Said::Name, "剛性K(kN/cm) 一層目", "Stiffness K (kN/cm) 1st story"},
    {"main", "mnuTools", sway::testing::Said::Title, "ツール(&T)", "&Tools"},
    {"main", "mnuCompare", sway::testing::Said::Text, "前回の結果を重ねる(&P)", "Overlay &previous runs"},
    {"display", "frmPicture", sway::testing::Said::WindowTitle, "動画表示", "Animation"},
    {"display", "lblAccMax1", sway::testing::Said::Text, "一層目最大値", "1st story peak"},
    {"display", "txtCycle1", sway::testing::Said::Name, "１次固有周期(s)", "1st natural period (s)"},
    {"display", "cmdExit", sway::testing::Said::Text, "強制終了", "Stop"},
}};

// The controller's message when no save destination is chosen: title and text, Japanese then English.
inline const std::array<const char*, 4> kNoDestination{"保存先未選択", "保存先が選択されていません。",
                                                       "No save destination", "No save destination has been chosen."};

// The display's texts the core renders for the steady displacement wave.
inline const std::array<sway::testing::CoreText, 2> kCoreTexts{{
    {"lblCac", sway::MessageKey::InputDisplacementCaption},
    {"lblDisplayCac", sway::MessageKey::InputDisplacementName},
}};

}  // namespace profile

// The one-mass main window's number boxes and the numbers typed into them.
#pragma once

#include <array>

#include "common/run/input_table.h"

namespace monosway {

using sway::ControlTexts;

// As typed: stiffness kN/cm, weight (mass) kg, damping %, times s, initial
// displacement cm and velocity cm/s, steady periods s, the steady
// acceleration's amplitude cm/s^2 and the steady displacement's cm.
struct Inputs {
  double K = 0, W = 0, H = 0;
  double Ts = 0, Tl = 0;
  double FirstDis = 0, FirstVel = 0;
  double OrgCycle = 0, CacMax = 0;
  double OrgCycleDis = 0, DisMax = 0;
};

// Frame1's boxes, then Frame2's.
inline constexpr std::array<sway::InputBox<Inputs>, 11> kInputBoxes{{
    {"txtK", "300", &Inputs::K},
    {"txtW", "100000", &Inputs::W},
    {"txtH", "2", &Inputs::H},
    {"txtTs", "0.01", &Inputs::Ts},
    {"txtTl", "10", &Inputs::Tl},
    {"txtFirstDis", "5", &Inputs::FirstDis},
    {"txtFirstVel", "30", &Inputs::FirstVel},
    {"txtOrgCycle", "1", &Inputs::OrgCycle},
    {"txtCacMax", "300", &Inputs::CacMax},
    {"txtOrgCycleDis", "1", &Inputs::OrgCycleDis},
    {"txtDisMax", "1", &Inputs::DisMax},
}};

inline Inputs ReadInputs(const ControlTexts& texts) { return sway::ReadInputs<Inputs>(kInputBoxes, texts); }
inline ControlTexts StartupTexts() { return sway::StartupTexts<Inputs>(kInputBoxes); }

}  // namespace monosway

// The two-mass main window's number boxes and the numbers typed into them.
#pragma once

#include <array>

#include "common/run/input_table.h"

namespace duosway {

using sway::ControlTexts;

// As typed: stiffness kN/cm, mass kg, damping %, times s, initial
// displacements cm and velocities cm/s, steady periods s, the steady
// acceleration's amplitude cm/s^2 and the steady displacement's cm.
struct Inputs {
  double K1 = 0, K2 = 0, M1 = 0, M2 = 0, H1 = 0, H2 = 0;
  double Ts = 0, Tl = 0;
  double Lng1 = 0, Lng2 = 0;
  double Vel1 = 0, Vel2 = 0;
  double OrgCycle = 0, Max = 0;
  double OrgCyCleDis = 0, DisMax = 0;
};

// frmValue's boxes, then frmForce's.
inline constexpr std::array<sway::InputBox<Inputs>, 16> kInputBoxes{{
    {"txtK1", "300", &Inputs::K1},
    {"txtK2", "200", &Inputs::K2},
    {"txtM1", "100000", &Inputs::M1},
    {"txtM2", "100000", &Inputs::M2},
    {"txtH1", "2", &Inputs::H1},
    {"txtH2", "2", &Inputs::H2},
    {"txtTs", "0.01", &Inputs::Ts},
    {"txtTl", "10", &Inputs::Tl},
    {"txtLng1", "5", &Inputs::Lng1},
    {"txtLng2", "10", &Inputs::Lng2},
    {"txtVel1", "30", &Inputs::Vel1},
    {"txtVel2", "60", &Inputs::Vel2},
    {"txtOrgCycle", "2", &Inputs::OrgCycle},
    {"txtMax", "300", &Inputs::Max},
    {"txtOrgCyCleDis", "1", &Inputs::OrgCyCleDis},  // the control's own spelling
    {"txtDisMax", "1", &Inputs::DisMax},
}};

inline Inputs ReadInputs(const ControlTexts& texts) { return sway::ReadInputs<Inputs>(kInputBoxes, texts); }
inline ControlTexts StartupTexts() { return sway::StartupTexts<Inputs>(kInputBoxes); }

}  // namespace duosway

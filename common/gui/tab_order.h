// The Tab chain of a window in reading order, its external-action options one stop.
#pragma once

#include <vector>

class QRadioButton;
class QWidget;

namespace sway::gui {

// An external-action option and the controls that belong to it, in reading order.
struct OptionStop {
  QRadioButton* option;
  std::vector<QWidget*> own;
};

// Chains Tab through before, then the options' controls in reading order with
// the checked option as the one stop of the options, just before its own
// controls, then after. The unchecked options keep the focus on a click and
// on the arrow keys, not on Tab. The chain follows the choice as it changes.
void ChainTabOrder(std::vector<QWidget*> before, std::vector<OptionStop> options, std::vector<QWidget*> after);

}  // namespace sway::gui

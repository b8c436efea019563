/*
 * Chains a window's widgets for Tab around a set of radio buttons, and again whenever another of
 * them becomes checked.
 */
#include "common/gui/tab_order.h"

#include <QObject>
#include <QRadioButton>
#include <QWidget>
#include <memory>
#include <utility>

namespace sway::gui {
namespace {

struct Chain {
  std::vector<QWidget*> before;
  std::vector<OptionStop> options;
  std::vector<QWidget*> after;

  // With before {a}, unchecked X owning x, checked Y owning y and after {b}, Tab runs a, x, Y, y,
  // b.
  void Apply() const {
    std::vector<QWidget*> order = before;
    for (const OptionStop& stop : options) {
      const bool checked = stop.option->isChecked();
      stop.option->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
      if (checked) order.push_back(stop.option);
      order.insert(order.end(), stop.own.begin(), stop.own.end());
    }
    order.insert(order.end(), after.begin(), after.end());
    for (std::size_t w = 1; w < order.size(); ++w) QWidget::setTabOrder(order[w - 1], order[w]);
  }
};

}  // namespace

void ChainTabOrder(std::vector<QWidget*> before, std::vector<OptionStop> options, std::vector<QWidget*> after) {
  auto chain = std::make_shared<const Chain>(Chain{std::move(before), std::move(options), std::move(after)});
  chain->Apply();
  for (const OptionStop& stop : chain->options) {
    // Each connection co-owns the chain, keeping it alive after this call; acting only on checked
    // avoids a second pass per switch.
    QObject::connect(stop.option, &QRadioButton::toggled, stop.option, [chain](bool checked) {
      if (checked) chain->Apply();
    });
  }
}

}  // namespace sway::gui

// A main window's number boxes made from its input table and read back as control texts.
#pragma once

#include <QLineEdit>
#include <array>
#include <cstddef>

#include "common/gui/controls.h"
#include "common/run/input_table.h"

namespace sway::gui {

// The window's boxes in its input table's order.
template <class Numbers, std::size_t N>
class InputBoxes {
 public:
  explicit InputBoxes(const std::array<InputBox<Numbers>, N>& table) : table_(table) {}

  // The box that feeds number, made as the table names it and with its start-up text.
  QLineEdit* Make(QWidget* parent, double Numbers::*number) {
    const InputBox<Numbers>& row = BoxFor<Numbers>(table_, number);
    QLineEdit* box = MakeNumberBox(parent, row.name, QString::fromUtf8(row.startupText));
    boxes_[static_cast<std::size_t>(&row - table_.data())] = box;
    return box;
  }

  // The box made for number, or nullptr before it is made.
  QLineEdit* Box(double Numbers::*number) const {
    return boxes_[static_cast<std::size_t>(&BoxFor<Numbers>(table_, number) - table_.data())];
  }

  // Every box's text keyed by its control name, as the computations read them.
  ControlTexts Texts() const {
    ControlTexts texts;
    for (std::size_t b = 0; b < N; ++b)
      if (boxes_[b]) texts[table_[b].name] = boxes_[b]->text().toStdString();
    return texts;
  }

 private:
  const std::array<InputBox<Numbers>, N>& table_;
  std::array<QLineEdit*, N> boxes_{};
};

}  // namespace sway::gui

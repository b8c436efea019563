// A main window's number boxes as one table: control name, start-up text and the number each one feeds.
#pragma once

#include <span>
#include <stdexcept>

#include "common/run/control_texts.h"

namespace sway {

// One box: the texts it is known by, and the field of the typed numbers it fills.
template <class Numbers>
struct InputBox {
  const char* name;         // control name, "txtK1"
  const char* startupText;  // what the box holds when the window opens
  double Numbers::*number;  // where the number typed into it goes
};

// The numbers typed into the boxes, each the number its text begins with
// (ParseNumber); a box missing from texts reads as 0, as an empty one does.
template <class Numbers>
Numbers ReadInputs(std::span<const InputBox<Numbers>> boxes, const ControlTexts& texts) {
  Numbers numbers{};
  for (const InputBox<Numbers>& box : boxes) numbers.*box.number = TextNumber(texts, box.name);
  return numbers;
}

// The texts of the boxes when the window opens.
template <class Numbers>
ControlTexts StartupTexts(std::span<const InputBox<Numbers>> boxes) {
  ControlTexts texts;
  for (const InputBox<Numbers>& box : boxes) texts[box.name] = box.startupText;
  return texts;
}

// The box that feeds a field: a field without a box is a fault in the table.
template <class Numbers>
const InputBox<Numbers>& BoxFor(std::span<const InputBox<Numbers>> boxes, double Numbers::*number) {
  for (const InputBox<Numbers>& box : boxes)
    if (box.number == number) return box;
  throw std::logic_error("no input box for this number");
}

}  // namespace sway

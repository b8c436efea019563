// The method's accuracy in the windows: the stability question before a run,
// and the exact-response overlay's one toggle in the tools menu and the graphs' menus.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "common/exact/method_accuracy.h"

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace sway::gui {

class PictureBox;

// True to run: no warning, or Yes to its question (question icon, its title
// and message). A warning whose run stops is shown with OK only and is false.
bool ConfirmRun(QWidget* parent, const std::optional<StabilityWarning>& warning);

// The checkable "厳密解の表示(&E)" (mnuExact) at the end of the tools menu,
// off. The main window keeps it, so the choice holds for the program's session.
QAction* AddExactToggle(QMenu& toolsMenu);
// Its caption again, in the language just chosen.
void RetranslateExactToggle(QAction& toggle);

// The exact curve's band, in drawing pixels: the computed line (one pixel)
// drawn on it keeps a border of two pixels either side where the two agree.
inline constexpr double kExactBandWeight = 5.0;

// Puts the toggle in each graph's context menu and adds the status line
// lblAccuracy below the window's controls, shown while the toggle is on: the
// window then grows by the line, and no control moves. Each graph that draws
// an exact curve (exactGraphs) shows a legend in its top right corner while
// the toggle is on: the computed curves' colours "計算値", the band "厳密解".
// Call it once the window has its fixed size.
QLabel* AttachExactToggle(QWidget& window, std::span<PictureBox* const> graphs, QAction& toggle,
                          std::span<PictureBox* const> exactGraphs, std::span<const int> computedColours);

// The same for a program's series tables: the graphs its exact rows draw on,
// each once, and the colours of the computed series on the first of them.
template <class SeriesTable, class ExactTable>
QLabel* AttachExactToggleFor(QWidget& window, std::span<PictureBox* const> graphs, QAction& toggle,
                          const SeriesTable& series, const ExactTable& exactRows) {
  std::vector<PictureBox*> exactGraphs;
  std::vector<int> computedColours;
  for (const auto& row : exactRows) {
    PictureBox* graph = graphs[static_cast<std::size_t>(row.graph)];
    if (std::find(exactGraphs.begin(), exactGraphs.end(), graph) == exactGraphs.end()) exactGraphs.push_back(graph);
  }
  for (const auto& one : series)
    if (one.graph == exactRows[0].graph) computedColours.push_back(one.colour);
  return AttachExactToggle(window, graphs, toggle, std::span<PictureBox* const>(exactGraphs),
                           std::span<const int>(computedColours));
}

}  // namespace sway::gui

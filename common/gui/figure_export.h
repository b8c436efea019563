// A window's figure for slides and print: the window drawn whole, its picture
// boxes' drawings painted as paths for that one picture, so that a figure at
// another size or as vectors holds the lines themselves. Every file is written
// under a temporary name and put in place only whole.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QIODevice;
class QPagedPaintDevice;
class QPainter;

namespace sway::gui {

// The window painted onto the painter, stretched to size.
void PaintFigure(QWidget& window, QPainter& painter, QSize size);

// The window as an image of the given size on the window's ground.
QImage FigureImage(QWidget& window, QSize size);

// The window written as a PNG, an SVG (curves as paths, text as text) of the
// given size, or a one-page vector PDF; false with the file and the reason in problem.
bool WriteFigurePng(QWidget& window, QSize size, const QString& path, QString& problem);
bool WriteFigureSvg(QWidget& window, QSize size, const QString& path, QString& problem);
bool WriteFigurePdf(QWidget& window, const QString& path, QString& problem);

// That the figure (or animation) for path could not be made.
QString FigureNotMade(const QString& path);

// The bytes `write` makes, put in place under path all at once (a temporary
// name beside it, then renamed), so a failed write leaves no half-written file
// and any earlier one as it was; false with the file and the reason in problem.
bool WriteFileWhole(const QString& path, QString& problem, const std::function<bool(QIODevice&)>& write);

// The window on a page of the device (a printer, a PDF), as large as fits, its shape kept.
void PaintFigurePage(QWidget& window, QPagedPaintDevice& page, QPainter& painter);

// The action in the window's context menu and in each of its picture boxes'.
void AddToContextMenus(QWidget& window, QAction& action);

// Where a figure is saved: asks with the given title, proposal and filter; empty when cancelled.
using FigureChooser = QString (*)(QWidget* parent, const QString& title, const QString& proposal,
                                  const QString& filter);

// What every figure's save asks through: the file dialog, or a test's answer; null restores the dialog.
void SetFigureChooser(FigureChooser chooser);

// Asks where a file goes through the figures' chooser (the dialog, or a test's answer); empty when cancelled.
QString ChooseFigureFile(QWidget* parent, const QString& title, const QString& proposal, const QString& filter);

// The display window's context menu (the window and each of its boxes): copy
// as image, copy the data shown as tab-separated text (shownData), save as PNG
// at 1x, 2x and 4x, SVG and PDF, and print. Once a window.
void AddFigureMenu(QWidget& window, std::function<QString()> shownData);

}  // namespace sway::gui

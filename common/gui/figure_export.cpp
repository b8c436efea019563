/*
 * Draws a window into an image, an SVG, a PDF or a printer page, and offers these as context menu
 * commands. The drawing goes through PaintFigure, which puts the picture boxes into path painting
 * for one render and scales the painter to the wanted size. The file writers hand WriteFileWhole a
 * function that fills a memory buffer, and the target path is touched only after that function
 * succeeds. A save command asks the current chooser for a path, takes an empty answer as
 * cancelled, and shows the problem text when the writer returns false.
 */
#include "common/gui/figure_export.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgGenerator>
#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "common/files/file_replacement.h"
#include "common/gui/language.h"
#include "common/gui/message_box.h"
#include "common/gui/picture_box.h"

namespace sway::gui {

QString FigureNotMade(const QString& path) {
  return QCoreApplication::translate("FigureExport", "「%1」の図を作れませんでした。").arg(path);
}

// The figure is made in memory first, so when write returns false nothing has reached the disk.
// problem is set only on failure and keeps its old value on success.
bool WriteFileWhole(const QString& path, QString& problem, const std::function<bool(QIODevice&)>& write) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!write(buffer)) {
    problem = FigureNotMade(path);
    return false;
  }
  const FileWriteResult written =
      WriteFileAtomically(path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (written.ok()) return true;
  // Missing permission gets its own message; other failures carry the cause. The two-argument arg
  // fills both places in one pass, so a path that itself contains %2 is not filled again.
  if (written.status == FileWriteStatus::ReadOnlyFile || written.status == FileWriteStatus::ReadOnlyFolder)
    problem = QCoreApplication::translate("FigureExport", "「%1」に書き込む権限がありません。").arg(path);
  else
    problem = QCoreApplication::translate("FigureExport", "「%1」を保存できませんでした。%2")
                  .arg(path, QString::fromStdString(written.cause));
  return false;
}

namespace {

// Each picture box paints its kept drawings as paths while the figure is drawn.
class FigurePaths {
 public:
  explicit FigurePaths(QWidget& window) : boxes_(window.findChildren<PictureBox*>()) {
    for (PictureBox* box : boxes_) box->PaintPathsForFigure(true);
  }
  ~FigurePaths() {
    for (PictureBox* box : boxes_) box->PaintPathsForFigure(false);
  }
  // A copy would switch the boxes back when it died, while the first object still needed them
  // painting paths.
  FigurePaths(const FigurePaths&) = delete;
  FigurePaths& operator=(const FigurePaths&) = delete;

 private:
  QList<PictureBox*> boxes_;
};

}  // namespace

void PaintFigure(QWidget& window, QPainter& painter, QSize size) {
  const QSize own = window.size();
  // Has to stay alive until after render, because its destructor ends the path painting.
  FigurePaths paths(window);
  painter.save();
  // Scaling the painter, not a finished image, makes the widgets draw anew at the target size. A
  // 400 by 300 window with size 800 by 600 gets 2.0 on both axes; a size of another shape
  // stretches the figure.
  painter.scale(static_cast<double>(size.width()) / own.width(), static_cast<double>(size.height()) / own.height());
  window.render(&painter);
  painter.restore();
}

QImage FigureImage(QWidget& window, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so it is filled before anything is drawn.
  image.fill(window.palette().color(QPalette::Window));
  QPainter painter(&image);
  PaintFigure(window, painter, size);
  return image;
}

bool WriteFigurePng(QWidget& window, QSize size, const QString& path, QString& problem) {
  const QImage image = FigureImage(window, size);
  return WriteFileWhole(path, problem, [&](QIODevice& file) { return image.save(&file, "PNG"); });
}

bool WriteFigureSvg(QWidget& window, QSize size, const QString& path, QString& problem) {
  return WriteFileWhole(path, problem, [&](QIODevice& file) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96);  // a pixel of the picture is a CSS pixel
    svg.setTitle(QFileInfo(path).completeBaseName());
    QPainter painter;
    // A failing begin or end makes WriteFileWhole drop the bytes. end is called by hand because
    // its result is needed and the SVG must be complete in the buffer before the function returns.
    if (!painter.begin(&svg)) return false;
    PaintFigure(window, painter, size);
    return painter.end();
  });
}

namespace {

// A page turned as the window lies, so the figure fills as much of it as it can.
QPageLayout::Orientation PageOrientation(const QWidget& window) {
  return window.width() > window.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

void PaintFigurePage(QWidget& window, QPagedPaintDevice& page, QPainter& painter) {
  const QSizeF room(page.width(), page.height());
  const QSize own = window.size();
  // The smaller ratio is the one at which both sides still fit. For a page of 3000 by 2000 device
  // pixels and a window of 600 by 500 the ratios are 5 and 4; 4 is taken and the figure becomes
  // 2400 by 2000.
  const double scale = std::min(room.width() / own.width(), room.height() / own.height());
  PaintFigure(window, painter, (QSizeF(own) * scale).toSize());
}

bool WriteFigurePdf(QWidget& window, const QString& path, QString& problem) {
  return WriteFileWhole(path, problem, [&](QIODevice& file) {
    QPdfWriter pdf(&file);
    pdf.setTitle(QFileInfo(path).completeBaseName());
    // Orientation and resolution are set before painting, since PaintFigurePage measures the page
    // in device pixels, which depend on both.
    pdf.setPageOrientation(PageOrientation(window));
    pdf.setResolution(300);
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    PaintFigurePage(window, pdf, painter);
    return painter.end();
  });
}

namespace {

QString AskFile(QWidget* parent, const QString& title, const QString& proposal, const QString& filter) {
  return QFileDialog::getSaveFileName(parent, title, proposal, filter);
}

// Read at the moment of each save, so a chooser set later also serves menus already built.
FigureChooser chooser = &AskFile;

QAction* Add(QWidget& window, const QString& name, const QString& text) {
  auto* action = new QAction(text, &window);
  action->setObjectName(name);
  AddToContextMenus(window, *action);
  return action;
}

void Say(QWidget& window, const QString& problem) {
  ShowMessage(&window, MessageIcon::Error, QCoreApplication::translate("FigureExport", "図の保存"), problem);
}

}  // namespace

void AddToContextMenus(QWidget& window, QAction& action) {
  window.setContextMenuPolicy(Qt::ActionsContextMenu);
  window.addAction(&action);
  // The boxes share the window's action object, so a later change of its text shows in all these
  // menus.
  for (PictureBox* box : window.findChildren<PictureBox*>()) {
    box->setContextMenuPolicy(Qt::ActionsContextMenu);
    box->addAction(&action);
  }
}

void SetFigureChooser(FigureChooser chosen) { chooser = chosen ? chosen : &AskFile; }

QString ChooseFigureFile(QWidget* parent, const QString& title, const QString& proposal, const QString& filter) {
  return chooser(parent, title, proposal, filter);
}

void AddFigureMenu(QWidget& window, std::function<QString()> shownData) {
  // The first command doubles as the mark that the menu exists. Only direct children count, so a
  // menu on a nested widget does not stop this one.
  if (window.findChild<QAction*>(QStringLiteral("mnuCopyFigure"), Qt::FindDirectChildrenOnly)) return;  // once a window
  window.setContextMenuPolicy(Qt::ActionsContextMenu);
  // A line between what the boxes had already (the overlay toggle) and the figure's commands.
  for (PictureBox* box : window.findChildren<PictureBox*>()) {
    // Has to run before the commands are added, or their own actions would make each box look
    // filled already.
    if (box->actions().isEmpty()) continue;
    auto* line = new QAction(&window);
    line->setSeparator(true);
    box->addAction(line);
  }
  // The commands run after this function has returned, so they capture this pointer by value;
  // command itself is used only here and may refer to locals.
  QWidget* const w = &window;
  // Each command's text from its source, again at every language change; %1 is the PNG's scale.
  std::vector<std::function<void()>> texts;
  // Makes an action with empty text and queues a function that sets it. With times 2 both %1 marks
  // in the PNG text become 2; with times 0 the translation is used as it is.
  auto command = [&](const QString& name, const char* source, int times, auto run) {
    QAction* action = Add(window, name, QString());
    texts.push_back([action, source, times] {
      QString text = QCoreApplication::translate("FigureExport", source);
      action->setText(times > 0 ? text.arg(times) : text);
    });
    QObject::connect(action, &QAction::triggered, w, run);
  };
  auto saveTo = [w](const QString& proposal, const QString& filter) {
    return chooser(w, QCoreApplication::translate("FigureExport", "図の保存"), proposal, filter);
  };
  command(QStringLiteral("mnuCopyFigure"), QT_TRANSLATE_NOOP("FigureExport", "画像としてコピー(&C)"), 0,
          [w] { QApplication::clipboard()->setImage(FigureImage(*w, w->size())); });
  command(QStringLiteral("mnuCopyData"), QT_TRANSLATE_NOOP("FigureExport", "データをタブ区切りでコピー(&T)"), 0,
          [shownData] { QApplication::clipboard()->setText(shownData()); });
  for (const int times : {1, 2, 4})
    command(QStringLiteral("mnuSavePng%1").arg(times), QT_TRANSLATE_NOOP("FigureExport", "PNGで保存 %1倍(&%1)"),
            times, [w, saveTo, times] {
              const QString path = saveTo(QStringLiteral("figure.png"), QStringLiteral("PNG (*.png)"));
              QString problem;
              if (!path.isEmpty() && !WriteFigurePng(*w, w->size() * times, path, problem)) Say(*w, problem);
            });
  command(QStringLiteral("mnuSaveSvg"), QT_TRANSLATE_NOOP("FigureExport", "SVGで保存(&S)"), 0, [w, saveTo] {
    const QString path = saveTo(QStringLiteral("figure.svg"), QStringLiteral("SVG (*.svg)"));
    QString problem;
    if (!path.isEmpty() && !WriteFigureSvg(*w, w->size(), path, problem)) Say(*w, problem);
  });
  command(QStringLiteral("mnuSavePdf"), QT_TRANSLATE_NOOP("FigureExport", "PDFで保存(&D)"), 0, [w, saveTo] {
    const QString path = saveTo(QStringLiteral("figure.pdf"), QStringLiteral("PDF (*.pdf)"));
    QString problem;
    if (!path.isEmpty() && !WriteFigurePdf(*w, path, problem)) Say(*w, problem);
  });
  command(QStringLiteral("mnuPrint"), QT_TRANSLATE_NOOP("FigureExport", "印刷(&P)..."), 0, [w] {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(PageOrientation(*w));
    QPrintDialog dialog(&printer, w);
    if (dialog.exec() != QDialog::Accepted) return;
    // Declared after the printer, so it is destroyed first and ends the print job while the
    // printer still exists.
    QPainter painter;
    if (painter.begin(&printer)) PaintFigurePage(*w, printer, painter);
  });
  // Copies texts, as the local vector is gone when the language changes. The copy is made here, so
  // a command added below this line would get no text.
  auto all = [texts] {
    for (const auto& set : texts) set();
  };
  all();
  FollowLanguage(window, all);
}

}  // namespace sway::gui

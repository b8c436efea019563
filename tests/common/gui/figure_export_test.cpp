// The display window's figures, as its context menu writes them from a display
// painted the live way (through the boxes' pixmaps): the PNG at 2x, the SVG's
// paths, the PDF's page, the clipboard's image, and a write that cannot be done.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/display/plot_geometry.h"
#include "common/gui/figure_export.h"
#include "common/gui/message_box.h"
#include "common/text/numbers.h"
#include "duosway/inputs.h"
#include "duosway/picture_window.h"
#include "duosway/series.h"
#include "duosway/session.h"
#include "monosway/inputs.h"
#include "monosway/picture_window.h"
#include "monosway/series.h"
#include "monosway/session.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "figure_export_test";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  return application;
}

// The file the menu's save asks for: the test's answer to the file dialog.
QString chosenPath;
QString Choose(QWidget*, const QString&, const QString&, const QString&) { return chosenPath; }

// One program's display at the end of a default run, painted tick by tick as on screen.
struct Shown {
  std::unique_ptr<QWidget> display;
  std::map<QRgb, int> seriesOfColour;  // each graphed series' colour, and how many series draw in it
  std::function<void()> keep;          // the session and the toggle, kept alive with the window
  std::string histories;               // the headings, then each shown step's histories as the core writes them
  int rows = 0;                        // the steps shown
};

template <class Session, class Picture, class Table>
Shown ShowDefaultRun(const sway::ControlTexts& texts, const Table& table) {
  App();
  auto session = std::make_shared<Session>();
  if (!session->Run(texts, ExcitationKind::SteadyAcceleration, true, {})) ADD_FAILURE() << "the run failed";
  auto toggle = std::make_shared<QAction>();
  auto display = std::make_unique<Picture>();
  display->SetExactToggle(toggle.get());
  display->Prepare(session->Analysis());
  session->StartDisplay();
  Shown shown;
  for (const auto& row : table) shown.histories += std::string(shown.histories.empty() ? "" : "\t") + row.heading;
  shown.histories += '\n';
  for (bool last = false; !last;) {
    const auto frame = session->NextFrame(ExcitationKind::SteadyAcceleration, display->Peaks());
    last = display->Paint(frame);
    if (!frame.drawn) continue;
    ++shown.rows;
    for (std::size_t v = 0; v < table.size(); ++v)
      shown.histories += (v ? "\t" : "") + sway::FormatNumber((session->Analysis().*table[v].history)[frame.step]);
    shown.histories += '\n';
  }
  for (const auto& row : table)
    if (row.plot) {
      const sway::plot::Rgb rgb = sway::plot::PaletteColor(row.colour);
      ++shown.seriesOfColour[QColor(rgb.red, rgb.green, rgb.blue).rgb()];
    }
  shown.keep = [session, toggle] {};
  shown.display = std::move(display);
  return shown;
}

Shown Duosway() {
  return ShowDefaultRun<duosway::Session, duosway::PictureWindow>(duosway::StartupTexts(), duosway::kSeries);
}
Shown Monosway() {
  return ShowDefaultRun<monosway::Session, monosway::PictureWindow>(monosway::StartupTexts(), monosway::kSeries);
}

// The menu's command run with the file dialog answering path; the message shown, if any.
QString Trigger(QWidget& display, const char* command, const QString& path) {
  auto* action = display.findChild<QAction*>(QString::fromLatin1(command));
  if (!action) {
    ADD_FAILURE() << "no " << command;
    return {};
  }
  QString said;
  sway::gui::SetMessageHandler([&](const sway::gui::MessageRequest& request) {
    said = request.text;
    return sway::gui::MessageAnswer::Ok;
  });
  chosenPath = path;
  sway::gui::SetFigureChooser(&Choose);
  action->trigger();
  sway::gui::SetFigureChooser(nullptr);
  sway::gui::SetMessageHandler(nullptr);
  return said;
}

std::map<QRgb, int> Colours(const QImage& image) {
  std::map<QRgb, int> counted;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counted[image.pixel(x, y) | 0xff000000u];
  return counted;
}

using Program = Shown (*)();
const std::vector<std::pair<const char*, Program>> kPrograms{{"duosway", &Duosway}, {"monosway", &Monosway}};

// The PNG at 2x has twice the pixels each way, and each series' curve in its
// colour, drawn as lines rather than a stretched screen picture: each colour
// covers at least as many pixels as at 1x.
TEST(FigureExport, PngAtTwiceTheScreenSizeHoldsEverySeries) {
  for (const auto& [name, program] : kPrograms) {
    SCOPED_TRACE(name);
    Shown shown = program();
    QTemporaryDir folder;
    const QString once = folder.filePath("once.png"), twice = folder.filePath("twice.png");
    EXPECT_EQ(Trigger(*shown.display, "mnuSavePng1", once), QString());
    EXPECT_EQ(Trigger(*shown.display, "mnuSavePng2", twice), QString());
    const QImage one(once), two(twice);
    ASSERT_FALSE(two.isNull());
    EXPECT_EQ(one.size(), shown.display->size());
    EXPECT_EQ(two.size(), 2 * shown.display->size());
    const std::map<QRgb, int> atOne = Colours(one), atTwo = Colours(two);
    for (const auto& [colour, series] : shown.seriesOfColour) {
      EXPECT_GT(atTwo.count(colour) ? atTwo.at(colour) : 0, 200 * series) << std::hex << colour;
      EXPECT_GE(atTwo.count(colour) ? atTwo.at(colour) : 0, atOne.count(colour) ? atOne.at(colour) : 0);
    }
    // The clipboard's image is the 1x figure.
    Trigger(*shown.display, "mnuCopyFigure", QString());
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              one.convertToFormat(QImage::Format_RGB32));
  }
}

// The copied data is the headings, then each shown step's histories, as many
// rows as steps shown, in the locale-free form the boxes show.
TEST(FigureExport, CopiedDataIsTheHistoriesShown) {
  for (const auto& [name, program] : kPrograms) {
    SCOPED_TRACE(name);
    Shown shown = program();
    Trigger(*shown.display, "mnuCopyData", QString());
    const std::string copied = QApplication::clipboard()->text().toStdString();
    EXPECT_GT(shown.rows, 100);
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), shown.rows + 1);
    EXPECT_EQ(copied, shown.histories);
    EXPECT_EQ(copied.find(','), std::string::npos);  // no locale's decimal comma
  }
}

// The SVG parses and holds a path in each series' colour for each series of
// that colour, though the window on screen draws through pixmaps.
TEST(FigureExport, SvgHoldsAPathPerSeries) {
  for (const auto& [name, program] : kPrograms) {
    SCOPED_TRACE(name);
    Shown shown = program();
    QTemporaryDir folder;
    const QString path = folder.filePath("figure.svg");
    EXPECT_EQ(Trigger(*shown.display, "mnuSaveSvg", path), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&file);
    std::vector<QString> strokes{QStringLiteral("none")};
    std::map<QString, int> pathsOfStroke;
    while (!svg.atEnd()) {
      svg.readNext();
      if (svg.isStartElement()) {
        const QXmlStreamAttributes attributes = svg.attributes();
        strokes.push_back(attributes.hasAttribute("stroke") ? attributes.value("stroke").toString() : strokes.back());
        if (svg.name() == QLatin1String("path")) ++pathsOfStroke[strokes.back()];
      } else if (svg.isEndElement()) {
        strokes.pop_back();
      }
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    for (const auto& [colour, series] : shown.seriesOfColour)
      EXPECT_GE(pathsOfStroke[QColor(colour).name()], series) << QColor(colour).name().toStdString();
  }
}

// The PDF (and a printer set to PDF output, as the print command paints it)
// is a PDF of one page.
TEST(FigureExport, PdfIsOnePage) {
  Shown shown = Duosway();
  QTemporaryDir folder;
  const QString saved = folder.filePath("figure.pdf"), printed = folder.filePath("printed.pdf");
  EXPECT_EQ(Trigger(*shown.display, "mnuSavePdf", saved), QString());
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    QPainter painter(&printer);
    sway::gui::PaintFigurePage(*shown.display, printer, painter);
  }
  for (const QString& path : {saved, printed}) {
    SCOPED_TRACE(path.toStdString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(bytes.count("/Type /Pages"), 1);
    EXPECT_EQ(bytes.count("/Type /Page"), 2);  // the page tree and its one page
    EXPECT_GT(bytes.size(), 2000);
  }
}

// A figure that cannot be written says which file and why, and leaves nothing behind.
TEST(FigureExport, AFailedWriteNamesTheFileAndLeavesNothing) {
  Shown shown = Monosway();
  QTemporaryDir folder;
  const std::filesystem::path root = folder.path().toStdString();
  // A file where the folder should be: refused to anyone.
  QFile plain(folder.filePath("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  std::filesystem::create_directory(root / "locked");
  std::filesystem::permissions(root / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  struct Case {
    const char* command;
    QString path;
    bool superuserToo;
  };
  const std::vector<Case> cases{
      {"mnuSavePng4", folder.filePath("locked/figure.png"), false},
      {"mnuSaveSvg", folder.filePath("locked/figure.svg"), false},
      {"mnuSavePdf", folder.filePath("plain/figure.pdf"), true},
  };
  for (const Case& c : cases) {
    if (!c.superuserToo && ::geteuid() == 0) continue;  // the superuser may write any folder
    SCOPED_TRACE(c.path.toStdString());
    const QString said = Trigger(*shown.display, c.command, c.path);
    EXPECT_TRUE(said.contains(c.path)) << said.toStdString();
    EXPECT_FALSE(QFile::exists(c.path));
  }
  std::filesystem::permissions(root / "locked", std::filesystem::perms::owner_all);
  for (const auto& entry : std::filesystem::directory_iterator(root / "locked")) ADD_FAILURE() << entry.path();
}

}  // namespace

// The display window's animation saved through its dialog: the file is the
// command line's for the same choices (one frame per stride of playing time,
// of the size asked), a cancel leaves an earlier file as it was, a box that
// cannot be read is refused by name, the display on screen goes on untouched,
// and the command sits in both programs' display windows once a run is shown.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/display/animation_frames.h"
#include "common/gui/animation_export.h"
#include "common/gui/command_line.h"
#include "common/gui/controls.h"
#include "common/gui/figure_export.h"
#include "common/gui/message_box.h"
#include "common/gui/mp4_writer.h"
#include "duosway/inputs.h"
#include "duosway/main_window.h"
#include "duosway/picture_window.h"
#include "duosway/session.h"
#include "monosway/inputs.h"
#include "monosway/main_window.h"
#include "monosway/picture_window.h"
#include "monosway/session.h"
#include "support/video_reading.h"

namespace {

using sway::gui::AnimationExport;


// The file the dialog's save asks for: the test's answer to the file dialog.
QString chosenPath;
int asked = 0;
QString Choose(QWidget*, const QString&, const QString&, const QString&) {
  ++asked;
  return chosenPath;
}

// Every message said, answered OK.
struct Said {
  Said() {
    sway::gui::SetMessageHandler([this](const sway::gui::MessageRequest& request) {
      texts.push_back(request.text);
      return sway::gui::MessageAnswer::Ok;
    });
  }
  ~Said() { sway::gui::SetMessageHandler(nullptr); }
  std::vector<QString> texts;
};

// What one test case asks of the dialog.
struct Choice {
  sway::gui::AnimationFormat format = sway::gui::AnimationFormat::Gif;
  bool building = false;
  QString width;  // empty: the size proposed
  int fps = 25;
  double speed = 1;
};

// What a GIF holds: its screen and its frames.
struct Gif {
  QSize size;
  int frames = -1;
};

Gif ReadGif(const QString& path) {
  int error = 0;
  GifFileType* file = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
  Gif gif;
  if (!file) return gif;
  if (DGifSlurp(file) == GIF_OK) {
    gif.size = QSize(file->SWidth, file->SHeight);
    gif.frames = file->ImageCount;
  }
  DGifCloseFile(file, &error);
  return gif;
}

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One program's run (1 s long) shown on a display painted tick by tick, as
// on screen, up to a given step; the owner stands in for the main window.
template <class Session, class Picture>
struct Shown {
  Session session;
  QAction toggle;
  Picture display;
  QWidget owner;
  bool ended = false;

  explicit Shown(sway::ControlTexts texts) {
    texts["txtTl"] = "1";
    if (!session.Run(texts, ExcitationKind::SteadyAcceleration, true, {})) ADD_FAILURE() << "the run failed";
    display.SetExactToggle(&toggle);
    display.Prepare(session.Analysis());
    session.StartDisplay();
  }
  // Ticks until the session's display stands at step (or at its end).
  void PaintTo(int step) {
    while (!ended && session.Analysis().StepIndex < step)
      ended = display.Paint(session.NextFrame(ExcitationKind::SteadyAcceleration, display.Peaks()));
  }
  // The dialog for the display as it stands, its boxes typed as a user types them.
  sway::gui::AnimationDialog* Dialog(const Choice& choice) {
    auto replay = session.ReplayDisplay(toggle.isChecked());
    if (!replay) ADD_FAILURE() << "no replay";
    sway::gui::AnimationDialog* dialog = sway::gui::OfferAnimation<Picture>(owner, display, std::move(*replay));
    auto* formats = dialog->findChild<QComboBox*>("cboFormat");
    formats->setCurrentIndex(formats->findData(static_cast<int>(choice.format)));
    if (choice.building) dialog->findChild<QAbstractButton*>("optBuilding")->click();
    const std::map<const char*, QString> typed{
        {"txtWidth", choice.width}, {"txtFps", QString::number(choice.fps)}, {"txtSpeed", QString::number(choice.speed)}};
    for (const auto& [name, text] : typed) {
      if (text.isEmpty()) continue;
      auto* box = dialog->findChild<QLineEdit*>(name);
      box->selectAll();
      QTest::keyClicks(box, text);
    }
    return dialog;
  }
  // The dialog's save pressed with the file chooser answering path; the export started, if any.
  QPointer<AnimationExport> Save(sway::gui::AnimationDialog& dialog, const QString& path) {
    chosenPath = path;
    sway::gui::SetFigureChooser(&Choose);
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
    sway::gui::SetFigureChooser(nullptr);
    return owner.findChild<AnimationExport*>();
  }
};

using DuoShown = Shown<duosway::Session, duosway::PictureWindow>;
using MonoShown = Shown<monosway::Session, monosway::PictureWindow>;

// Waits until the export has ended and is gone.
bool Ends(QPointer<AnimationExport> job) { return !job || QTest::qWaitFor([&] { return job.isNull(); }, 60000); }

// The same choices through the command line's recorder, for the same run.
template <class Session, class Picture>
QString CommandLineFile(const QString& folder, sway::ControlTexts texts, const Choice& choice, QSize size) {
  texts["txtTl"] = "1";
  Session session;
  if (!session.Run(texts, ExcitationKind::SteadyAcceleration, true, {})) ADD_FAILURE() << "the run failed";
  sway::gui::ExportRequest request;
  request.directory = folder;
  request.name = QStringLiteral("command_line");
  request.size = size;
  request.fps = choice.fps;
  request.speed = choice.speed;
  request.building = choice.building;
  const bool video = choice.format == sway::gui::AnimationFormat::Mp4;
  request.gif = !video;
  request.mp4 = video;
  QAction toggle;
  Picture display;
  sway::gui::AnimationRecorder animation(display, request, session.Analysis().Ts);
  QString problem;
  EXPECT_TRUE(animation.Open(problem)) << problem.toStdString();
  sway::gui::PaintToTheEnd(session, display, toggle, ExcitationKind::SteadyAcceleration, false,
                           [&](int shown, bool last) { animation.Shown(shown, last); });
  EXPECT_TRUE(animation.Finish(problem)) << problem.toStdString();
  return QDir(folder).filePath(video ? QStringLiteral("command_line.mp4") : QStringLiteral("command_line.gif"));
}

// The dialog's file: a GIF has a frame for each stride of playing time (the
// count the frames' rule gives for the display's last step), of the size
// asked, the shape kept when only the width is typed, the building's own size
// when it is alone; a GIF is byte for byte what the command line writes for
// the same choices, a video (whose encoder does not give the same bytes twice
// in one process) its frames, size and length.
template <class S, class Session, class Picture>
void ExpectTheCommandLinesFile(const sway::ControlTexts& texts) {
  using sway::gui::AnimationFormat;
  const std::vector<Choice> choices{
      {AnimationFormat::Gif, false, QStringLiteral("400"), 10, 1},
      {AnimationFormat::Gif, false, QString(), 25, 2},
      {AnimationFormat::Gif, true, QString(), 25, 1},
      {AnimationFormat::Gif, true, QString(), 7, 0.5},
      {AnimationFormat::Mp4, false, QStringLiteral("300"), 25, 1},
  };
  for (const Choice& choice : choices) {
    const bool video = choice.format == AnimationFormat::Mp4;
    SCOPED_TRACE(testing::Message() << "video " << video << " building " << choice.building << " width "
                                    << choice.width.toStdString() << " fps " << choice.fps << " speed " << choice.speed);
    S shown(texts);
    shown.PaintTo(20);
    QTemporaryDir folder;
    const QString path = folder.filePath(video ? QStringLiteral("アニメーション.mp4") : QStringLiteral("アニメーション.gif"));
    const QSize part = sway::gui::AnimatedPart(shown.display, choice.building).size();
    const int width = choice.width.toInt();
    const QSize size = choice.width.isEmpty()
                           ? part
                           : QSize(width, static_cast<int>(width * (static_cast<double>(part.height()) / part.width()) + 0.5));
    Said said;
    ASSERT_TRUE(Ends(shown.Save(*shown.Dialog(choice), path)));
    EXPECT_TRUE(said.texts.empty()) << said.texts.front().toStdString();
    if (!video) {
      const Gif gif = ReadGif(path);
      const auto& state = shown.session.Analysis();
      EXPECT_EQ(gif.frames, sway::anim::FrameCount(state.StepCount - 2, state.Ts, choice.fps, choice.speed));
      EXPECT_EQ(gif.size, size);
    }
    const QString commandLine = CommandLineFile<Session, Picture>(folder.path(), texts, choice, size);
    if (video) {
      const sway::testing::ReadVideo ours = sway::testing::ReadMp4(path.toStdString());
      const sway::testing::ReadVideo theirs = sway::testing::ReadMp4(commandLine.toStdString());
      ASSERT_TRUE(ours.ok && theirs.ok);
      EXPECT_EQ(ours.codec, "h264");
      EXPECT_EQ(ours.size, sway::gui::VideoSize(size));
      EXPECT_EQ(ours.frames, theirs.frames);
      EXPECT_EQ(ours.seconds, theirs.seconds);
      EXPECT_EQ(ours.fps, theirs.fps);
    } else {
      EXPECT_TRUE(Bytes(path) == Bytes(commandLine)) << "the dialog's file is not the command line's";
    }
  }
}

TEST(AnimationExport, DuoswaysFileIsTheCommandLines) {
  ExpectTheCommandLinesFile<DuoShown, duosway::Session, duosway::PictureWindow>(duosway::StartupTexts());
}

TEST(AnimationExport, MonoswaysFileIsTheCommandLines) {
  ExpectTheCommandLinesFile<MonoShown, monosway::Session, monosway::PictureWindow>(monosway::StartupTexts());
}

// Cancel at the first progress: the earlier file keeps its bytes and nothing
// else is left in its folder.
TEST(AnimationExport, CancelLeavesTheEarlierFile) {
  DuoShown shown(duosway::StartupTexts());
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("animation.gif"));
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier");
  }
  Said said;
  QPointer<AnimationExport> job = shown.Save(*shown.Dialog({}), path);
  ASSERT_TRUE(job);
  auto* progress = shown.owner.findChild<QProgressDialog*>(QStringLiteral("frmAnimationProgress"));
  ASSERT_TRUE(progress);
  EXPECT_TRUE(progress->isVisible());
  int progressed = 0;
  QObject::connect(job.data(), &AnimationExport::progressed, [&](int frames, int total) {
    ++progressed;
    EXPECT_LT(frames, total);
    if (progressed == 1) QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
  });
  ASSERT_TRUE(Ends(job));
  EXPECT_EQ(progressed, 1);
  EXPECT_EQ(Bytes(path), QByteArray("earlier"));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("animation.gif")});
  EXPECT_TRUE(said.texts.empty());
}

// A file that cannot be put in place (its folder is gone) is said with its
// name and why, after the frames, and nothing is left.
TEST(AnimationExport, AFailedWriteSaysWhichFile) {
  DuoShown shown(duosway::StartupTexts());
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("gone/animation.gif"));
  Said said;
  ASSERT_TRUE(Ends(shown.Save(*shown.Dialog({}), path)));
  ASSERT_EQ(said.texts.size(), 1U);
  EXPECT_TRUE(said.texts[0].contains(path)) << said.texts[0].toStdString();
  EXPECT_GT(said.texts[0].size(), path.size() + 10) << "no reason given";
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// A box that cannot be read is refused with a message naming it; nothing is
// asked or written and the dialog stays.
TEST(AnimationExport, BadEntriesAreRefusedByName) {
  struct Case {
    const char* box;
    const char* text;
    const char* named;
  };
  const std::vector<Case> cases{
      {"txtWidth", "0", "幅"},          {"txtWidth", "16385", "幅"},       {"txtHeight", "abc", "高さ"},
      {"txtHeight", "1.5", "高さ"},     {"txtFps", "0", "毎秒のコマ数"},   {"txtFps", "101", "毎秒のコマ数"},
      {"txtFps", "2.5", "毎秒のコマ数"}, {"txtSpeed", "0", "再生速度"},     {"txtSpeed", "-2", "再生速度"},
      {"txtSpeed", "1001", "再生速度"},  {"txtSpeed", "x", "再生速度"},
  };
  DuoShown shown(duosway::StartupTexts());
  QTemporaryDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.text);
    auto* dialog = shown.Dialog({});
    dialog->findChild<QLineEdit*>(c.box)->setText(QString::fromUtf8(c.text));
    Said said;
    asked = 0;
    EXPECT_FALSE(shown.Save(*dialog, folder.filePath(QStringLiteral("a.gif"))));
    ASSERT_EQ(said.texts.size(), 1U);
    EXPECT_TRUE(said.texts[0].contains(QString::fromUtf8(c.named))) << said.texts[0].toStdString();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->findChild<QLineEdit*>(c.box)->hasFocus() || !dialog->isActiveWindow());
    dialog->close();
  }
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// The display on screen, halfway, stands where it stood (its step, its boxes'
// numbers, the steps it has shown) while its animation is written, overlay on,
// and goes on to the same end as a display never interrupted.
template <class S>
void ExpectTheShownDisplayUntouched(const sway::ControlTexts& texts) {
  S shown(texts);
  shown.toggle.setCheckable(true);
  shown.toggle.setChecked(true);
  shown.session.SetExact(true);
  shown.PaintTo(50);
  const int step = shown.session.Analysis().StepIndex;
  const auto peaks = shown.display.Peaks();
  const QString data = shown.display.ShownData();
  const QImage picture = sway::gui::FigureImage(shown.display, shown.display.size());
  QTemporaryDir folder;
  ASSERT_TRUE(Ends(shown.Save(*shown.Dialog({}), folder.filePath(QStringLiteral("a.gif")))));
  EXPECT_EQ(shown.session.Analysis().StepIndex, step);
  EXPECT_EQ(shown.display.Peaks(), peaks);
  EXPECT_EQ(shown.display.ShownData(), data);
  EXPECT_EQ(sway::gui::FigureImage(shown.display, shown.display.size()), picture);
  shown.PaintTo(1 << 30);

  S alone(texts);
  alone.toggle.setCheckable(true);
  alone.toggle.setChecked(true);
  alone.session.SetExact(true);
  alone.PaintTo(1 << 30);
  EXPECT_EQ(shown.display.ShownData(), alone.display.ShownData());
  EXPECT_EQ(sway::gui::FigureImage(shown.display, shown.display.size()),
            sway::gui::FigureImage(alone.display, alone.display.size()));
}

TEST(AnimationExport, ShownDisplayIsUntouched) {
  ExpectTheShownDisplayUntouched<DuoShown>(duosway::StartupTexts());
  ExpectTheShownDisplayUntouched<MonoShown>(monosway::StartupTexts());
}

// Through the main window: the display's context menu holds the command,
// named by its caption and enabled once a tick is shown; it opens the dialog
// with the display's own size proposed.
template <class MainWindow>
void ExpectTheCommandInTheDisplay() {
  Said said;
  MainWindow window;
  window.show();
  window.template findChild<QLineEdit*>(QStringLiteral("txtTl"))->setText(QStringLiteral("1"));
  window.template findChild<QCheckBox*>(QStringLiteral("chkPicture"))->setChecked(true);
  QTest::mouseClick(window.template findChild<QAbstractButton*>(QStringLiteral("cmdStart")), Qt::LeftButton);
  QPointer<QWidget> display;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == QLatin1String("frmPicture") && top->isVisible()) display = top;
  ASSERT_TRUE(display);
  auto* command = display->findChild<QAction*>(QStringLiteral("mnuSaveAnimation"));
  ASSERT_TRUE(command);
  EXPECT_TRUE(display->actions().contains(command));
  for (auto* box : display->findChildren<sway::gui::PictureBox*>()) EXPECT_TRUE(box->actions().contains(command));
  ASSERT_TRUE(QTest::qWaitFor([&] { return command->isEnabled(); }, 5000));
  QMenu menu;
  menu.addAction(command);
  QAccessibleInterface* item = QAccessible::queryAccessibleInterface(&menu)->child(0);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("アニメーションを保存(A)..."));

  command->trigger();
  QWidget* dialog = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == QLatin1String("frmAnimationSave") && top->isVisible()) dialog = top;
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("txtWidth"))->text(), QString::number(display->width()));
  EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("txtHeight"))->text(), QString::number(display->height()));
  for (QWidget* control : dialog->findChildren<QWidget*>()) {
    const bool named = !control->objectName().isEmpty();
    if (named && (qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractButton*>(control))) {
      EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    }
  }
  dialog->close();
  display->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return display.isNull(); }, 5000));
}

TEST(AnimationExport, CommandInBothDisplays) {
  ExpectTheCommandInTheDisplay<duosway::MainWindow>();
  ExpectTheCommandInTheDisplay<monosway::MainWindow>();
}

}  // namespace

// The application ends before the program does: the input devices the clicks
// made go with it, not after it among the program's last destructors.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

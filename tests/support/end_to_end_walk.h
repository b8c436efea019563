// The walk both programs' end-to-end window tests take: a wave chosen, a run played back, its results saved twice.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "common/gui/controls.h"
#include "common/gui/dialog_testing.h"
#include "support/current_folder.h"
#include "common/gui/message_box.h"
#include "common/gui/window_style.h"
#include "common/text/numbers.h"

namespace sway::gui::testing {

inline const QString kWaveFolder = QStringLiteral("波形");
inline const QString kOutputFolder = QStringLiteral("出力");
inline const QString kWaveName = QStringLiteral("入力波.txt");
// Time step 0.01 s, then nine ground accelerations (cm/s2): 0.09 s of record.
inline const QByteArray kWaveText = "0.01\n0,50,100,50,0,-50,-100,-50,0\n";

// One line of a result file as its bytes: ASCII as is, Japanese in code page 932, CR LF at the end.
inline QByteArray Cp932Line(const QString& text) {
  // Code page 932 of every non-ASCII character that either program's result files hold.
  static const QHash<QChar, quint16> cp932{
      {u'一', 0x88EA}, {u'層', 0x9177}, {u'目', 0x96DA}, {u'二', 0x93F1}, {u'剛', 0x8D84}, {u'性', 0x90AB},
      {u'質', 0x8EBF}, {u'量', 0x97CA}, {u'次', 0x8E9F}, {u'モ', 0x8382}, {u'ー', 0x815B}, {u'ド', 0x8368},
      {u'減', 0x8CB8}, {u'衰', 0x908A}, {u'定', 0x92E8}, {u'数', 0x9094}, {u'建', 0x8C9A}, {u'物', 0x95A8},
      {u'固', 0x8CC5}, {u'有', 0x974C}, {u'周', 0x8EFC}, {u'期', 0x8AFA}, {u'時', 0x8E9E}, {u'刻', 0x8D8F},
      {u'入', 0x93FC}, {u'力', 0x97CD}, {u'加', 0x89C1}, {u'速', 0x91AC}, {u'度', 0x9378}, {u'応', 0x899E},
      {u'答', 0x939A}, {u'下', 0x89BA}, {u'上', 0x8FE3}, {u'変', 0x95CF}, {u'位', 0x88CA},
  };
  QByteArray bytes;
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      bytes += static_cast<char>(c.unicode());
    } else {
      const quint16 code = cp932.value(c, 0x3F3F);  // "??" makes a missing entry fail loudly
      bytes += static_cast<char>(code >> 8);
      bytes += static_cast<char>(code & 0xFF);
    }
  }
  return bytes + "\r\n";
}

// A discarded dialog lingers hidden until its deferred deletion: only the shown one counts.
inline QWidget* ShownWindow(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name && widget->isVisible()) return widget;
  return nullptr;
}

inline QStringList VisibleWindows() {
  QStringList names;
  for (const QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) names << widget->objectName();
  return names;
}

template <typename T = QWidget>
T* In(const QWidget* window, const char* name) {
  return window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// Types as a person does: ASCII key by key, Japanese as the input method's commit.
inline void Type(QWidget* box, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(box, static_cast<char>(c.unicode()));
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(QString(c));
      QApplication::sendEvent(box, &commit);
    }
  }
}

inline QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Message {
  MessageRequest request;
  QStringList visible;  // the windows on screen when the message came
};

// A message box as the user sees it.
struct Notice {
  QString text;
  QString title;
  MessageIcon icon;
};

// The main window's button that opens a dialog, and the dialog's button that takes what was chosen.
struct DialogButtons {
  const char* open;
  const char* accept;
};

// A natural period: the main window's label that shows it, and its line's heading in the parameter file.
struct PeriodLine {
  const char* label;
  QString heading;
};

// What one program's walk differs in: its controls' names, its messages and its result files.
template <typename Window>
struct EndToEndProgram {
  DialogButtons wave;
  DialogButtons destination;
  QString endMessage;          // the run's last message
  int ticks;                   // animation ticks of the whole run
  QStringList parameterLines;  // the parameter file before its periods
  std::vector<PeriodLine> periods;
  QString historyHeading;
  qsizetype historyFields;
  QStringList inputs;  // the input column, step by step
  std::vector<double> (*responses)(Window& window, std::size_t step);  // the columns after the input
  Notice noDestination;                                                 // a save with no destination chosen
};

// The user's walk through one program's main window, its dialogs and its saved files.
template <typename Window>
class EndToEndWalk {
 public:
  explicit EndToEndWalk(const EndToEndProgram<Window>& program) : program_(program) { InstallJapaneseFont(*qApp); }
  ~EndToEndWalk() {
    window_.reset();
    QTest::qWait(0);  // deferred deletions of closed windows
    SetMessageHandler(nullptr);
  }
  EndToEndWalk(const EndToEndWalk&) = delete;
  EndToEndWalk& operator=(const EndToEndWalk&) = delete;

  void Run() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkdir(kWaveFolder));
    QVERIFY(QDir(root.path()).mkdir(kOutputFolder));
    QVERIFY(WriteFile(QDir(root.path()).filePath(kWaveFolder + u'/' + kWaveName), kWaveText));
    output_ = QDir(root.path()).filePath(kOutputFolder);
    const CurrentFolder current(root.path());  // where both dialogs open

    SetMessageHandler([this](const MessageRequest& request) {
      shown_.push_back({request, VisibleWindows()});
      return MessageAnswer::Ok;
    });
    window_ = std::make_unique<Window>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));

    ChooseWave();
    if (QTest::currentTestFailed()) return;
    RunAnimated();
    if (QTest::currentTestFailed()) return;

    const QString first = QStringLiteral("結果1");
    ChooseDestination(first);
    if (QTest::currentTestFailed()) return;
    Click(Control("cmdSave"));
    QCOMPARE(shown_.back().request.text, QStringLiteral("保存終了しました。"));
    QCOMPARE(shown_.back().request.title, QStringLiteral("データの保存"));
    QCOMPARE(shown_.back().request.icon, MessageIcon::Information);
    QCOMPARE(shown_.size(), std::size_t{3});
    QCOMPARE(QDir(output_).entryList(QDir::Files),
             QStringList({first + QStringLiteral("(建物パラメータ).csv"), first + QStringLiteral("(時刻暦応答).csv")}));
    CheckSavedFiles(first);
    if (QTest::currentTestFailed()) return;

    // The destination goes with a successful save; the results stay for another.
    Click(Control("cmdSave"));
    QCOMPARE(shown_.size(), std::size_t{4});
    QCOMPARE(shown_.back().request.text, program_.noDestination.text);
    QCOMPARE(shown_.back().request.title, program_.noDestination.title);
    QCOMPARE(shown_.back().request.icon, program_.noDestination.icon);
    QCOMPARE(QDir(output_).entryList(QDir::Files).size(), 2);

    const QString second = QStringLiteral("結果2");
    ChooseDestination(second);
    if (QTest::currentTestFailed()) return;
    Click(Control("cmdSave"));
    QCOMPARE(shown_.size(), std::size_t{5});
    QCOMPARE(shown_.back().request.text, QStringLiteral("保存終了しました。"));
    for (const QString& suffix : {QStringLiteral("(建物パラメータ).csv"), QStringLiteral("(時刻暦応答).csv")})
      QCOMPARE(Contents(QDir(output_).filePath(second + suffix)), Contents(QDir(output_).filePath(first + suffix)));
    CheckSavedFiles(second);
  }

 private:
  template <typename T = QWidget>
  T* Control(const char* name) const {
    return In<T>(window_.get(), name);
  }
  static void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
  QString Text(const char* box) const { return Control<QLineEdit>(box)->text(); }

  void ChooseWave() {
    Click(Control(program_.wave.open));
    QWidget* dialog = ShownWindow(QStringLiteral("frmWaveSelect"));
    QCOMPARE(VisibleWindows(), QStringList{QStringLiteral("frmWaveSelect")});
    auto* folders = In<QListWidget>(dialog, "Dir1");
    auto* files = In<QListWidget>(dialog, "File1");
    QVERIFY(folders && files);
    QVERIFY(ClickItem(*folders, kWaveFolder, true));
    QCOMPARE(Texts(*files), QStringList{kWaveName});
    QVERIFY(ClickItem(*files, kWaveName));
    QCOMPARE(In<QLineEdit>(dialog, "txtFileName")->text(), kWaveName);

    Click(In(dialog, program_.wave.accept));
    const QStringList main{QStringLiteral("frmAnalysis")};
    // The record is read on the dialog's worker thread; one message then says what was set.
    QTRY_COMPARE(shown_.size(), std::size_t{1});
    QCOMPARE(shown_[0].request.text, QStringLiteral("解析時間を 0.09 秒に設定しました。\n分割時間を変更しないで下さい。"));
    QCOMPARE(shown_[0].request.title, QStringLiteral("解析時間の設定"));
    QCOMPARE(shown_[0].request.icon, MessageIcon::Information);
    QCOMPARE(shown_[0].visible, main);
    QCOMPARE(Text("txtTs"), QStringLiteral("0.01"));
    QCOMPARE(Text("txtTl"), QStringLiteral("0.09"));
    QCOMPARE(VisibleWindows(), main);
  }

  void RunAnimated() {
    // On its round indicator: the button may be wider than its caption.
    auto* option = Control<QRadioButton>("optSelect");
    const int indicator = option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option);
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(indicator / 2, option->height() / 2));
    QVERIFY(option->isChecked());
    QVERIFY(Control<QCheckBox>("chkPicture")->isChecked());
    const auto ended = [this] {
      return std::any_of(shown_.begin(), shown_.end(),
                         [this](const Message& s) { return s.request.text == program_.endMessage; });
    };
    // What is on screen at every tick; the end message comes within the last one, before this sees it.
    int ticks = 0;
    std::vector<QStringList> atTicks;
    auto* timer = Control<QTimer>("Timer1");
    const QMetaObject::Connection sampling = QObject::connect(timer, &QTimer::timeout, timer, [&] {
      ++ticks;
      if (!ended()) atTicks.push_back(VisibleWindows());
    });
    const std::size_t before = shown_.size();

    Click(Control("cmdStart"));
    QPointer<QWidget> display = ShownWindow(QStringLiteral("frmPicture"));
    QVERIFY(display);
    QCOMPARE(VisibleWindows(), QStringList{QStringLiteral("frmPicture")});
    QTRY_VERIFY_WITH_TIMEOUT(ended(), 10000);
    QObject::disconnect(sampling);

    QCOMPARE(shown_.size(), before + 1);
    const Message& end = shown_.back();
    QCOMPARE(end.request.title, QStringLiteral("解析終了"));
    QCOMPARE(end.request.icon, MessageIcon::Information);
    QCOMPARE(end.visible, QStringList{QStringLiteral("frmPicture")});
    QCOMPARE(ticks, program_.ticks);
    QCOMPARE(atTicks.size(), static_cast<std::size_t>(program_.ticks - 1));
    for (const QStringList& visible : atTicks) QCOMPARE(visible, QStringList{QStringLiteral("frmPicture")});
    QTRY_VERIFY(display.isNull());
    QCOMPARE(VisibleWindows(), QStringList{QStringLiteral("frmAnalysis")});
    QCOMPARE(window_->State().StepCount, 11);
  }

  void ChooseDestination(const QString& baseName) {
    Click(Control(program_.destination.open));
    QWidget* dialog = ShownWindow(QStringLiteral("frmSaveSelect"));
    QCOMPARE(VisibleWindows(), QStringList{QStringLiteral("frmSaveSelect")});
    auto* name = In<QLineEdit>(dialog, "txtFileName");
    auto* folders = In<QListWidget>(dialog, "Dir1");
    QVERIFY(name && folders);
    QCOMPARE(name->text(), QString());  // a fresh dialog each time: the last save discarded it
    QVERIFY(ClickItem(*folders, kOutputFolder, true));
    Click(name);
    Type(name, baseName);
    QCOMPARE(name->text(), baseName);
    Click(In(dialog, program_.destination.accept));
    QCOMPARE(VisibleWindows(), QStringList{QStringLiteral("frmAnalysis")});
  }

  void CheckSavedFiles(const QString& baseName) {
    const QString parameterPath = QDir(output_).filePath(baseName + QStringLiteral("(建物パラメータ).csv"));
    const QString historyPath = QDir(output_).filePath(baseName + QStringLiteral("(時刻暦応答).csv"));

    QByteArray parameters;
    for (const QString& line : program_.parameterLines) parameters += Cp932Line(line);
    for (const PeriodLine& period : program_.periods) {
      const QString shown = sway::gui::NumberText(Control<QLabel>(period.label));  // the full text, not the fitted one
      QVERIFY(shown.toDouble() > 0);
      parameters += Cp932Line(period.heading + shown);
    }
    QVERIFY(parameters.contains(QByteArray::fromHex("22 8E BF 97 CA 28 6B 67 29 22")));  // "質量(kg)"
    QCOMPARE(Contents(parameterPath), parameters);

    const QByteArray history = Contents(historyPath);
    QVERIFY(!history.startsWith("\xEF\xBB\xBF"));
    QVERIFY(history.endsWith("\r\n"));
    QCOMPARE(history.count('\n'), history.count("\r\n"));
    QCOMPARE(history.count('\r'), history.count("\r\n"));
    QList<QByteArray> lines = history.split('\n');
    lines.removeLast();              // after the last line end
    QCOMPARE(lines.size(), 1 + 10);  // the heading and steps 0 to StepCount - 2
    QCOMPARE(lines[0] + '\n', Cp932Line(program_.historyHeading));

    const QStringList times{"0", "0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09"};
    bool moved = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QList<QByteArray> fields = lines[i].chopped(1).split(',');
      QCOMPARE(fields.size(), program_.historyFields);
      const auto step = static_cast<std::size_t>(i - 1);
      QCOMPARE(QString::fromLatin1(fields[0]), times[i - 1]);
      QCOMPARE(QString::fromLatin1(fields[1]), program_.inputs[i - 1]);
      const std::vector<double> responses = program_.responses(*window_, step);
      QCOMPARE(2 + static_cast<qsizetype>(responses.size()), fields.size());  // every column compared
      for (std::size_t c = 0; c < responses.size(); ++c)
        QCOMPARE(QString::fromLatin1(fields[static_cast<qsizetype>(c + 2)]),
                 QString::fromStdString(FormatNumber(responses[c])));
      moved = moved || fields.last() != "0";  // the top mass's displacement
    }
    QVERIFY(moved);
  }

  const EndToEndProgram<Window>& program_;
  std::unique_ptr<Window> window_;
  std::vector<Message> shown_;
  QString output_;
};

}  // namespace sway::gui::testing

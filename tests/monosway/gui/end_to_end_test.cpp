// The one-mass program walked end to end: a wave chosen, an earthquake run played back, its results saved twice.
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
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "common/gui/dialog_testing.h"
#include "common/gui/message_box.h"
#include "common/gui/window_style.h"
#include "common/numbers.h"
#include "monosway/main_window.h"

using sway::gui::MessageAnswer;
using sway::gui::MessageRequest;
using sway::gui::testing::ClickItem;
using sway::gui::testing::Texts;

namespace {

const QString kWaveFolder = QStringLiteral("波形");
const QString kOutputFolder = QStringLiteral("出力");
const QString kWaveName = QStringLiteral("入力波.txt");
// Time step 0.01 s, then nine ground accelerations (cm/s2): 0.09 s of record.
const QByteArray kWaveText = "0.01\n0,50,100,50,0,-50,-100,-50,0\n";

// Code page 932 of every non-ASCII character that the result files hold.
const QHash<QChar, quint16> kCp932{
    {u'剛', 0x8D84}, {u'性', 0x90AB}, {u'質', 0x8EBF}, {u'量', 0x97CA}, {u'減', 0x8CB8}, {u'衰', 0x908A},
    {u'定', 0x92E8}, {u'数', 0x9094}, {u'建', 0x8C9A}, {u'物', 0x95A8}, {u'固', 0x8CC5}, {u'有', 0x974C},
    {u'周', 0x8EFC}, {u'期', 0x8AFA}, {u'時', 0x8E9E}, {u'刻', 0x8D8F}, {u'入', 0x93FC}, {u'力', 0x97CD},
    {u'加', 0x89C1}, {u'速', 0x91AC}, {u'度', 0x9378}, {u'応', 0x899E}, {u'答', 0x939A}, {u'変', 0x95CF},
    {u'位', 0x88CA},
};

// One line of a result file as its bytes: ASCII as is, Japanese in code page 932, CR LF at the end.
QByteArray Cp932Line(const QString& text) {
  QByteArray bytes;
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      bytes += static_cast<char>(c.unicode());
    } else {
      const quint16 code = kCp932.value(c, 0x3F3F);  // "??" makes a missing entry fail loudly
      bytes += static_cast<char>(code >> 8);
      bytes += static_cast<char>(code & 0xFF);
    }
  }
  return bytes + "\r\n";
}

// A discarded dialog lingers hidden until its deferred deletion: only the shown one counts.
QWidget* ShownWindow(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name && widget->isVisible()) return widget;
  return nullptr;
}

QStringList VisibleWindows() {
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
void Type(QWidget* box, const QString& text) {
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

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes a folder the current one for a test's life.
class CurrentFolder {
 public:
  explicit CurrentFolder(const QString& path) : previous_(QDir::currentPath()) { QDir::setCurrent(path); }
  ~CurrentFolder() { QDir::setCurrent(previous_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  QString previous_;
};

struct Message {
  MessageRequest request;
  QStringList visible;  // the windows on screen when the message came
};

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup();
  void earthquakeRunAnimatedAndSaved();

 private:
  template <typename T = QWidget>
  T* Control(const char* name) const {
    return In<T>(window_.get(), name);
  }
  void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
  QString Text(const char* box) const { return Control<QLineEdit>(box)->text(); }

  void ChooseWave();
  void RunAnimated();
  void ChooseDestination(const QString& baseName);
  void CheckSavedFiles(const QString& baseName);

  std::unique_ptr<monosway::MainWindow> window_;
  std::vector<Message> shown_;
  QString output_;
};

void EndToEndTest::initTestCase() {
  sway::gui::InstallJapaneseFont(*qApp);
  QApplication::setQuitOnLastWindowClosed(false);  // the main window hides behind every other window
}

void EndToEndTest::cleanup() {
  window_.reset();
  QTest::qWait(0);  // deferred deletions of closed windows
  sway::gui::SetMessageHandler(nullptr);
}

void EndToEndTest::ChooseWave() {
  Click(Control("cmdWave"));
  QWidget* dialog = ShownWindow(QStringLiteral("frmWaveSelect"));
  QCOMPARE(VisibleWindows(), QStringList{QStringLiteral("frmWaveSelect")});
  auto* folders = In<QListWidget>(dialog, "Dir1");
  auto* files = In<QListWidget>(dialog, "File1");
  QVERIFY(folders && files);
  QVERIFY(ClickItem(*folders, kWaveFolder, true));
  QCOMPARE(Texts(*files), QStringList{kWaveName});
  QVERIFY(ClickItem(*files, kWaveName));
  QCOMPARE(In<QLineEdit>(dialog, "txtFileName")->text(), kWaveName);

  Click(In(dialog, "cmdOK"));
  const QStringList main{QStringLiteral("frmAnalysis")};
  QCOMPARE(shown_.size(), std::size_t{2});
  QCOMPARE(shown_[0].request.text, QStringLiteral("分割時間を変更しないで下さい。"));
  QCOMPARE(shown_[0].request.title, QStringLiteral("分割時間変更禁止"));
  QCOMPARE(shown_[0].request.icon, MessageIcon::Information);
  QCOMPARE(shown_[0].visible, main);
  QCOMPARE(shown_[1].request.text, QStringLiteral("解析時間を 0.09 秒に設定しました。"));
  QCOMPARE(shown_[1].request.title, QStringLiteral("解析時間の設定"));
  QCOMPARE(shown_[1].request.icon, MessageIcon::Information);
  QCOMPARE(shown_[1].visible, main);
  QCOMPARE(Text("txtTs"), QStringLiteral("0.01"));
  QCOMPARE(Text("txtTl"), QStringLiteral("0.09"));
  QCOMPARE(VisibleWindows(), main);
}

void EndToEndTest::RunAnimated() {
  // On its round indicator: the button may be wider than its caption.
  auto* option = Control<QRadioButton>("optSelect");
  const int indicator = option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option);
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(indicator / 2, option->height() / 2));
  QVERIFY(option->isChecked());
  QVERIFY(Control<QCheckBox>("chkPicture")->isChecked());
  const auto ended = [this] {
    return std::any_of(shown_.begin(), shown_.end(),
                       [](const Message& s) { return s.request.text == QStringLiteral("終了しました。"); });
  };
  // What is on screen at every tick; the end message comes within the last one, before this sees it.
  int ticks = 0;
  std::vector<QStringList> atTicks;
  const QMetaObject::Connection sampling =
      connect(Control<QTimer>("Timer1"), &QTimer::timeout, this, [&] {
        ++ticks;
        if (!ended()) atTicks.push_back(VisibleWindows());
      });
  const std::size_t before = shown_.size();

  Click(Control("cmdStart"));
  QPointer<QWidget> display = ShownWindow(QStringLiteral("frmPicture"));
  QVERIFY(display);
  QCOMPARE(VisibleWindows(), QStringList{QStringLiteral("frmPicture")});
  QTRY_VERIFY_WITH_TIMEOUT(ended(), 10000);
  disconnect(sampling);

  QCOMPARE(shown_.size(), before + 1);
  const Message& end = shown_.back();
  QCOMPARE(end.request.title, QStringLiteral("解析終了"));
  QCOMPARE(end.request.icon, MessageIcon::Information);
  QCOMPARE(end.visible, QStringList{QStringLiteral("frmPicture")});
  QCOMPARE(ticks, 10);  // steps 0 to StepCount - 2
  QCOMPARE(atTicks.size(), std::size_t{9});
  for (const QStringList& visible : atTicks) QCOMPARE(visible, QStringList{QStringLiteral("frmPicture")});
  QTRY_VERIFY(display.isNull());
  QCOMPARE(VisibleWindows(), QStringList{QStringLiteral("frmAnalysis")});
  QCOMPARE(window_->State().StepCount, 11);
}

void EndToEndTest::ChooseDestination(const QString& baseName) {
  Click(Control("cmdSelect"));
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
  Click(In(dialog, "Command1"));
  QCOMPARE(VisibleWindows(), QStringList{QStringLiteral("frmAnalysis")});
}

void EndToEndTest::CheckSavedFiles(const QString& baseName) {
  const QString parameterPath = QDir(output_).filePath(baseName + QStringLiteral("(建物パラメータ).csv"));
  const QString historyPath = QDir(output_).filePath(baseName + QStringLiteral("(時刻暦応答).csv"));

  const QString period = Control<QLabel>("lblOrgCycle")->text();
  QVERIFY(period.toDouble() > 0);
  QByteArray parameters;
  for (const QString& line : {QStringLiteral(R"-("剛性(kN/cm)",300)-"), QStringLiteral(R"-("質量(kg)",100000)-"),
                              QStringLiteral(R"-("減衰定数",0.02)-"), QStringLiteral(R"-("建物固有周期(s)",)-") + period})
    parameters += Cp932Line(line);
  QVERIFY(parameters.contains(QByteArray::fromHex("22 8E BF 97 CA 28 6B 67 29 22")));  // "質量(kg)"
  QCOMPARE(Contents(parameterPath), parameters);

  const QByteArray history = Contents(historyPath);
  QVERIFY(!history.startsWith("\xEF\xBB\xBF"));
  QVERIFY(history.endsWith("\r\n"));
  QCOMPARE(history.count('\n'), history.count("\r\n"));
  QCOMPARE(history.count('\r'), history.count("\r\n"));
  QList<QByteArray> lines = history.split('\n');
  lines.removeLast();  // after the last line end
  QCOMPARE(lines.size(), 1 + 10);  // the heading and steps 0 to StepCount - 2
  QCOMPARE(lines[0] + '\n', Cp932Line(QStringLiteral(
                                R"-("時刻(s)","入力加速度(cm/s2)","応答加速度(cm/s2)","応答速度(cm/s)","応答変位(cm)")-")));

  // The wave moves one place down: its first acceleration is the input at time 0.
  const QStringList times{"0", "0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09"};
  const QStringList inputs{"0", "50", "100", "50", "0", "-50", "-100", "-50", "0", "0"};
  const monosway::AnalysisState& s = window_->State();
  bool moved = false;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QList<QByteArray> fields = lines[i].chopped(1).split(',');
    QCOMPARE(fields.size(), 5);
    const auto step = static_cast<std::size_t>(i - 1);
    QCOMPARE(QString::fromLatin1(fields[0]), times[i - 1]);
    QCOMPARE(QString::fromLatin1(fields[1]), inputs[i - 1]);
    const double responses[] = {s.Acc[step], s.Vel[step], s.Dis[step]};
    for (std::size_t c = 0; c < 3; ++c)
      QCOMPARE(QString::fromLatin1(fields[static_cast<qsizetype>(c + 2)]),
               QString::fromStdString(sway::FormatNumber(responses[c])));
    moved = moved || fields[4] != "0";
  }
  QVERIFY(moved);
}

void EndToEndTest::earthquakeRunAnimatedAndSaved() {
  QTemporaryDir root;
  QVERIFY(root.isValid());
  QVERIFY(QDir(root.path()).mkdir(kWaveFolder));
  QVERIFY(QDir(root.path()).mkdir(kOutputFolder));
  QVERIFY(sway::gui::testing::WriteFile(QDir(root.path()).filePath(kWaveFolder + u'/' + kWaveName), kWaveText));
  output_ = QDir(root.path()).filePath(kOutputFolder);
  const CurrentFolder current(root.path());  // where both dialogs open

  sway::gui::SetMessageHandler([this](const MessageRequest& request) {
    shown_.push_back({request, VisibleWindows()});
    return MessageAnswer::Ok;
  });
  window_ = std::make_unique<monosway::MainWindow>();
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
  QCOMPARE(shown_.size(), std::size_t{4});
  QCOMPARE(QDir(output_).entryList(QDir::Files),
           QStringList({first + QStringLiteral("(建物パラメータ).csv"), first + QStringLiteral("(時刻暦応答).csv")}));
  CheckSavedFiles(first);
  if (QTest::currentTestFailed()) return;

  // The destination goes with a successful save; the results stay for another.
  Click(Control("cmdSave"));
  QCOMPARE(shown_.size(), std::size_t{5});
  QCOMPARE(shown_.back().request.text, QStringLiteral("保存先が選択されていません"));
  QCOMPARE(shown_.back().request.title, QStringLiteral("データの保存"));
  QCOMPARE(shown_.back().request.icon, MessageIcon::Information);
  QCOMPARE(QDir(output_).entryList(QDir::Files).size(), 2);

  const QString second = QStringLiteral("結果2");
  ChooseDestination(second);
  if (QTest::currentTestFailed()) return;
  Click(Control("cmdSave"));
  QCOMPARE(shown_.size(), std::size_t{6});
  QCOMPARE(shown_.back().request.text, QStringLiteral("保存終了しました。"));
  for (const QString& suffix : {QStringLiteral("(建物パラメータ).csv"), QStringLiteral("(時刻暦応答).csv")})
    QCOMPARE(Contents(QDir(output_).filePath(second + suffix)), Contents(QDir(output_).filePath(first + suffix)));
  CheckSavedFiles(second);
}

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"

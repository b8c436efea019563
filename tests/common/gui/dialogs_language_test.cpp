// The dialogs, the message boxes and the response spectrum window switched
// live to English and back: English at once, then exactly the Japanese again,
// and the saved spectra the same bytes in both.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>

#include "common/files/csv_line.h"
#include "common/gui/file_lists.h"
#include "common/gui/language.h"
#include "common/gui/message_box.h"
#include "common/gui/peak_response_chart.h"
#include "common/gui/peak_response_sources.h"
#include "common/gui/peak_response_window.h"
#include "common/gui/animation_dialog.h"
#include "common/gui/save_select_dialog.h"
#include "common/gui/wave_select_dialog.h"
#include "common/peak_response/peak_response_view.h"
#include "dialog_testing.h"
#include "support/language_checks.h"

using namespace sway;
using namespace sway::gui;

namespace {

using sway::testing::HasJapanese;

// Every text a window shows or a screen reader reads, by control: what must come back unchanged.
QStringList TextsOf(const QWidget& window) {
  // The order of the list matters: the window's title and accessible name come first, then one
  // line for each child widget. Two snapshots are equal only if the same controls come back in the
  // same order with the same texts.
  QStringList texts{window.windowTitle(), window.accessibleName()};
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    // The object name leads, so a mismatch shows which control differs. The bars keep empty fields
    // apart: a name that moved from the tooltip to the description would still be noticed. A
    // widget that matches none of the casts below contributes just these four fields.
    QString line = widget->objectName() + QLatin1Char('|') + widget->accessibleName() + QLatin1Char('|') +
                   widget->accessibleDescription() + QLatin1Char('|') + widget->toolTip();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) line += QLatin1Char('|') + label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) line += QLatin1Char('|') + button->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) line += QLatin1Char('|') + frame->title();
    // All entries are taken, not only the current one, so an entry left untranslated in a closed
    // list is found too.
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
      for (int i = 0; i < box->count(); ++i) line += QLatin1Char('|') + box->itemText(i);
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
      for (int i = 0; i < tabs->count(); ++i) line += QLatin1Char('|') + tabs->tabText(i);
    // Of a table, only the column headers are read, not the cells.
    if (const auto* table = qobject_cast<const QTableWidget*>(widget))
      for (int c = 0; c < table->columnCount(); ++c) line += QLatin1Char('|') + table->horizontalHeaderItem(c)->text();
    texts << line;
  }
  return texts;
}

// The window's own captions (buttons, frames, captions of a control) and every accessible name, where
// Japanese is left.
QStringList JapaneseLeft(const QWidget& window) {
  // Each finding reads "objectName: text", and an empty list means that nothing was found. The
  // window title is not examined, because the wave dialog's title belongs to its owner and stays
  // Japanese after a switch.
  QStringList left;
  const auto check = [&left](const QWidget& widget, const QString& text) {
    if (HasJapanese(text)) left << widget.objectName() + QStringLiteral(": ") + text;
  };
  check(window, window.accessibleName());
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    check(*widget, widget->accessibleName());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) check(*widget, button->text());
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) check(*widget, frame->title());
    // A label with a buddy is the caption of another control. The text of a label without one is
    // skipped here, though its accessible name was checked above.
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->buddy()) check(*widget, label->text());
  }
  return left;
}

// Searches all levels below the window for a child with both this name and type T, and gives null
// if there is none. The default type is enough for reading an accessible name; reading a caption
// needs the concrete class.
template <typename T = QWidget>
T* In(const QWidget& window, const char* name) {
  return window.findChild<T*>(QString::fromLatin1(name));
}

// A plain list of numbers: 0.01 s, 300 samples, a peak of 3, no unit stated.
constexpr int kSamples = 300;

// Builds the record from the same fixed samples on each call, so a test can make a second one to
// work out what a window should say. The sine has a period of about 31 samples, or 0.31 s, and
// stays within 100 either way.
SpectrumRecord SteadyRecord() {
  std::vector<double> ground;
  for (int k = 0; k < kSamples; ++k) ground.push_back(100.0 * std::sin(0.2 * k));
  return RunSpectrumRecord(ExcitationKind::SteadyAcceleration, {}, {}, 0.01, ground);
}

}  // namespace

// The window tests share one pattern: take all texts in Japanese, switch to English and check,
// switch back and compare with the first snapshot. The windows are kept through both switches, so
// what is tested is the live change and not construction in a given language. The CSV and message
// box tests instead run once for each row of their _data function, which Qt Test calls first.
class DialogsLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  // Writes a time step of 0.01 and then 300 values that repeat -3 to 3. The wave dialog finds this
  // file through the current folder, while the CSV test uses root_ for full paths.
  void initTestCase() {
    QVERIFY(temp_.isValid());
    root_ = NormalFolder(temp_.path());
    QVERIFY(gui::testing::WriteFile(root_ + QStringLiteral("/wave.txt"), gui::testing::WaveText("0.01", kSamples)));
    QDir::setCurrent(root_);
  }

  // Runs after each test and each data row, even when a failed check returned early with English
  // still on. Without it the next test would take its Japanese snapshot in English.
  void cleanup() { ChooseLanguage(Language::Japanese); }

  void saveDialogFollowsTheLanguage() {
    QWidget main;
    SaveSelectDialog dialog({QStringLiteral("cmdYes"), QStringLiteral("cmdNo"), true}, &main);
    // The snapshot must come before the first switch, as it is the reference for the last
    // comparison. The dialog is never shown, so its texts have to change without a repaint.
    const QStringList japanese = TextsOf(dialog);

    ChooseLanguage(Language::English);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Save destination"));
    QCOMPARE(In<QPushButton>(dialog, "cmdYes")->text(), QStringLiteral("Select (&Y)"));
    QCOMPARE(In<QPushButton>(dialog, "cmdNo")->text(), QStringLiteral("&No destination"));
    QCOMPARE(In<QLabel>(dialog, "lblFileName")->text(), QStringLiteral("File &name:"));
    QCOMPARE(In(dialog, "cmdHome")->accessibleName(), QStringLiteral("&Home folder"));
    QCOMPARE(JapaneseLeft(dialog), QStringList());

    ChooseLanguage(Language::Japanese);
    QCOMPARE(TextsOf(dialog), japanese);
  }

  void animationDialogFollowsTheLanguage() {
    QWidget main;
    AnimationDialog dialog(QSize(852, 585), QSize(284, 233), {}, &main);
    const QStringList japanese = TextsOf(dialog);

    ChooseLanguage(Language::English);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Save animation"));
    QCOMPARE(In<QPushButton>(dialog, "cmdSave")->text(), QStringLiteral("&Save..."));
    QCOMPARE(In<QLabel>(dialog, "lblFps")->text(), QStringLiteral("Frame &rate:"));
    QCOMPARE(In(dialog, "txtSpeed")->accessibleName(), QStringLiteral("Speed"));
    QCOMPARE(JapaneseLeft(dialog), QStringList());

    ChooseLanguage(Language::Japanese);
    QCOMPARE(TextsOf(dialog), japanese);
  }

  // The record's facts are said again in the new language from the reading in hand.
  void waveDialogFollowsTheLanguageWithARecordShown() {
    QWidget main;
    // The dialog holds pointers to these two line edits. Being declared after them, it is
    // destroyed before them.
    QLineEdit txtTs(&main), txtTl(&main);
    WaveSelectDialog dialog({QStringLiteral("地震波ファイル選択"), QStringLiteral("cmdYes"), 50001, true}, &main, &txtTs,
                            &txtTl);
    dialog.Open();
    In<QLineEdit>(dialog, "txtFileName")->setText(QStringLiteral("wave.txt"));
    // The snapshot has to wait for the record: taken earlier, it would lack the facts filled in by
    // the reading, and the last comparison would fail.
    QTRY_VERIFY(!dialog.Reading() && !In<QLabel>(dialog, "lblSamples")->text().isEmpty());
    const QStringList japanese = TextsOf(dialog);
    // Confirms that the unit word is Japanese before the switch, so the "0.01 s" below shows a
    // real change.
    QCOMPARE(In<QLabel>(dialog, "lblTimeStep")->text(), QStringLiteral("0.01 秒"));

    ChooseLanguage(Language::English);
    QVERIFY(!dialog.Reading());  // nothing is read again
    QCOMPARE(In<QGroupBox>(dialog, "fraRecord")->title(), QStringLiteral("Record"));
    QCOMPARE(In<QLabel>(dialog, "lblScale")->text(), QStringLiteral("&Scale factor:"));
    QCOMPARE(In(dialog, "cboUnit")->accessibleName(), QStringLiteral("Unit"));
    QCOMPARE(In<QLabel>(dialog, "lblTimeStep")->text(), QStringLiteral("0.01 s"));
    // Only the fixed wording is compared here and in the next check; the rest of each text depends
    // on the file.
    QVERIFY(In<QComboBox>(dialog, "cboUnit")->itemText(0).startsWith(QStringLiteral("As in the file: ")));
    QVERIFY(In<QLabel>(dialog, "lblPeak")->text().endsWith(QStringLiteral(" g)")));
    QCOMPARE(In<QComboBox>(dialog, "cboComponent")->itemText(0), QStringLiteral("1 component"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("地震波ファイル選択"));  // the owner's caption, set again by its owner
    QCOMPARE(JapaneseLeft(dialog).join(QLatin1Char('\n')), QString());

    ChooseLanguage(Language::Japanese);
    QCOMPARE(TextsOf(dialog), japanese);
  }

  void spectrumWindowFollowsTheLanguage() {
    SpectrumWindow window;
    window.SetInputs(SteadyRecord(), OneMassBuilding{0.5, 0.02, 1.5});
    // Both the snapshot and the chart title below need finished curves, so the computation must
    // end first.
    QTRY_VERIFY(!window.Busy() && !window.Chart().Data().curves.empty());
    window.show();
    const QStringList japanese = TextsOf(window);
    // The title is read from the chart's data, not from a widget's text, so TextsOf does not cover
    // it and it is compared separately at the end.
    const QString japaneseTitle = window.Chart().Data().title;

    ChooseLanguage(Language::English);
    QCOMPARE(window.windowTitle(), QStringLiteral("Response spectrum"));
    QCOMPARE(In<QPushButton>(window, "cmdSaveCsv")->text(), QStringLiteral("&Save CSV…"));
    QCOMPARE(In(window, "cmdClose")->accessibleName(), QStringLiteral("Close (X)"));
    QCOMPARE(In<QGroupBox>(window, "fraDamping")->title(), QStringLiteral("Damping ratio (%)"));
    QCOMPARE(In(window, "txtDamping2")->accessibleName(), QStringLiteral("Damping 2"));
    QCOMPARE(In(window, "pctSpectrum")->accessibleName(), QStringLiteral("Response spectrum"));
    QCOMPARE(JapaneseLeft(window), QStringList());
    // The core's texts rendered again in the language now current: the tabs, the caption and the chart.
    QCOMPARE(In<QTabBar>(window, "tabQuantity")->tabText(1),
             QString::fromUtf8(NamesOf(SpectrumQuantity::PseudoVelocity).tab));
    // The expected caption is made after the switch, from the same inputs the window was given, so
    // the core renders it in English and the test needs no copy of the wording.
    const SpectrumRecord record = SteadyRecord();
    QCOMPARE(In<QLabel>(window, "lblRecord")->text(),
             QString::fromStdString(MakeSpectrumInputs({record.source.toStdString(), record.timeStep,
                                                        record.groundAcceleration, record.origin.toStdString(),
                                                        record.originCause},
                                                       OneMassBuilding{0.5, 0.02, 1.5})
                                        .caption));
    QVERIFY(!window.Busy());  // nothing is computed again

    ChooseLanguage(Language::Japanese);
    QCOMPARE(TextsOf(window), japanese);
    QCOMPARE(window.Chart().Data().title, japaneseTitle);
  }

  // What a file holds never follows the language: the spectra's CSV, and the name a save proposes.
  void savedSpectraAreTheSameBytesInBothLanguages_data() {
    QTest::addColumn<bool>("steady");
    QTest::addColumn<QString>("unit");  // as the file writes it, within CP932
    QTest::addRow("a steady wave's run") << true << QStringLiteral("なし");
    QTest::addRow("a chosen wave, in the unit its format names") << false << QStringLiteral("cm/s2(gal)");
  }

  void savedSpectraAreTheSameBytesInBothLanguages() {
    QFETCH(bool, steady);
    QFETCH(QString, unit);
    QWidget parent;
    // Optional, because choosing a wave may yield no record; the check after both branches stops
    // the test in that case.
    std::optional<SpectrumRecord> record;
    if (steady) {
      record = SteadyRecord();
    } else {
      // Answers any message box with OK while the wave is read, so that none can block the test.
      // The handler is removed at the end of this block.
      gui::testing::MessageLog messages;
      record = ChosenWaveSpectrumRecord(&parent, WaveSelection{root_.toStdString(), "wave.txt", {}, false});
    }
    QVERIFY(record);
    QStringList proposals;
    // Each call makes a new window in the language current at that moment, saves the same record
    // and returns the bytes of the file. It runs once in Japanese and once in English.
    const auto save = [&](const QString& name) {
      SpectrumWindow window;
      // The chooser stands in for the file dialog and just notes the proposed name. The bytes to
      // compare come from the direct SaveCsv call below, which gets its own path.
      window.SetSavePathChooser([&proposals](QWidget*, const QString& proposal, const QString&) {
        proposals << proposal;
        return QString();
      });
      window.SetInputs(*record, OneMassBuilding{0.5, 0.02, std::nullopt});
      // On failure the Qt Test macros execute a plain return, which does not fit a lambda that
      // returns bytes. The inner lambda takes that return: the failure is recorded, and save goes
      // on.
      [&] { QTRY_VERIFY(!window.Busy() && !window.Chart().Data().curves.empty()); }();
      In<QPushButton>(window, "cmdSaveCsv")->click();
      const QString path = root_ + QLatin1Char('/') + name;
      const Outcome saved = window.SaveCsv(path);
      [&] { QVERIFY2(static_cast<bool>(saved), saved.message.c_str()); }();
      QFile file(path);
      // A file that cannot be opened gives empty bytes. Two empty results would be equal, but the
      // search for the unit row below fails on them.
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray japanese = save(QStringLiteral("ja.csv"));
    ChooseLanguage(Language::English);
    const QByteArray english = save(QStringLiteral("en.csv"));
    // Looks for the whole row as encoded bytes, quotes and line end included; for the steady wave
    // it is "ファイルの単位","なし" followed by CR LF. The Japanese label is expected even though English
    // is current by now.
    QVERIFY(japanese.contains(QByteArray::fromStdString(
        EncodeCp932(("\"ファイルの単位\",\"" + unit + "\"\r\n").toStdString()))));
    QCOMPARE(english, japanese);
    // Exactly two entries are expected, so each click must have asked for a path once, with the
    // same Japanese name in both languages.
    QCOMPARE(proposals, QStringList({QStringLiteral("応答スペクトル.csv"), QStringLiteral("応答スペクトル.csv")}));
  }

  // A real question box: its answers in the language current, their access keys the same.
  void messageBoxAnswersFollowTheLanguage_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");
    QTest::addRow("Japanese") << false << QStringLiteral("はい(&Y)") << QStringLiteral("いいえ(&N)");
    QTest::addRow("English") << true << QStringLiteral("&Yes") << QStringLiteral("&No");
  }

  void messageBoxAnswersFollowTheLanguage() {
    QFETCH(bool, english);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    ChooseLanguage(english ? Language::English : Language::Japanese);
    QWidget parent;
    parent.show();
    QStringList seen;
    // Must be queued before ShowMessage, which does not return until the box is answered. The
    // timer then fires inside the box's own event loop, while the box is up.
    QTimer::singleShot(0, &parent, [&] {
      // If the active modal widget is not a message box, seen stays empty and the last comparison
      // fails.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
      }
      // Outside the condition, so the close is requested whatever was found. Closed this way, a
      // Yes/No question must count as No, never as consent.
      CloseMessages(&parent);
    });
    QCOMPARE(ShowMessage(&parent, MessageIcon::Question, QStringLiteral("t"), QStringLiteral("q"),
                         MessageButtons::YesNo),
             MessageAnswer::No);
    QCOMPARE(seen, QStringList({yes, no}));
  }

 private:
  // The folder and its files are removed with the test object, so root_ is valid for as long as
  // the tests run.
  QTemporaryDir temp_;
  QString root_;
};

QTEST_MAIN(DialogsLanguageTest)
#include "dialogs_language_test.moc"

// The input wave dialog: drive, folder and file lists, name box, OK button.
#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/messages/outcome.h"
#include "common/run/excitation.h"

class QLineEdit;

namespace sway::gui {

struct WaveDialogConfig {
  QString caption;         // "地震波ファイル選択" or "入力波選択"
  QString okButtonName;    // "cmdYes" or "cmdOK"
  std::size_t capacity;    // places of WaveData.Values (50001 or 70001)
  bool hideMainFirst;      // two-mass hides the main window before showing the dialog
};

// The numbers of the file last read by OK; index 0 is the time step.
struct WaveData {
  std::string Path;
  std::vector<double> Values;
  int Count = 0;
};

// What reads a chosen record; it runs on a worker thread, so it must not touch the dialog.
using RecordReader = std::function<GroundRecord(const std::string& path, const RecordOptions& options)>;

// Installs the reader every wave dialog uses from its next read on (a test
// installs a slow one); null restores ReadGroundRecord.
void SetRecordReader(RecordReader reader);

// Why the typed scale cannot be used, as the dialog says it; empty when it
// reads as a number the way every box does.
QString RecordScaleProblem(const QString& text);

// Why a device or a pipe is not read as a record (it would never end or never
// answer), as the dialog says it; empty for anything else.
QString SpecialFileProblem(const std::string& path);

// Where OK hands the record it read: the taker keeps it and answers the time
// step and duration boxes' texts, or refuses it with its message.
using RecordTaker =
    std::function<Outcome(GroundRecord record, const RecordOptions& options, bool cutToFit, RecordBoxTexts& boxes)>;

// frmWaveSelect. Its folder list and name box are the program's
// WaveSelection; OK reads the file once and hands the record to its taker
// (or, built with the two boxes, writes the time step and duration itself). The chosen file is read on a worker thread, so
// a long record never holds the window up; OK waits for the read in hand.
// Hidden, never discarded: a child window of mainWindow, deleted with it
// unless its owner deletes it first.
class WaveSelectDialog : public QWidget {
  Q_OBJECT

 public:
  WaveSelectDialog(const WaveDialogConfig& config, QWidget* mainWindow, QLineEdit* txtTs, QLineEdit* txtTl);
  WaveSelectDialog(const WaveDialogConfig& config, QWidget* mainWindow, RecordTaker taker);
  ~WaveSelectDialog() override;

  // Shows the dialog in place of the main window.
  void Open();

  WaveSelection Selection() const;

  // The choice as the dialog shows it now, OK pressed or not: none when no
  // file is named, else the file read with the chosen component, unit and
  // scale (the reading shown when the file is unchanged, otherwise read now
  // unless read is false: then only the file's path, unread).
  std::optional<ChosenRecord> CurrentChoice(bool read = true) const;
  const WaveData& Data() const;

  // True while the chosen file is being read.
  bool Reading() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A language change sets every text again and shows the record's facts in the new language; the
  // title is the owner's caption, which the owner sets again.
  void changeEvent(QEvent* event) override;

 private:
  void Accept();
  void AcceptRecord(GroundRecord record);
  void ReadFinished();

  struct Parts;
  Parts* parts_;
};

}  // namespace sway::gui

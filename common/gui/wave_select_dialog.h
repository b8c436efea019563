// The input wave dialog: drive, folder and file lists, name box, OK button.
#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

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

// frmWaveSelect. Its folder list and name box are the program's
// WaveSelection; OK reads the file once and writes the main window's time
// step and duration boxes. The chosen file is read on a worker thread, so
// a long record never holds the window up; OK waits for the read in hand.
// Hidden, never discarded: a child window of mainWindow, deleted with it
// unless its owner deletes it first.
class WaveSelectDialog : public QWidget {
  Q_OBJECT

 public:
  WaveSelectDialog(const WaveDialogConfig& config, QWidget* mainWindow, QLineEdit* txtTs, QLineEdit* txtTl);
  ~WaveSelectDialog() override;

  // Shows the dialog in place of the main window.
  void Open();

  WaveSelection Selection() const;
  const WaveData& Data() const;

  // True while the chosen file is being read.
  bool Reading() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Accept();
  void AcceptRecord(GroundRecord record);
  void ReadFinished();

  struct Parts;
  Parts* parts_;
};

}  // namespace sway::gui

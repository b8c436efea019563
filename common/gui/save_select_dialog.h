// The save destination dialog: folder and base name for the result files.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

namespace sway::gui {

struct SaveDialogConfig {
  QString selectButtonName;   // "cmdYes" or "Command1"
  QString discardButtonName;  // "cmdNo" or "Command2"
  bool hideMainFirst;         // two-mass hides the main window before showing the dialog
};

// frmSaveSelect: "選択する(&Y)" hides it and keeps the choice,
// "選択しない(&N)" asks its owner to discard it. A child window of
// mainWindow, deleted with it unless its owner deletes it first.
class SaveSelectDialog : public QWidget {
  Q_OBJECT

 public:
  SaveSelectDialog(const SaveDialogConfig& config, QWidget* mainWindow);
  ~SaveSelectDialog() override;

  QString FileName() const;          // the name box; empty means no destination
  std::string SaveBasePath() const;  // JoinPath(folder, name box)

  // Reads the shown folder again, for files written since it was last shown.
  void Refresh();

 signals:
  void discardRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Keep();
  // Every text the dialog shows, in the current language: at its making and at each language change.
  void Retranslate();

  struct Parts;
  Parts* parts_;
};

// Owns the save dialog on behalf of a main window: creates it on first use,
// discards it on request, shows it in place of the main window.
class SaveDestination : public QObject {
  Q_OBJECT

 public:
  SaveDestination(const SaveDialogConfig& config, QWidget* mainWindow);
  ~SaveDestination() override;

  void Open();
  SaveSelectDialog& Dialog();  // created afresh after a discard
  void Discard();              // forget folder and name

 private:
  SaveDialogConfig config_;
  QWidget* mainWindow_;
  QPointer<SaveSelectDialog> dialog_;
};

}  // namespace sway::gui

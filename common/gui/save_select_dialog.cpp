/*
 * Lets the user choose where results are saved, in a dialog that stands in for the main window.
 * SaveDestination makes the dialog when first needed and swaps it for the main window in Open;
 * accepting, discarding and closing each bring the main window back. The chosen folder and name
 * live only in the dialog's own widgets, so keeping the choice means hiding the dialog, and
 * forgetting it means deleting the dialog.
 */
#include "common/gui/save_select_dialog.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/gui/controls.h"
#include "common/gui/file_lists.h"
#include "common/gui/window_style.h"
#include "common/files/paths.h"

namespace sway::gui {

struct SaveSelectDialog::Parts {
  QWidget* mainWindow = nullptr;
  FileChooser chooser;
  QPushButton* selectButton = nullptr;
  QPushButton* discardButton = nullptr;
};

SaveSelectDialog::SaveSelectDialog(const SaveDialogConfig& config, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), parts_(new Parts) {
  parts_->mainWindow = mainWindow;
  setObjectName(QStringLiteral("frmSaveSelect"));
  parts_->chooser = BuildFileChooser(*this);
  parts_->selectButton = new QPushButton(this);
  parts_->selectButton->setObjectName(config.selectButtonName);
  parts_->discardButton = new QPushButton(this);
  parts_->discardButton->setObjectName(config.discardButtonName);
  parts_->discardButton->setAutoDefault(true);
  parts_->chooser.buttonRow->addWidget(parts_->selectButton);
  parts_->chooser.buttonRow->addWidget(parts_->discardButton);
  // Needs the chooser and both buttons to exist, since it sets the texts of all of them.
  Retranslate();
  SetDefaultButton(*this, *parts_->selectButton);
  connect(parts_->selectButton, &QPushButton::clicked, this, &SaveSelectDialog::Keep);
  // The owner's Discard runs inside the emit, yet parts_ may still be read afterwards because
  // Discard only schedules the deletion.
  connect(parts_->discardButton, &QPushButton::clicked, this, [this] {
    hide();
    emit discardRequested();
    if (parts_->mainWindow) parts_->mainWindow->show();
  });
  ApplyFixedWindowStyle(*this);
}

// Parts is no QObject, so Qt's parent ownership does not free it; the buttons it points to are
// children of the dialog and go with it.
SaveSelectDialog::~SaveSelectDialog() { delete parts_; }

void SaveSelectDialog::Retranslate() {
  setWindowTitle(QCoreApplication::translate("SaveSelectDialog", "保存先選択"));
  SetFileChooserTexts(parts_->chooser);
  parts_->selectButton->setText(QCoreApplication::translate("SaveSelectDialog", "選択する(&Y)"));
  parts_->discardButton->setText(QCoreApplication::translate("SaveSelectDialog", "選択しない(&N)"));
}

void SaveSelectDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

QString SaveSelectDialog::FileName() const { return parts_->chooser.txtFileName->text(); }

std::string SaveSelectDialog::SaveBasePath() const {
  return JoinPath(parts_->chooser.Dir1->Path().toStdString(), FileName().toStdString());
}

void SaveSelectDialog::Refresh() { parts_->chooser.Dir1->Refresh(); }

// Clears nothing: FileName and SaveBasePath go on reading the hidden widgets.
void SaveSelectDialog::Keep() {
  hide();
  if (parts_->mainWindow) parts_->mainWindow->show();
}

void SaveSelectDialog::closeEvent(QCloseEvent* event) {
  // Only a visible dialog is being closed by the user; a hidden one closed on
  // the way out must not bring the main window back.
  const bool byUser = isVisible();
  event->accept();
  if (byUser && parts_->mainWindow) parts_->mainWindow->show();
}

SaveDestination::SaveDestination(const SaveDialogConfig& config, QWidget* mainWindow)
    : config_(config), mainWindow_(mainWindow) {}

// If the main window has already deleted its child dialog, the QPointer is null and the delete
// does nothing.
SaveDestination::~SaveDestination() { delete dialog_.data(); }

void SaveDestination::Open() {
  SaveSelectDialog& dialog = Dialog();
  dialog.Refresh();
  if (config_.hideMainFirst && mainWindow_) mainWindow_->hide();
  dialog.show();
  dialog.activateWindow();
  if (!config_.hideMainFirst && mainWindow_) mainWindow_->hide();
}

SaveSelectDialog& SaveDestination::Dialog() {
  // Null at first use, after Discard, or once the main window has deleted the dialog; each new
  // dialog needs its own connection.
  if (!dialog_) {
    dialog_ = new SaveSelectDialog(config_, mainWindow_);
    connect(dialog_.data(), &SaveSelectDialog::discardRequested, this, &SaveDestination::Discard);
  }
  return *dialog_;
}

void SaveDestination::Discard() {
  SaveSelectDialog* old = dialog_.data();
  // Cleared before the old dialog is gone, so a call to Dialog() in the meantime makes a new one.
  dialog_ = nullptr;
  if (!old) return;
  // The discard button's own click may be what brought us here: let it finish first.
  old->hide();
  // Deletes only once control is back in the event loop, after the click handler has finished with
  // the dialog's members.
  old->deleteLater();
}

}  // namespace sway::gui

#include "common/gui/wave_select_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/gui/controls.h"
#include "common/gui/file_lists.h"
#include "common/gui/message_box.h"
#include "common/gui/window_style.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/wave_file.h"

namespace sway::gui {
namespace {

// The count of numbers read is a signed 16-bit integer.
constexpr std::size_t kMostNumbers = 32767;

const QString kWaveTitle = QStringLiteral("地震波ファイル");

// Devices and pipes would never end or never answer; only plain files are waves.
bool IsSpecialFile(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
         !std::filesystem::is_directory(status);
}

}  // namespace

struct WaveSelectDialog::Parts {
  WaveDialogConfig config;
  QWidget* mainWindow = nullptr;
  QPointer<QLineEdit> txtTs;
  QPointer<QLineEdit> txtTl;
  FileChooser chooser;
  QPushButton* okButton = nullptr;
  WaveData data;
};

WaveSelectDialog::WaveSelectDialog(const WaveDialogConfig& config, QWidget* mainWindow, QLineEdit* txtTs,
                                   QLineEdit* txtTl)
    : QWidget(mainWindow, Qt::Window), parts_(new Parts) {
  parts_->config = config;
  parts_->mainWindow = mainWindow;
  parts_->txtTs = txtTs;
  parts_->txtTl = txtTl;
  parts_->data.Values.assign(config.capacity, 0.0);

  setObjectName(QStringLiteral("frmWaveSelect"));
  setWindowTitle(config.caption);
  parts_->chooser = BuildFileChooser(*this);
  parts_->okButton = new QPushButton(QStringLiteral("選択する(&Y)"), this);
  parts_->okButton->setObjectName(config.okButtonName);
  parts_->chooser.buttonRow->addWidget(parts_->okButton);
  SetDefaultButton(*this, *parts_->okButton);
  connect(parts_->okButton, &QPushButton::clicked, this, &WaveSelectDialog::Accept);
  ApplyFixedWindowStyle(*this);
}

WaveSelectDialog::~WaveSelectDialog() { delete parts_; }

void WaveSelectDialog::Open() {
  parts_->chooser.Dir1->Refresh();
  QWidget* mainWindow = parts_->mainWindow;
  if (parts_->config.hideMainFirst && mainWindow) mainWindow->hide();
  show();
  activateWindow();
  if (!parts_->config.hideMainFirst && mainWindow) mainWindow->hide();
}

WaveSelection WaveSelectDialog::Selection() const {
  return {parts_->chooser.Dir1->Path().toStdString(), parts_->chooser.txtFileName->text().toStdString()};
}

const WaveData& WaveSelectDialog::Data() const { return parts_->data; }

void WaveSelectDialog::Accept() {
  const QString name = parts_->chooser.txtFileName->text();
  const std::string path = JoinPath(parts_->chooser.Dir1->Path().toStdString(), name.toStdString());
  if (name.isEmpty()) {
    ShowMessage(this, MessageIcon::Information, QStringLiteral("解析不能"),
                QStringLiteral("地震波ファイルが選択されていません。"));
    return;
  }
  if (IsSpecialFile(path)) {
    ShowMessage(this, MessageIcon::Warning, kWaveTitle,
                QStringLiteral("「%1」は通常のファイルではありません。地震波ファイルを選んで下さい。")
                    .arg(QString::fromStdString(path)));
    return;
  }

  // Read aside first so that a refused file leaves the last good wave as it was.
  WaveData& wave = parts_->data;
  std::vector<double> values(std::min(wave.Values.size(), kMostNumbers));
  const WaveReadResult read = ReadWaveFile(path, values);
  if (!read.ok()) {
    ShowMessage(this, MessageIcon::Warning, kWaveTitle, QString::fromStdString(read.message));
    return;
  }
  const auto count = static_cast<int>(read.count);
  if (!std::isfinite(values[0] * (count - 1))) {
    ShowMessage(this, MessageIcon::Warning, kWaveTitle,
                QStringLiteral("地震波ファイル「%1」の分割時間が大きすぎて解析時間を計算できません。")
                    .arg(QString::fromStdString(path)));
    return;
  }
  std::copy_n(values.begin(), read.count, wave.Values.begin());
  wave.Path = path;
  wave.Count = count;

  const double timeStep = wave.Values[0];
  const QString duration = QString::fromStdString(FormatNumber(timeStep * (wave.Count - 1)));
  if (parts_->txtTs) parts_->txtTs->setText(QString::fromStdString(FormatNumber(timeStep)));
  if (parts_->txtTl) parts_->txtTl->setText(duration);

  hide();
  QWidget* mainWindow = parts_->mainWindow;
  if (mainWindow) mainWindow->show();
  ShowMessage(mainWindow, MessageIcon::Information, QStringLiteral("分割時間変更禁止"),
              QStringLiteral("分割時間を変更しないで下さい。"));
  ShowMessage(mainWindow, MessageIcon::Information, QStringLiteral("解析時間の設定"),
              QStringLiteral("解析時間を ") + duration + QStringLiteral(" 秒に設定しました。"));
}

void WaveSelectDialog::closeEvent(QCloseEvent* event) {
  // Only a visible dialog is being closed by the user; a hidden one closed on
  // the way out must not bring the main window back.
  const bool byUser = isVisible();
  event->accept();
  if (byUser && parts_->mainWindow) parts_->mainWindow->show();
}

}  // namespace sway::gui

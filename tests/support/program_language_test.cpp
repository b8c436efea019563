// A program's main window and open display window switched to English and
// back while they are shown: every window follows at once, the core's
// captions rendered again from their keys, Japanese afterwards exactly as
// before, and no caption clipped in either language at the screen's scale
// factor. Built once per program; language_profile.h says what it shows.
#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "common/gui/kept_settings.h"
#include "common/gui/language.h"
#include "common/gui/message_box.h"
#include "common/gui/window_style.h"
#include "language_profile.h"
#include "support/caption_room.h"
#include "support/high_dpi.h"
#include "support/language_checks.h"
#include "support/top_levels.h"

using sway::Language;
Q_DECLARE_METATYPE(sway::Language)
using sway::gui::MessageAnswer;
using sway::gui::MessageRequest;
using namespace sway::testing;

namespace {

// The language's menu item, chosen as a user chooses it.
void ChooseFromMenu(QWidget& window, const char* item) {
  auto* action = window.findChild<QAction*>(QString::fromLatin1(item));
  QVERIFY(action);
  action->trigger();
}

QString Expected(const ShownText& text, Language language) {
  return QString::fromUtf8(language == Language::English ? text.english : text.japanese);
}

}  // namespace

class LanguageSwitchTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { sway::gui::PrepareApplication(*qApp); }
  void init();
  void cleanup();
  void everyOpenWindowFollowsAndComesBack();
  void noCaptionClipped_data();
  void noCaptionClipped();

 private:
  QWidget& Window(const char* which) { return QByteArray(which) == "main" ? *window_ : *display_; }
  void CheckTexts(Language language);

  QTemporaryDir settings_;
  std::unique_ptr<profile::MainWindow> window_;
  QWidget* display_ = nullptr;
};

// The main window and its display a second into a run on the steady displacement wave, the exact overlay on,
// held there: the timer stopped, so that nothing but the language changes.
void LanguageSwitchTest::init() {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
  sway::gui::KeepSettingsBetweenSessions(true);
  sway::gui::SetMessageHandler([](const MessageRequest&) { return MessageAnswer::Ok; });
  window_ = std::make_unique<profile::MainWindow>();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  window_->findChild<QRadioButton*>(QString::fromLatin1(profile::kCoreCaptionOption))->setChecked(true);
  window_->findChild<QAction*>(QStringLiteral("mnuExact"))->setChecked(true);  // the status line is the core's too
  window_->findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
  auto* timer = window_->findChild<QTimer*>(QStringLiteral("Timer1"));
  QTRY_VERIFY((display_ = TopLevel(QStringLiteral("frmPicture"), Shown::Only)) != nullptr);
  const auto* caption = display_->findChild<QLabel*>(QString::fromLatin1(profile::kCoreTexts[0].control));
  const QString core = QString::fromStdString(sway::MessageText(profile::kCoreTexts[0].key));
  QTRY_COMPARE(Squeezed(caption->text()), Squeezed(core));  // the first tick is painted
  // A second of the motion drawn, as fast as the timer allows, for the pictures.
  timer->setInterval(1);
  QTRY_VERIFY_WITH_TIMEOUT(window_->State().StepIndex >= 100, 20000);
  timer->stop();
}

void LanguageSwitchTest::cleanup() {
  sway::gui::ChooseLanguage(Language::Japanese);
  if (display_) display_->close();
  display_ = nullptr;
  window_.reset();
  QTest::qWait(0);  // deferred deletions of closed windows
  sway::gui::SetMessageHandler(nullptr);
  sway::gui::KeepSettingsBetweenSessions(false);
}

void LanguageSwitchTest::CheckTexts(Language language) {
  for (const ShownText& text : profile::kTexts) {
    QWidget& window = Window(text.window);
    const QString name = QString::fromLatin1(text.control);
    const QObject* control = window.objectName() == name ? &window : window.findChild<QObject*>(name);
    QVERIFY2(control, text.control);
    QCOMPARE(ShownBy(*control, text.said), Expected(text, language));
  }
  // The status line names the difference from the exact solution in the language's words.
  const auto* accuracy = display_->findChild<QLabel*>(QStringLiteral("lblAccuracy"));
  QVERIFY(accuracy && accuracy->isVisibleTo(display_));
  const QString difference = QString::fromUtf8(sway::CatalogText(sway::MessageKey::AccuracyLine, language))
                                 .section(QStringLiteral("{0}"), 0, 0);
  QVERIFY2(accuracy->text().startsWith(difference), qPrintable(accuracy->text()));
  for (const CoreText& core : profile::kCoreTexts) {
    const auto* label = display_->findChild<QLabel*>(QString::fromLatin1(core.control));
    QVERIFY2(label, core.control);
    QCOMPARE(Squeezed(label->text()), Squeezed(QString::fromStdString(sway::MessageText(core.key, language))));
  }
  // The controller speaks the language too: the save without a destination.
  QString title, message;
  sway::gui::SetMessageHandler([&](const MessageRequest& request) {
    title = request.title;
    message = request.text;
    return MessageAnswer::Ok;
  });
  window_->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
  sway::gui::SetMessageHandler([](const MessageRequest&) { return MessageAnswer::Ok; });
  const std::size_t first = language == Language::English ? 2 : 0;
  QCOMPARE(title, QString::fromUtf8(profile::kNoDestination[first]));
  QCOMPARE(message, QString::fromUtf8(profile::kNoDestination[first + 1]));

  auto* english = window_->findChild<QAction*>(QStringLiteral("mnuEnglish"));
  auto* japanese = window_->findChild<QAction*>(QStringLiteral("mnuJapanese"));
  QVERIFY(english && japanese);
  QCOMPARE(english->isChecked(), language == Language::English);
  QCOMPARE(japanese->isChecked(), language == Language::Japanese);
}

void LanguageSwitchTest::everyOpenWindowFollowsAndComesBack() {
  const QStringList mainBefore = TextsOf(*window_), displayBefore = TextsOf(*display_);
  const QStringList mainPlaces = PlacesOf(*window_), displayPlaces = PlacesOf(*display_);
  CheckTexts(Language::Japanese);
  QCOMPARE(sway::gui::StartLanguage(), sway::LanguageOfEnvironment());  // nothing kept yet

  ChooseFromMenu(*window_, "mnuEnglish");
  Settle();
  QCOMPARE(sway::CurrentLanguage(), Language::English);
  CheckTexts(Language::English);
  QCOMPARE(sway::gui::StartLanguage(), Language::English);  // kept for the next session
  // Nothing Japanese is left but the language menu's own names; the core's
  // captions only while its English catalog is still missing.
  QStringList coreJapanese;  // each such caption's words before its unit, as the boxes are named by them
  for (const CoreText& core : profile::kCoreTexts) {
    const QString english = QString::fromStdString(sway::MessageText(core.key, Language::English));
    if (HasJapanese(english)) coreJapanese << english.section(QLatin1Char('('), 0, 0);
  }
  const bool accuracyJapanese =
      HasJapanese(QString::fromUtf8(sway::CatalogText(sway::MessageKey::AccuracyLine, Language::English)));
  for (const QStringList& texts : {TextsOf(*window_), TextsOf(*display_)})
    for (const QString& text : texts) {
      // The language menu names both languages in both.
      const bool languageMenu =
          text.contains(QStringLiteral("言語 / Language")) || text.endsWith(QStringLiteral(": 日本語"));
      const bool core = std::any_of(coreJapanese.begin(), coreJapanese.end(),
                                    [&](const QString& words) { return Squeezed(text).contains(words); });
      const bool accuracy = accuracyJapanese && text.startsWith(QStringLiteral("lblAccuracy text: "));
      QVERIFY2(languageMenu || core || accuracy || !HasJapanese(text), qPrintable(text));
    }

  ChooseFromMenu(*window_, "mnuJapanese");
  Settle();
  QCOMPARE(sway::CurrentLanguage(), Language::Japanese);
  CheckTexts(Language::Japanese);
  QCOMPARE(PlacesOf(*display_), displayPlaces);
  QCOMPARE(TextsOf(*display_), displayBefore);
  // The main window, hidden behind the display, is laid out again as it shows once the display closes.
  display_->close();
  display_ = nullptr;
  QTRY_VERIFY(window_->isVisible());
  Settle();
  QCOMPARE(PlacesOf(*window_), mainPlaces);
  QCOMPARE(TextsOf(*window_), mainBefore);
  QCOMPARE(sway::gui::StartLanguage(), Language::Japanese);
}

void LanguageSwitchTest::noCaptionClipped_data() {
  QTest::addColumn<Language>("language");
  QTest::addRow("Japanese") << Language::Japanese;
  QTest::addRow("English") << Language::English;
}

void LanguageSwitchTest::noCaptionClipped() {
  QFETCH(Language, language);
  sway::gui::ChooseLanguage(language);
  Settle();
  const auto check = [](const QWidget& window) {
    const QStringList clipped = sway::gui::testing::CaptionsWithoutRoom(window);
    QVERIFY2(clipped.isEmpty(),
             qPrintable(window.objectName() + QStringLiteral(": ") + clipped.join(QStringLiteral("; "))));
  };
  check(*display_);
  if (language == Language::English) Screenshot(*display_, profile::kName + QStringLiteral("-picture-en"));
  // The main window, hidden behind the display, as it shows again.
  display_->close();
  display_ = nullptr;
  QTRY_VERIFY(window_->isVisible());
  Settle();
  check(*window_);
  if (language == Language::English) Screenshot(*window_, profile::kName + QStringLiteral("-main-en"));
}

QTEST_MAIN(LanguageSwitchTest)
#include "program_language_test.moc"

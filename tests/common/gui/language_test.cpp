// The start language (the kept choice, else the locale), and a choice that
// installs the windows' English and takes it away again.
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "common/gui/kept_settings.h"
#include "common/gui/language.h"

using sway::Language;
using namespace sway::gui;

Q_DECLARE_METATYPE(sway::Language)

namespace {

// Only LANG decides: the variables looked at before it are left empty.
void SetLocale(const char* lang) {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) qputenv(name, "");
  qputenv("LANG", lang);
}

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    ChooseLanguage(Language::Japanese);
    KeepSettingsBetweenSessions(false);
  }

  void startLanguageIsTheKeptChoiceElseTheLocale_data() {
    QTest::addColumn<bool>("keeping");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<Language>("expected");
    QTest::addRow("nothing kept, English locale")
        << true << QString() << QByteArray("en_US.UTF-8") << Language::English;
    QTest::addRow("nothing kept, C locale") << true << QString() << QByteArray("C.UTF-8") << Language::Japanese;
    QTest::addRow("English kept, Japanese locale") << true << "en" << QByteArray("ja_JP.UTF-8") << Language::English;
    QTest::addRow("Japanese kept, English locale") << true << "ja" << QByteArray("en_US.UTF-8") << Language::Japanese;
    QTest::addRow("an unknown value kept, English locale")
        << true << "fr" << QByteArray("en_GB.UTF-8") << Language::English;
    QTest::addRow("keeping off, Japanese kept, English locale")
        << false << "ja" << QByteArray("en_US.UTF-8") << Language::English;
  }

  void startLanguageIsTheKeptChoiceElseTheLocale() {
    QFETCH(bool, keeping);
    QFETCH(QString, kept);
    QFETCH(QByteArray, lang);
    QFETCH(Language, expected);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    if (!kept.isEmpty())
      QSettings(QStringLiteral("sway"), QStringLiteral("sway")).setValue(QStringLiteral("language"), kept);
    SetLocale(lang.constData());
    KeepSettingsBetweenSessions(keeping);
    QCOMPARE(StartLanguage(), expected);
  }

  // The choice holds for the user's next session of either program: it is not the program's own setting.
  void keptChoiceOutlivesTheSessionForBothPrograms() {
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    SetLocale("ja_JP.UTF-8");
    KeepSettingsBetweenSessions(true);
    QCoreApplication::setApplicationName(QStringLiteral("duosway"));
    KeepLanguage(Language::English);
    QCoreApplication::setApplicationName(QStringLiteral("monosway"));
    QCOMPARE(StartLanguage(), Language::English);
    KeepLanguage(Language::Japanese);
    SetLocale("en_US.UTF-8");
    QCOMPARE(StartLanguage(), Language::Japanese);
  }

  // English installs the windows' translations and tells every window; Japanese takes them away again.
  void choosingInstallsAndRemovesTheTranslations() {
    QWidget window;
    int changes = 0;
    FollowLanguage(window, [&changes] { ++changes; });
    const auto tools = [] { return QCoreApplication::translate("Menus", "ツール(&T)"); };
    QCOMPARE(tools(), QStringLiteral("ツール(&T)"));

    ChooseLanguage(Language::English);
    QCOMPARE(sway::CurrentLanguage(), Language::English);
    QCOMPARE(tools(), QStringLiteral("&Tools"));
    QVERIFY(changes >= 1);  // before ChooseLanguage returned, not at the next turn of the loop

    const int before = changes;
    ChooseLanguage(Language::Japanese);
    QCOMPARE(sway::CurrentLanguage(), Language::Japanese);
    QCOMPARE(tools(), QStringLiteral("ツール(&T)"));
    QVERIFY(changes > before);

    // Choosing English twice installs it once: one removal brings the Japanese back.
    ChooseLanguage(Language::English);
    ChooseLanguage(Language::English);
    ChooseLanguage(Language::Japanese);
    QCOMPARE(tools(), QStringLiteral("ツール(&T)"));
  }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"

#include "common/gui/language.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QTranslator>
#include <memory>
#include <vector>

#include "common/gui/kept_settings.h"

namespace sway::gui {
namespace {

constexpr const char* kLanguageKey = "language";

std::vector<std::unique_ptr<QTranslator>>& Installed() {
  static std::vector<std::unique_ptr<QTranslator>> translators;
  return translators;
}

QString KeyOf(Language language) { return language == Language::English ? QStringLiteral("en") : QStringLiteral("ja"); }

// Calls its function at each language change its widget gets; a child of the widget, it goes with it.
class LanguageFollower : public QObject {
 public:
  LanguageFollower(QWidget& widget, std::function<void()> retranslate)
      : QObject(&widget), retranslate_(std::move(retranslate)) {
    widget.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LanguageChange && watched == parent()) retranslate_();
    return false;
  }

 private:
  std::function<void()> retranslate_;
};

}  // namespace

void ChooseLanguage(Language language) {
  SetCurrentLanguage(language);
  auto& installed = Installed();
  for (const auto& translator : installed) QCoreApplication::removeTranslator(translator.get());
  installed.clear();
  if (language == Language::English) {
    const QDir folder(QStringLiteral(":/i18n"));
    for (const QString& file : folder.entryList({QStringLiteral("*_en.qm")}, QDir::Files, QDir::Name)) {
      auto translator = std::make_unique<QTranslator>();
      if (translator->load(folder.filePath(file))) {
        QCoreApplication::installTranslator(translator.get());
        installed.push_back(std::move(translator));
      }
    }
  }
  // Japanese has no translator to install or remove the first time: the windows still hear of the change.
  AnnounceLanguageChange();
}

void AnnounceLanguageChange() {
  QEvent change(QEvent::LanguageChange);
  if (QCoreApplication* application = QCoreApplication::instance()) {
    QCoreApplication::sendEvent(application, &change);
    // The application posts the change to every window; they follow now, not at the next turn of the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  }
}

Language StartLanguage() {
  // One kept choice for both programs: a user who reads English reads it in either.
  const QString kept = SharedKeptValue(QString::fromLatin1(kLanguageKey)).toString();
  if (kept == KeyOf(Language::English)) return Language::English;
  if (kept == KeyOf(Language::Japanese)) return Language::Japanese;
  return LanguageOfEnvironment();
}

void KeepLanguage(Language language) {
  KeepSharedValue(QString::fromLatin1(kLanguageKey), KeyOf(language));
}

QMenu* AddLanguageMenu(QMenuBar& bar, QChar accessKey) {
  // Both languages' names in both languages: whoever cannot read the one finds the other.
  QMenu* menu = bar.addMenu(QStringLiteral("言語 / Language(&%1)").arg(accessKey));
  menu->setObjectName(QStringLiteral("mnuLanguage"));
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  const struct {
    const char* name;
    QString caption;
    Language language;
  } items[] = {{"mnuJapanese", QStringLiteral("日本語"), Language::Japanese},
               {"mnuEnglish", QStringLiteral("English"), Language::English}};
  for (const auto& item : items) {
    QAction* action = menu->addAction(item.caption);
    action->setObjectName(QString::fromLatin1(item.name));
    action->setCheckable(true);
    action->setActionGroup(group);
    const Language language = item.language;
    QObject::connect(action, &QAction::triggered, menu, [language] {
      if (language == CurrentLanguage()) return;
      ChooseLanguage(language);
      KeepLanguage(language);
    });
  }
  // The check follows the language however it was chosen (the other program's window, a test).
  auto check = [menu] {
    for (QAction* action : menu->actions())
      action->setChecked(
          action->objectName() ==
          (CurrentLanguage() == Language::English ? QLatin1String("mnuEnglish") : QLatin1String("mnuJapanese")));
  };
  check();
  FollowLanguage(*menu, check);
  return menu;
}

void FollowLanguage(QWidget& widget, std::function<void()> retranslate) {
  new LanguageFollower(widget, std::move(retranslate));
}

WindowTexts::WindowTexts(QWidget& window, const char* context) : window_(window), context_(context) {
  FollowLanguage(window, [this] { Apply(); });
}

QString WindowTexts::Tr(const char* source) const { return QCoreApplication::translate(context_, source); }

QGroupBox* WindowTexts::Title(QGroupBox* frame, const char* source) {
  Set([this, frame, source] { frame->setTitle(Tr(source)); });
  return frame;
}

void WindowTexts::WindowTitle(const char* source) {
  Set([this, source] { window_.setWindowTitle(Tr(source)); });
}

void WindowTexts::Name(QWidget* widget, const char* source) {
  Set([this, widget, source] { widget->setAccessibleName(Tr(source)); });
}

void WindowTexts::Set(std::function<void()> set) {
  set();
  sets_.push_back(std::move(set));
}

void WindowTexts::Apply() const {
  for (const auto& set : sets_) set();
}

}  // namespace sway::gui

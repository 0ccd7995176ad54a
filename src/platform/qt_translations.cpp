#include "platform/qt_translations.h"
#include "platform/diagnostics.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace platform {

QLocale locale_for_language_name(const QString& language_name) {
    const QString name = language_name.trimmed();
    if (name.isEmpty()) return QLocale::c();
    for (int l = QLocale::AnyLanguage + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = QLocale::Language(l);
        const QLocale locale(language);
        if (locale.language() != language) continue;  // Qt has no data for it
        if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0 ||
            locale.nativeLanguageName().compare(name, Qt::CaseInsensitive) == 0)
            return locale;
    }
    return QLocale::c();
}

bool use_qt_translations(const QString& language_name) {
    static std::unique_ptr<QTranslator> installed;
    if (!QCoreApplication::instance()) return false;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const QLocale locale = locale_for_language_name(language_name);
    if (locale.language() == QLocale::C || locale.language() == QLocale::English) return false;
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        report(Severity::warning, QStringLiteral("No Qt translation for \"%1\" in %2").arg(language_name, folder));
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

}  // namespace platform

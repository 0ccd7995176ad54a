#pragma once
#include "platform/service.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

// Numbered interface texts from language.dat, the list of interface languages
// offered to the user, the choice of the interface language at start-up, and
// the cover languages of Filtercovers.dat by which the cover list is filtered.
namespace tarvex {

inline constexpr int language_slots = 31;  // rows of language_list and language_filter

struct LanguageState {
    std::array<QString, language_slots> language_list;
    int language_count = -1;  // highest used slot of language_list; -1 when none
    // Column 0 the cover-language name, column 1 its flag, "True" or "False".
    std::array<std::array<QString, 2>, language_slots> language_filter;
    int filter_count = -1;  // highest used row of language_filter
    QString current_language;
    // language.dat as found on disk. Finding a name without regard to case
    // costs a file-system call, too much for every text, so it is done when
    // the languages load and again only when a lookup finds nothing.
    QString language_path;
};

LanguageState& language_state();
void reset_languages();

// The language chooser belongs to the options windows above the foundation;
// they install it at start-up.
class LanguageChooser {
public:
    virtual ~LanguageChooser() = default;
    // Shows the chooser modally. It calls store_user_language when the user
    // sets a language; it may also close without one.
    virtual void show_language_chooser() = 0;
};
LanguageChooser& language_chooser();
using LanguageChooserScope = platform::ServiceScope<LanguageChooser>;

// The text stored under `id` (decimal text) in the current language's
// section of language.dat; "" when the file, section or key is missing.
QString get_text(const QString& id);
inline QString get_text(int number) { return get_text(QString::number(number)); }

// A number written with "." as its decimal mark ("9.10"), as the interface
// language writes it ("9,10" in German). Digits are never grouped, so the
// program's number reader takes the text back.
QString in_interface_language(QString number);

void load_languages();
// language.dat as found in the program folder.
QString language_file();
// The interface languages language.dat names, read from the file as it stands:
// also before the languages are loaded, without changing them or reporting
// anything (an unreadable file names none).
QStringList language_file_names();
void load_filtercovers();
void load_user_language();

// Sets the interface language and remembers it for the next start. Every
// open window then takes its texts in the new language.
void store_user_language(const QString& name);

// Announces a new interface language. Each window that shows interface texts
// connects its caption routine here when it is made: one way for all of them.
class LanguageEvents : public QObject {
    Q_OBJECT
signals:
    void language_changed();
};
LanguageEvents& language_events();

bool language_filter_allows(const QString& text);
bool ensure_language_selected();

}  // namespace tarvex

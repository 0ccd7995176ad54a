// The deciphered settings text: read into the settings record, written back
// with the program's own writer, read again. What was read must survive the
// round trip (the writer keeps every value on one line, so line breaks inside
// a value are the only thing it may drop).
#include "fuzz_support.h"

#include "common/UniFunctions.h"
#include "foundation/mod_secure.h"

using namespace tarvex;

namespace {

const std::vector<LanguageFlag> start_rows = fuzz_support::LanguageFlags().rows;

QString without_breaks(QString s) {
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

ProgramSettings as_written(ProgramSettings s) {
    s.First_Run = false;  // always written False
    for (QString* text : {&s.UserName, &s.Password, &s.Last_Update, &s.Current_Skin, &s.Mode, &s.Covers_Path,
                          &s.Case_Type, &s.download_section, &s.Sorting, &s.Cover_Segment, &s.Search_Mode,
                          &s.Search_Type, &s.Selected_Printer, &s.Quality, &s.Disc_Template, &s.DVD_Template,
                          &s.Inlay_Template, &s.Jewel_Template, &s.MiniDisc_Jewel_Template, &s.VHS_Template,
                          &s.ZipDisc_Template, &s.Disc_Paper, &s.DVD_Paper, &s.Inlay_Paper, &s.Jewel_Paper,
                          &s.MiniDisc_Jewel_Paper, &s.VHS_Paper, &s.ZipDisc_Paper})
        *text = without_breaks(*text);
    return s;
}

// Reads `text` into a fresh record; gives the record and the language rows.
std::pair<ProgramSettings, std::vector<LanguageFlag>> read_text(fuzz_support::LanguageFlags& flags, const QString& text) {
    reset_program_settings();
    flags.rows = start_rows;
    secure_state().settings_text = text;
    read_settings();
    return {program_settings(), flags.rows};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::places();
    static fuzz_support::LanguageFlags flags;
    static const CoverLanguageFlagsScope installed(flags);
    settings_record_state().hooks.today = [] { return QDate(2026, 3, 14); };

    const QString text = common::utf8_to_string(fuzz_support::bytes_of(data, size));
    // The lookup alone, on keys taken from the text itself.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < std::min<qsizetype>(lines.size(), 8); ++i)
        (void)get_setting(lines[i].section(QLatin1Char('='), 0, 0), lines.value(i + 1).section(QLatin1Char('='), 0, 0),
                          QStringLiteral("d"), text);

    const auto [first, first_rows] = read_text(flags, text);
    const QString written = settings_text_for(first, first_rows);
    // As the file holds it: UTF-8 out, UTF-8 in.
    const QString reread_text = common::utf8_to_string(common::string_to_utf8(written));
    const auto [second, second_rows] = read_text(flags, reread_text);
    if (!(as_written(first) == second)) {
        // The first line where the two records' texts differ says which key it was.
        const QStringList a = settings_text_for(as_written(first), first_rows).split(QStringLiteral("\r\n"));
        const QStringList b = settings_text_for(second, second_rows).split(QStringLiteral("\r\n"));
        QString where;
        for (qsizetype i = 0; i < std::min(a.size(), b.size()) && where.isEmpty(); ++i)
            if (a[i] != b[i]) where = a[i] + QStringLiteral(" | ") + b[i];
        fuzz_support::fail("settings record changed on a round trip", where);
    }
    for (size_t i = 0; i < first_rows.size(); ++i)
        if (first_rows[i].flag != second_rows[i].flag) fuzz_support::fail("language flag changed on a round trip");
    if (settings_text_for(second, second_rows) != written) fuzz_support::fail("second write differs from the first");
    return 0;
}

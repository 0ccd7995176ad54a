// The profile (INI) reader behind language.dat, Filtercovers.dat and
// Templates.dat: any bytes as a file, looked up with names taken from the
// file itself. A value is never longer than the reader promises.
#include "fuzz_support.h"

#include "platform/ini_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString file = fuzz_support::places().write("profile.ini", fuzz_support::bytes_of(data, size));
    QStringList sections{QStringLiteral("Language_Count"), QStringLiteral("1")};
    QStringList keys{QStringLiteral("Count"), QStringLiteral("Cover")};
    const QString text = QString::fromUtf8(fuzz_support::bytes_of(data, std::min<size_t>(size, 4096)));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l.startsWith(QLatin1Char('['))) sections << l.mid(1, l.indexOf(QLatin1Char(']')) - 1);
        else if (l.contains(QLatin1Char('='))) keys << l.section(QLatin1Char('='), 0, 0);
        if (sections.size() + keys.size() > 24) break;
    }
    for (const QString& section : sections)
        for (const QString& key : keys) {
            const QString v = platform::profile_string(file, section, key, QStringLiteral("default"));
            if (v.size() > platform::profile_value_max) fuzz_support::fail("value longer than the reader keeps");
        }
    return 0;
}

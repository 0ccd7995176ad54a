#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// A new Templates.dat must not take the user's own templates away or change
// them: each template of the installed file comes through by name and values.
// A vendor template the user left as the vendor delivered it is the vendor's:
// it takes the new file's values, so the vendor's fixes arrive. What the
// vendor delivered is kept as a record beside the installed file (a copy of
// its last Templates.dat as it came); Tarvex's template editor never writes it.
namespace novarel {

struct TemplatesCarry {
    QString why;            // "" when the delivered file may now replace the installed one
    QStringList not_taken;  // names of new templates left out for the user's own of that name
    QByteArray vendor;      // the delivered file as it came, the record once it is installed
    bool no_record = false; // no record of the vendor's last delivery told the user's templates from its own
};

// Where the record of the vendor's last Templates.dat lies for the installed
// file at `installed`.
QString vendor_record_path(const QString& installed);

// Makes the delivered file (in the updates folder) hold every template of the
// `installed` file that is the user's unchanged: one it lacks is added, and one
// of its own with the same name and family but other values gives way to the
// user's (its name is then in `not_taken`). Values compare as Tarvex reads
// them (lengths as numbers). A template equal to the record's of that name is
// the vendor's and takes the new values; without a record, every installed
// template is kept as it was. A vendor template the new file leaves out is
// kept too. With a `why`, the update must be refused and the installed file stays.
TemplatesCarry carry_user_templates(const QString& installed, const QString& delivered);

// Once the delivered file is in place: keeps `vendor` (what the vendor
// delivered) as the record. A record that cannot be written is removed, so
// that no stale one makes an installed template pass for the vendor's.
void keep_vendor_record(const QString& installed, const QByteArray& vendor);

// The line the window shows for the templates in `not_taken`; "" for none.
// With `no_record`, it says that nothing told whose they were.
QString not_taken_note(const QStringList& not_taken, bool no_record);

}  // namespace novarel

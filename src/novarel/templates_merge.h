#pragma once
#include <QString>
#include <QStringList>

// A new Templates.dat must not take the user's own templates away or change
// them: each template of the installed file comes through by name and values.
namespace novarel {

struct TemplatesCarry {
    QString why;            // "" when the delivered file may now replace the installed one
    QStringList not_taken;  // names of new templates left out for the user's own of that name
};

// Makes the delivered file (in the updates folder) hold every template of the
// `installed` file unchanged: one it lacks is added, and one of its own with
// the same name and family but other values gives way to the installed one
// (its name is then in `not_taken`). With a `why`, the update must be refused
// and the installed file stays.
TemplatesCarry carry_user_templates(const QString& installed, const QString& delivered);

// The line the window shows for the templates in `not_taken`; "" for none.
QString not_taken_note(const QStringList& not_taken);

}  // namespace novarel

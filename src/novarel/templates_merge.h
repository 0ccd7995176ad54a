#pragma once
#include <QString>

// A new Templates.dat must not take the user's own templates away: those of
// the installed file that the new one lacks are carried into it.
namespace novarel {

// Adds to the delivered file (in the updates folder) every template of the
// `installed` file whose name its family in the delivered file lacks. "" when
// the delivered file may now replace the installed one; else why not, and the
// update must be refused (the installed file stays).
QString carry_user_templates(const QString& installed, const QString& delivered);

}  // namespace novarel

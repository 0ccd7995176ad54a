#include "print/template_printable.h"
#include "platform/twips.h"

#include <cmath>

namespace tarvex {

namespace {

enum class size_kind { missing, none, printable };

// A length the page shows at least one twip of; 0 (or a sliver that rounds to
// it) is none; below 0 or not a number cannot be printed.
std::optional<size_kind> size_of(const QString& value) {
    const auto inches = template_inches(value);
    if (!inches || !std::isfinite(*inches)) return size_kind::missing;
    if (*inches < 0) return std::nullopt;
    return std::nearbyint(platform::twips::from_inches(*inches)) >= 1 ? size_kind::printable : size_kind::none;
}

bool printable(const QString& value) { return size_of(value) == size_kind::printable; }

// A jewel panel: both sizes printable, or both exactly none (the panel is left out).
std::optional<bool> jewel_panel(const QString& height, const QString& width) {
    const auto h = size_of(height);
    const auto w = size_of(width);
    if (h == size_kind::printable && w == size_kind::printable) return true;
    if (h == size_kind::none && w == size_kind::none) return false;
    return std::nullopt;
}

}  // namespace

QString unprintable_size(template_type family, const template_record& row) {
    switch (family) {
    case template_type::Disc: {
        const auto hole = size_of(row.Circle2);
        if (!printable(row.Circle1) || !hole || hole == size_kind::missing)
            return QStringLiteral("The CD diameter must be a number above 0 and the inner diameter a number of 0 "
                                  "or more.");
        return QString();
    }
    case template_type::Jewel: {
        const auto panel1 = jewel_panel(row.Height1, row.Width1);
        const auto panel2 = jewel_panel(row.Height2, row.Width2);
        if (!panel1 || !panel2 || (!*panel1 && !*panel2))
            return QStringLiteral("Each cover's height and width must be numbers above 0, or both 0 to leave "
                                  "that cover out; at least one cover must remain.");
        return QString();
    }
    default:
        if (!printable(row.Height1) || !printable(row.Width1))
            return QStringLiteral("The cover's height and width must be numbers above 0.");
        return QString();
    }
}

}  // namespace tarvex

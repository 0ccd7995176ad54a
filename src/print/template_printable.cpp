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

// A jewel panel: both sizes printable, or both exactly none (the panel is left
// out); else the size at fault, told against its partner.
std::optional<bool> jewel_panel(const template_record& row, QString template_record::*height,
                                QString template_record::*width, std::optional<SizeFault>& fault) {
    const auto h = size_of(row.*height);
    const auto w = size_of(row.*width);
    if (h == size_kind::printable && w == size_kind::printable) return true;
    if (h == size_kind::none && w == size_kind::none) return false;
    // The size that cannot pair with the other either way: not the 0 of a 0 by -1.
    const bool height_at_fault = h != size_kind::printable && !(h == size_kind::none && w != size_kind::printable);
    fault = SizeFault{height_at_fault ? height : width, SizeFault::need::with_partner,
                      height_at_fault ? width : height};
    return std::nullopt;
}

}  // namespace

std::optional<SizeFault> unprintable_size(template_type family, const template_record& row) {
    using R = template_record;
    switch (family) {
    case template_type::Disc: {
        if (!printable(row.Circle1)) return SizeFault{&R::Circle1, SizeFault::need::above_zero};
        const auto hole = size_of(row.Circle2);
        if (!hole || hole == size_kind::missing) return SizeFault{&R::Circle2, SizeFault::need::zero_or_more};
        return std::nullopt;
    }
    case template_type::Jewel: {
        std::optional<SizeFault> fault;
        const auto panel1 = jewel_panel(row, &R::Height1, &R::Width1, fault);
        if (fault) return fault;
        const auto panel2 = jewel_panel(row, &R::Height2, &R::Width2, fault);
        if (fault) return fault;
        if (!*panel1 && !*panel2) return SizeFault{&R::Height1, SizeFault::need::one_panel};
        return std::nullopt;
    }
    default:
        if (!printable(row.Height1)) return SizeFault{&R::Height1, SizeFault::need::above_zero};
        if (!printable(row.Width1)) return SizeFault{&R::Width1, SizeFault::need::above_zero};
        return std::nullopt;
    }
}

}  // namespace tarvex

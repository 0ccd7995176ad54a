#include "print/template_printable.h"

#include "print/cover_type.h"
#include "print/mod_printer_setup.h"
#include "print/paper_codes.h"

#include <QPageSize>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace tarvex {

namespace {

constexpr double twips_per_inch = 1440;

platform::PageOrientation orientation_of(template_type family) {
    for (const cover_type_info& row : cover_type_table())
        if (row.family == family) return row.orientation;
    return platform::PageOrientation::landscape;
}

// The areas the print places for a family's template.
std::vector<AreaRule> printed_rules(template_type family, const template_record& row) {
    switch (family) {
    case template_type::Disc: {
        const auto discs = disc_label_rules();
        if (!has_second_disc(row)) return {discs[0]};
        return {discs.begin(), discs.end()};
    }
    case template_type::Jewel: {
        std::vector<AreaRule> out;
        for (const AreaRule& rule : jewel_panel_rules()) {
            const auto panel = place_area(rule, row, {}, twips_per_inch);
            if (panel && panel_drawn(*panel)) out.push_back(rule);
        }
        return out;
    }
    case template_type::DVD: return {positioned_box_rule()};
    default: return {centred_box_rule()};
    }
}

// A value in hundredths as a column holds it.
QString hundredths_text(long hundredths) { return QString::number(double(hundredths) / 100, 'f', 2); }

using Test = std::function<bool(long)>;

struct Range {
    long low, high;
};

// Where a test that changes only once along [low, high] holds; none when nowhere.
std::optional<Range> where_holds(long low, long high, const Test& holds) {
    const bool at_low = holds(low), at_high = holds(high);
    if (at_low && at_high) return Range{low, high};
    if (!at_low && !at_high) return std::nullopt;
    long yes = at_low ? low : high, no = at_low ? high : low;
    while (std::labs(yes - no) > 1) {
        const long mid = yes + (no - yes) / 2;
        (holds(mid) ? yes : no) = mid;
    }
    return at_low ? Range{low, yes} : Range{yes, high};
}

// One axis of a placed area.
struct AxisPlace {
    int32_t start, extent;
};

AxisPlace axis_of(const PlacedArea& area, bool across) {
    return across ? AxisPlace{area.left, area.width} : AxisPlace{area.top, area.height};
}

// The row as Templates.dat will hold it.
template_record as_written(template_record row);

struct Checker {
    template_type family;
    template_record row;
    PageExtent sheet;
    const LinkedColumns& linked;

    // `fits` holds for `r` with the columns that follow it, as it stands and
    // as the file will hold it.
    bool holds_for(template_record r, const std::function<bool(const template_record&)>& fits) const {
        if (linked.follow) linked.follow(r);
        return fits(r) && fits(as_written(r));
    }
    bool follows(QString template_record::*column) const {
        return column && std::find(linked.derived.begin(), linked.derived.end(), column) != linked.derived.end();
    }

    double side(bool across) const { return across ? sheet.width : sheet.height; }

    std::optional<AxisPlace> place(const AreaRule& rule, bool across, const template_record& r) const {
        const auto area = place_area(rule, r, sheet, twips_per_inch);
        if (!area) return std::nullopt;
        return axis_of(*area, across);
    }

    // The values of `column` in hundredths for which `fits` holds, others as
    // they are: sizes from 0.01 up, positions either side of the centre line.
    std::optional<Range> fitting(QString template_record::*column, bool size,
                                 const std::function<bool(const template_record&)>& fits) const {
        const long reach = std::lround(2 * std::max(sheet.width, sheet.height) / twips_per_inch * 100) + 100;
        const auto holds = [&](long v) {
            template_record r = row;
            r.*column = hundredths_text(v);
            return holds_for(r, fits);
        };
        return where_holds(size ? 1 : -reach, reach, holds);
    }

    SheetFault fault(QString template_record::*column, bool size, std::optional<Range> range) const {
        SheetFault f;
        f.column = column;
        f.value = template_inches(row.*column).value_or(0);
        f.size = size;
        if (range) {
            f.limited = true;
            f.lowest = double(range->low) / 100;
            f.highest = double(range->high) / 100;
        }
        return f;
    }

    // A size longer than the sheet, on every axis of every area it sizes (a
    // disc's diameter sizes both discs both ways). Its limit keeps the areas on
    // the sheet where they stand, so the size typed alone is taken; only when
    // their places put them off the sheet whatever the size is the limit the
    // sheet's side (the place is named next). A position that follows the size
    // is no place of its own: the size is at fault wherever that puts the area.
    std::optional<SheetFault> size_fault(const std::vector<AreaRule>& rules, QString template_record::*size) const {
        struct Sized {
            const AreaRule* rule;
            bool across;
            bool moves;
        };
        std::vector<Sized> sized;
        for (const AreaRule& rule : rules)
            for (bool across : {true, false})
                if (const AxisRule& axis = across ? rule.across : rule.down; axis.size == size)
                    sized.push_back({&rule, across, follows(axis.position)});
        const auto within_side = [&](const template_record& r, const Sized& s) {
            const auto p = place(*s.rule, s.across, r);
            return p && p->extent <= side(s.across);
        };
        const auto on_sheet = [&](const template_record& r, const Sized& s) {
            const AxisRule& axis = s.across ? s.rule->across : s.rule->down;
            const auto p = place(*s.rule, s.across, r);
            return p && p->extent <= side(s.across) && p->start >= axis.least_start &&
                   p->start + double(p->extent) <= side(s.across);
        };
        const auto all = [&](auto test) {
            return [&, test](const template_record& r) {
                return std::all_of(sized.begin(), sized.end(), [&](const Sized& s) { return test(r, s); });
            };
        };
        const bool fits = std::all_of(sized.begin(), sized.end(), [&](const Sized& s) {
            return s.moves ? on_sheet(row, s) : within_side(row, s);
        });
        if (fits) return std::nullopt;
        const bool moves = std::any_of(sized.begin(), sized.end(), [](const Sized& s) { return s.moves; });
        if (const auto range = fitting(size, true, all(on_sheet)); range || moves) return fault(size, true, range);
        return fault(size, true, fitting(size, true, all(within_side)));
    }

    std::optional<SheetFault> position_fault(const AreaRule& rule, bool across) const {
        const AxisRule& axis = across ? rule.across : rule.down;
        const auto after_start = [&](const template_record& r) {
            const auto p = place(rule, across, r);
            return p && p->start >= axis.least_start;
        };
        const auto before_end = [&](const template_record& r) {
            const auto p = place(rule, across, r);
            return p && p->start + double(p->extent) <= side(across);
        };
        if (after_start(row) && before_end(row)) return std::nullopt;
        if (!axis.position) return fault(axis.size, true, std::nullopt);  // centred: cannot happen once it fits
        const auto first = fitting(axis.position, false, after_start);
        const auto second = fitting(axis.position, false, before_end);
        std::optional<Range> both;
        if (first && second && std::max(first->low, second->low) <= std::min(first->high, second->high))
            both = Range{std::max(first->low, second->low), std::min(first->high, second->high)};
        return fault(axis.position, false, both);
    }

    std::optional<SheetFault> hole_fault() const {
        const auto outer = template_inches(row.Circle1);
        const auto hole = template_inches(row.Circle2);
        if (!outer || !hole || *hole < *outer) return std::nullopt;
        const long largest = std::lround(std::ceil(*outer * 100 - 1e-6)) - 1;
        return fault(&template_record::Circle2, true, largest >= 0 ? std::optional(Range{0, largest}) : std::nullopt);
    }

    std::optional<SheetFault> first_fault() const {
        const std::vector<AreaRule> rules = printed_rules(family, row);
        for (const AreaRule& rule : rules)
            for (bool across : {true, false})
                if (auto f = size_fault(rules, (across ? rule.across : rule.down).size)) return f;
        if (family == template_type::Disc)
            if (auto f = hole_fault()) return f;
        for (const AreaRule& rule : rules)
            for (bool across : {true, false})
                if (auto f = position_fault(rule, across)) return f;
        return std::nullopt;
    }
};

template_record as_written(template_record row) {
    for (QString template_record::*column :
         {&template_record::TopX1, &template_record::TopY1, &template_record::Height1, &template_record::Width1,
          &template_record::TopX2, &template_record::TopY2, &template_record::Height2, &template_record::Width2,
          &template_record::Circle1, &template_record::Circle2})
        row.*column = format_template_number(row.*column);
    return row;
}

}  // namespace

PageExtent template_sheet(template_type family, const QString& paper_name) {
    const QPageSize page(page_size_id(paper_code_for_name(paper_name)).value_or(QPageSize::Legal));
    // The size as the paper is defined (210 x 297 mm, 8.5 x 11 in): Qt's other
    // units are rounded.
    QSizeF inches = page.size(QPageSize::Inch);
    if (page.definitionUnits() == QPageSize::Millimeter) inches = page.definitionSize() / 25.4;
    else if (page.definitionUnits() == QPageSize::Inch) inches = page.definitionSize();
    const double short_side = std::min(inches.width(), inches.height()) * twips_per_inch;
    const double long_side = std::max(inches.width(), inches.height()) * twips_per_inch;
    if (orientation_of(family) == platform::PageOrientation::portrait) return {short_side, long_side};
    return {long_side, short_side};
}

std::optional<SheetFault> sheet_fault(template_type family, const template_record& row, const LinkedColumns& linked) {
    const PageExtent sheet = template_sheet(family, row.Paper_Size);
    if (auto f = Checker{family, row, sheet, linked}.first_fault()) return f;
    return Checker{family, as_written(row), sheet, linked}.first_fault();
}

}  // namespace tarvex

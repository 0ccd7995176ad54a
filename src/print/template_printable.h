#pragma once
#include "print/mod_templates.h"
#include "print/template_areas.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Whether a template can be printed: sizes the layouts can draw at all, and
// print areas that lie on the template's sheet where the print puts them.
namespace tarvex {

// A width, height or diameter the layouts cannot draw: the column and what it
// must be.
struct SizeFault {
    enum class need {
        above_zero,    // a number above 0
        zero_or_more,  // a number of 0 or more (a disc's hole)
        with_partner,  // above 0, or 0 together with `partner` (a jewel panel left out)
        one_panel,     // both jewel panels are left out: at least one must stay
    };
    QString template_record::*column = nullptr;
    need rule = need::above_zero;
    QString template_record::*partner = nullptr;  // with_partner: the panel's other size
};

// None when the sizes of `row` can be printed. Box covers need a width and a
// height; a jewel case needs at least one panel and each panel both sizes or
// neither (0 by 0: no panel); a disc label needs its diameter and a hole of 0
// or more.
std::optional<SizeFault> unprintable_size(template_type family, const template_record& row);

// The sheet a family's templates print on: the template's paper in the
// orientation its cover types print in, in twips. A paper name the print
// window does not know is taken as the print takes it.
PageExtent template_sheet(template_type family, const QString& paper_name);

// A column whose value puts a print area off the sheet (or a disc's hole
// beyond the disc), with the values of that column, the others as they are,
// that keep the template printable: inches in hundredths, in the column's own
// terms (positions from the sheet's centre line).
struct SheetFault {
    QString template_record::*column = nullptr;
    double value = 0;
    bool limited = false;  // false: no value of this column alone makes it fit
    double lowest = 0;
    double highest = 0;
    bool size = false;     // a size or diameter (else a position)
};

// Columns that an editor computes from the others (a centred cover's
// position from its size): `follow` sets them in a row whose other columns
// changed; `derived` names them. A size whose position follows it is limited
// by where that position then puts the area, and is the column at fault.
struct LinkedColumns {
    std::function<void(template_record&)> follow;
    std::vector<QString template_record::*> derived;
};

// The first fault of a template whose sizes can be printed (unprintable_size
// none), checked as the row stands and as Templates.dat will hold it (two
// decimals): sizes against the sheet first, then the hole, then the positions.
// The print areas are those the layouts place: a DVD cover at its own place,
// the other box covers centred, both jewel panels drawn, both discs. The
// values that fit are found with `linked` columns following each value tried.
std::optional<SheetFault> sheet_fault(template_type family, const template_record& row,
                                      const LinkedColumns& linked = {});

}  // namespace tarvex

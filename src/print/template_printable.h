#pragma once
#include "print/mod_templates.h"
#include "print/template_areas.h"

#include <QString>
#include <optional>

// Whether a template can be printed: sizes the layouts can draw at all, and
// print areas that lie on the template's sheet where the print puts them.
namespace tarvex {

// Empty when the sizes of `row` can be printed; else what is wrong, in words
// for the user. Box covers need a width and a height; a jewel case needs at
// least one panel and each panel both sizes or neither (0 by 0: no panel);
// a disc label needs its diameter and a hole of 0 or more.
QString unprintable_size(template_type family, const template_record& row);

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

// The first fault of a template whose sizes can be printed (unprintable_size
// empty), checked as the row stands and as Templates.dat will hold it (two
// decimals): sizes against the sheet first, then the hole, then the positions.
// The print areas are those the layouts place: a DVD cover at its own place,
// the other box covers centred, both jewel panels drawn, both discs.
std::optional<SheetFault> sheet_fault(template_type family, const template_record& row);

}  // namespace tarvex

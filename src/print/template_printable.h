#pragma once
#include "print/mod_templates.h"

#include <QString>

// Whether a template's sizes can be printed at all: the layouts draw nothing
// for a width, height or diameter that is not a number or not above 0.
namespace tarvex {

// Empty when the sizes of `row` can be printed; else what is wrong, in words
// for the user. Box covers need a width and a height; a jewel case needs at
// least one panel and each panel both sizes or neither (0 by 0: no panel);
// a disc label needs its diameter and a hole of 0 or more.
QString unprintable_size(template_type family, const template_record& row);

}  // namespace tarvex

#pragma once
#include "print/mod_print_layout.h"
#include "print/template_areas.h"

#include <cstdint>
#include <optional>

// Helpers shared by the layout routines only.
namespace tarvex::layout_detail {

// Raised inside a routine for an unusable value; guarded() turns it into the
// logged `failed` outcome, so it never leaves the routine.
struct LayoutFailure {};

// Nearest whole number, halves to even; a value beyond 32 bits is a failure.
int32_t whole(double value);
// A template length in inches; empty or non-numeric text is a failure.
double inches(const QString& value);
// The start of an area centred on a side (template_areas.h); overflow is a failure.
int32_t centred(double side, double extent);
// Target units per template inch for the surface: 480 in the preview, else 1440.
int16_t scale_for(const platform::PrintSurface& surface);

// Template row lookup against the family's remembered name: the first row with
// that name, else the last row examined (row 1 of an empty table). When printing
// an untested row, the user is asked; on No, template_refused is set and the
// result is empty.
std::optional<template_record> lookup_template(const LayoutJob& job, template_type family);

// Where `rule` puts its area on the job's surface; an unreadable value is a failure.
PlacedArea placed(const LayoutJob& job, const AreaRule& rule, const template_record& row);

// Position and size of a one-area template on the surface: the template's
// corner measured from the page centre, and its size; a size of 0 or less fails.
PlacedArea area_geometry(const LayoutJob& job, const template_record& row);

// Runs `body` and turns a LayoutFailure into the log line and `failed`.
template <typename Body>
LayoutOutcome guarded(const LayoutJob& job, Body body);
void log_layout_failure(const LayoutJob& job);

// Shows a picture: painted on a printer page, placed in an image control of the preview.
void show_picture(const LayoutJob& job, platform::ImageSlot slot, const QImage& picture, double x,
                  double y, double width, double height);

// The centred single-picture placement shared by the box covers. With
// `clamp_width`, a cover wider than the page is squeezed to the page width from x 0.
void place_centred(const LayoutJob& job, const QImage& picture, int32_t width, int32_t height,
                   bool clamp_width);

template <typename Body>
LayoutOutcome guarded(const LayoutJob& job, Body body) {
    try {
        return body();
    } catch (const LayoutFailure&) {
        log_layout_failure(job);
        return LayoutOutcome::failed;
    }
}

// The frame of every template layout: the surface's scale, the family's
// template looked up (refused when the user declines an untested one), and
// `body(row)` run under the failure guard.
template <typename Body>
LayoutOutcome template_layout(const LayoutJob& job, template_type family, Body body) {
    layout_state().layout_scale = scale_for(job.surface);
    return guarded(job, [&] {
        const auto row = lookup_template(job, family);
        if (!row) return LayoutOutcome::refused;
        return body(*row);
    });
}

}  // namespace tarvex::layout_detail

#pragma once
#include "platform/image_codec.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QList>
#include <optional>

// The image tool's tables and small rules, apart from its window: the file
// filters and type codes, the status line, the download percentage, the
// window's stored place and where the export file goes.
namespace tarvex {

extern const char* const image_open_filter;
extern const char* const image_save_filter;

struct FilterType {
    QString extension;  // "" for an index outside 1-10
    platform::ImageType type = platform::ImageType::other;
};
// The save filter's entry `index` (from 1): its extension and type code.
FilterType ext_for_filter_index(int index);
// The save filter's entry for a type code; 0 for a type without one.
int filter_index_for_type(platform::ImageType type);

// Appends blanks until `text` is `width` long; a longer text stays whole.
QString pad_right(int width, const QString& text);

struct PixelInfo {
    int x = 0, y = 0, palette = 0, red = 0, green = 0, blue = 0, alpha = 0, depth = 0;
};
QString status_line(const PixelInfo& p);

// Bytes read of bytes total as a whole percentage, halves to even; nothing
// when the total is unknown (0 or less).
std::optional<int> download_percent(qint64 read, qint64 total);

// The leading number of a text ("12px" gives 12, "200%" gives 200); nothing
// when the text does not start with one.
std::optional<double> leading_number(const QString& text);
// The leading number, or 0 when there is none.
double text_number(const QString& text);
// A number as a byte 0-255 (halves to even); nothing when it does not fit.
std::optional<int> to_byte(double value);

// The zoom list, and the zoom its texts and steps give.
extern const char* const zoom_entries[8];
// The factor a zoom text asks for ("200%" gives 2.0), kept within the view's
// range; nothing for a text that is not a number.
std::optional<double> zoom_of_text(const QString& text);
// The zoom list's text for a factor: "200%" for 2.0.
QString zoom_text(double factor);
// After a wheel step the factor to three decimals of a percent ("259.374%").
QString zoom_step_text(double factor);

// The mouse-tool list in its order, and the tool code of a list position
// (-1 outside the list); the positions of Pan and Select, Zoom and Zoom Area
// are swapped against their codes.
extern const char* const mouse_tool_entries[13];
int mouse_tool_code(int index);
// The line width of a Thickness item 0-11 (1 to 10, 15, 20).
int thickness_of_item(int item);

// The style of a button that shows a colour (the colour rows and the text colour).
QString swatch_style(const QColor& colour);

// Where the export writes temp.jpg: the program folder when the program can
// write there, else the user's data folder.
QString export_picture_path();

}  // namespace tarvex

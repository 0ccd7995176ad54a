#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Reading Templates.dat, the profile-format file of the print templates:
// [TEMPLATE_COUNT] Count, then sections 1 to Count, each one template of the
// family its Type names. Tarvex loads its template tables through this
// reader; Novarel checks a delivered file with it and carries the user's own
// templates into it.
namespace common {

// The families' Type values, in the order Tarvex numbers its families.
inline constexpr std::array<const char*, 7> template_type_values = {
    "Disc_Template",           "DVD_Template", "Inlay_Template", "Jewel_Template",
    "MiniDisc_Jewel_Template", "VHS_Template", "ZipDisc_Template"};
inline constexpr int templates_per_family = 100;

// The record's keys in column order.
inline constexpr std::array<const char*, 13> template_record_keys = {
    "Template_Name", "TopX1", "TopY1",   "Height1", "Width1",     "TopX2",    "TopY2",
    "Height2",       "Width2", "Circle1", "Circle2", "Paper_Size", "Certified"};

struct TemplatesDatSection {
    int section = 0;                    // its number in the file
    int family = 0;                     // index into template_type_values
    std::array<QString, 13> values;     // by template_record_keys; Certified "False" when missing
};

struct TemplatesDat {
    QString version;               // [TEMPLATE_INFO] Version; "" when none
    QString count_text;            // Count as written
    std::optional<int16_t> count;  // none when Count is no whole number in 16 bits
    std::vector<TemplatesDatSection> sections;  // the templates taken, in section order
    int untyped = 0;               // sections 1..Count whose Type names no family
    int full_family = -1;          // the first family that held more than it may
    int first_past_full = 0;       // the section of that family first skipped
    bool beyond_count = false;     // a template section numbered Count + 1
};

// The families in the order the writer lays out their sections.
inline constexpr std::array<int, 7> template_write_order = {0, 1, 3, 2, 5, 4, 6};

// A key a family writes, and the record column it comes from.
struct TemplateWrittenKey {
    const char* key;
    int column;
};

// The keys a family writes, in order. Width keys go out with a small "w"; the
// reader compares keys without regard to case and finds them again.
std::vector<TemplateWrittenKey> template_written_keys(int family);

// True when two values of record column `column` say the same to Tarvex: the
// lengths (TopX1 to Circle2) as the numbers Tarvex reads from them ("2.3" and
// "2.30", ".5" and "0.50"), every other value as text.
bool same_template_value(int column, const QString& a, const QString& b);

// A value as it must stand on its own line: a line end in it (LF, or CR LF)
// becomes blanks. The reader ends lines at LF only, so a lone CR stays: every
// value the reader gives comes back as it was when written again.
QString template_value_one_line(const QString& value);

// The file text of `templates` (CR LF lines): the families in write order,
// each family's templates in the order given, numbered from 1; `version` in
// its [TEMPLATE_INFO].
QString templates_dat_text(const std::vector<TemplatesDatSection>& templates,
                           const QString& version = QStringLiteral("5.0.0"));

// Reads the file (a missing one reads as Count 0 with nothing in it).
TemplatesDat read_templates_dat(const QString& path);

// "" when the file was read whole: every section up to Count taken, no family
// over its limit, nothing past Count; else what is wrong, in words.
QString templates_dat_fault(const TemplatesDat& dat);

// "" when every template of `dat`, read from `path`, holds each key its
// family writes; else the first that lacks one, in words. The file gives its
// Count first and has no end mark: cut at a line end inside its last
// template, it still reads, and that template has lost its values.
QString templates_dat_keys_fault(const QString& path, const TemplatesDat& dat);

}  // namespace common

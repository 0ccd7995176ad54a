#pragma once
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

// The print templates: where on a sheet each kind of cover goes. All templates
// live in memory, one table per family; Templates.dat in the vendor's shared
// folder fills the tables at start-up and the template editor commits them back.
namespace tarvex {

// The seven template families, in the order the file reader tests their Type.
enum class template_type : int { Disc, DVD, Inlay, Jewel, MiniDisc_Jewel, VHS, ZipDisc };
inline constexpr int template_type_count = 7;

// Every name a family is known by; all are compared exactly (case-sensitive).
struct template_family {
    template_type type;
    const char* type_value;     // Type in Templates.dat, also the settings key of the chosen template
    const char* paper_key;      // settings key of the chosen paper (section TEMPLATE)
    const char* keyword;        // the template editor's name for the family
};

// Families in enum order.
const std::array<template_family, template_type_count>& template_families();
const template_family& family_info(template_type type);
std::optional<template_type> family_by_keyword(QStringView keyword);
std::optional<template_type> family_by_type_value(QStringView type_value);
// The family a cover type prints with; none for "DVD Text Cover", "Mini-Disc Label" and unknown texts.
std::optional<template_type> family_of_cover_type(QStringView mode);

// Columns of a table row: the 13 record fields, then the file section the row
// came from, then two spare columns that only move and blank with their row.
enum template_column : int {
    col_Template_Name = 0,
    col_TopX1, col_TopY1, col_Height1, col_Width1,
    col_TopX2, col_TopY2, col_Height2, col_Width2,
    col_Circle1, col_Circle2,
    col_Paper_Size, col_Certified,
    col_section, col_spare1, col_spare2,
};
inline constexpr int template_columns = 16;
inline constexpr int template_max_rows = 100;  // templates per family

// One template, all values text as stored (lengths in inches).
struct template_record {
    QString Template_Name;
    QString TopX1, TopY1, Height1, Width1;
    QString TopX2, TopY2, Height2, Width2;
    QString Circle1, Circle2;
    QString Paper_Size;
    QString Certified;  // "True" for a tested template
};

using template_row = std::array<QString, template_columns>;
// Row 0 is never used; rows 1 to the family's count hold its templates.
using template_table_t = std::array<template_row, template_max_rows + 1>;

// Program-wide template data: the tables, their counts, the file's Count and
// Version as last read.
struct TemplateState {
    std::array<template_table_t, template_type_count> template_table{};
    std::array<int16_t, template_type_count> template_count{};
    int16_t template_total = 0;
    QString templates_version;
    // False until the tables are first handed out for writing: until then
    // they are blank, and clearing them would only touch their memory.
    bool tables_handed_out = false;
    // A read fault found before any interface language was chosen, for the
    // user to hear of in that language once it is (show_pending_template_fault).
    QString pending_fault;
};

// The one instance; tests reset it with `template_state() = {}`.
TemplateState& template_state();

// Shorthands into template_state(); the table is marked as handed out.
template_table_t& template_table(template_type type);
int16_t& template_count(template_type type);

// Row `row` (1 to 100) of a family as a record; an empty record outside 1..100.
template_record template_row_record(template_type type, int row);
// Writes the record into columns 0 to 12 of row `row` (1 to 100); the count is not touched.
void set_template_row(template_type type, int row, const template_record& record);
// First row 1..count whose name equals `name` exactly.
std::optional<int> find_template(template_type type, const QString& name);

// A template length as a number. Values are text; "." and "," are both taken
// as the decimal mark. Empty or non-numeric text is a failure, never 0.
std::optional<double> template_inches(const QString& value);

// The writer's form of a number cell: two decimals with "." ("5" -> "5.00",
// "4,756" -> "4.76"); a value that is not a number comes back unchanged.
QString format_template_number(const QString& value);

// Removes the template `name` from the family of the editor keyword: the last
// row moves into its place and the count drops by one. False, with nothing
// changed, for an unknown keyword or a name not among rows 1 to count.
bool delete_template(const QString& keyword, const QString& name);

// Blanks rows 1 to 100, columns 0 to 15, of all seven tables; counts stay.
void clear_template_tables();

// Where Templates.dat lives: the vendor's shared folder.
QString templates_dat_path();

// Reads Templates.dat into the tables (all seven are blanked first), sets the
// counts, template_total and templates_version, and records the templates
// component in the registry. A missing file says "Templates missing" and loads
// nothing. A family that is full skips its further sections and the rest still
// loads. True when the file was read to its end. A file that held sections the
// tables did not take in is copied to Templates.dat.bad first, as a commit
// would lose them.
bool load_templates_dat();
// Shows a read fault that waited for the interface language (see TemplateState).
void show_pending_template_fault();

// Rewrites Templates.dat from the tables (number cells are first turned into
// their two-decimal form in the tables). The old file stays intact unless the
// new one is complete; a failure is logged and shown. True on success.
bool save_templates_dat();

// The file text the writer produces from the tables as they stand (CR LF lines).
QString templates_dat_text();

// Turns columns 1 to 10 of every row in use into their two-decimal form.
void format_template_numbers();

}  // namespace tarvex

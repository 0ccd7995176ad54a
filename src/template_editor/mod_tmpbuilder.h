#pragma once
#include "template_editor/editor_geometry.h"

#include <QRect>
#include <QString>
#include <array>
#include <optional>

// The template editor without its window: the working template and the boxes
// that show it, inches and millimetres, loading a template from the tables and
// saving it back, and the scaled page preview in twips. The editor window mirrors
// this state into its widgets and calls these procedures from its events.
namespace tarvex {

// The editor's text boxes, by field group.
enum class editor_box : int {
    // box covers
    txt_dleft, txt_dtop, txt_dheight, txt_dwidth,
    // disc labels
    txt_cd1x, txt_cd1y, txt_cd2x, txt_cd2y, txt_cddiameter, txt_innerdiameter, txt_atob,
    // jewel cases
    txt_vcd1x, txt_vcd1y, txt_vcd1h, txt_vcd1w, txt_vcd2x, txt_vcd2y, txt_vcd2h, txt_vcd2w,
};
inline constexpr int editor_box_count = 19;

struct EditorBox {
    QString text;
    bool enabled = true;
    bool visible = true;
    // The user's text is no number: its value was not taken from it, and the
    // template is not stored while the box shows it.
    bool not_a_number = false;
};

// The preview's picture boxes: disc or jewel panel 1 and 2, and the box cover.
enum class preview_box : int { pic_1, pic_2, pic_full };

// One picture box in the preview frame, in twips from the frame's corner. The
// geometry is kept as computed (centring reads it back); shown() is what a widget
// may take.
struct PreviewPanel {
    bool visible = false;
    double left = 0, top = 0, width = 0, height = 0;
    int picture = 0;              // picture of ImageList1 in its image: 1 box, 2 jewel back, 3 jewel front, 4 disc
    std::optional<double> hole;   // radius of the white centre hole drawn on it, twips
    // Hidden while one of its boxes holds text that is no value; shown again
    // once that box holds one.
    bool hidden_for_refusal = false;

    // The box as a widget may place it: whole twips kept within reach of the
    // frame; nothing when it is hidden or has no area.
    std::optional<QRect> shown() const;
    // The image inside the box: 30 twips smaller than the box each way.
    QSize image_size() const;
};

// The centring check boxes.
enum class centre_check : int { chk_cdlcenter, chk_cdtcenter, chk_dlcenter, chk_dtcenter };

// Front or back insert of a jewel panel (opt_1f / opt_1b, opt_2f / opt_2b).
enum class insert_side { none, front, back };

// The settings frame shown for the type.
enum class group_frame { none, fra_dvd, fra_cd, fra_vcd };

// Sizes of the window's frames that follow from the paper and the type, twips.
struct EditorFrames {
    int fra_paper_width = 0;
    static constexpr int fra_paper_height = 6000;
    int window_width = 0;
    int fra_center_width = 0;
    double fra_center_left = 0;
    int fra_center_height = 0;
    int settings_frame_width = 0;   // fra_dvd, fra_cd and fra_vcd
    group_frame shown = group_frame::none;
    int fra_dvd_caption = 0;        // interface text of fra_dvd's caption, 0: unchanged
};

// The editor's working state, one for the program.
struct TemplateEditorState {
    EditorGeometry editor_template;
    editor_value disc_spacing;      // gap between the discs centred as a pair; empty (none) otherwise; never stored
    bool editor_ready = false;      // the boxes and editor_template agree; change handlers act
    bool metric_units = false;      // the boxes show whole millimetres

    QString type_text;              // cmb_type
    QString paper_text;             // cmb_papersize
    QString title;                  // txt_title

    double paper_width = 0;         // short side of the paper, inches
    double paper_height = 0;        // long side
    double preview_factor = 0;      // preview twips per paper twip

    std::array<EditorBox, editor_box_count> boxes{};
    std::array<bool, 4> centre{};   // by centre_check
    std::array<PreviewPanel, 3> panels{};  // by preview_box
    std::array<insert_side, 2> sides{};    // jewel panels 1 and 2
    EditorFrames frames;
};

TemplateEditorState& template_editor_state();
// The short name the editor's own files use.
inline TemplateEditorState& st() { return template_editor_state(); }
void reset_template_editor();

// Shorthands into the state.
EditorBox& editor_box_state(editor_box box);
PreviewPanel& preview_panel(preview_box box);
bool centre_ticked(centre_check check);

inline constexpr const char* template_type_prompt = "SELECT TEMPLATE TYPE";

// --- Fields and units ------------------------------------------------------

// Writes the values of the current type's boxes: inches with two decimals (the
// disc diameters as stored), or whole millimetres, with the interface
// language's decimal mark; then redraws. Only while editor_ready; the boxes'
// change handlers see it cleared meanwhile.
void show_template_values();
// Reads `box` back into its value after the user changed it: in inches its text
// as typed (a "," as decimal mark becomes the "." the tables keep), in
// millimetres converted to inches with two decimals. The other boxes are not
// read, so a value the user did not touch never moves. Redraws.
void read_template_field(editor_box box);
// The position boxes a ticked centring has taken over show the positions the
// last drawing worked out, as a later save stores them.
void show_centred_positions();
// A box's text changes (typed by the user or written by the editor); its change
// handler runs.
void set_box_text(editor_box box, const QString& text);
// Front or back for the jewel panels from their shapes, and the frame and
// pictures of the current type.
void set_insert_side();
// The type change: the type's frame, preview boxes and pictures; the preview
// scale; a redraw; editor_ready set.
void change_template_type(const QString& type_text);

// --- Load and save ---------------------------------------------------------

// Shows the template `name` of the chooser's type: the type, its paper and its
// values, drawn. With several rows of that name the first is shown, the one save
// and delete act on. The caller has put the name into the title.
void load_template_to_editor(const QString& chooser_type, const QString& name);

enum class template_save_result {
    saved,
    not_a_type,   // the type box shows no template type: nothing stored
    no_title,     // the title is empty or blank; the user was told
    bad_title,    // the title holds a line break or other control character; the user was told
    table_full,   // a new template and the family already holds 100; the user was told
    not_a_number, // a box the user typed into holds no number; the user was told
    bad_size,     // a width, height or diameter that cannot print; the user was told
    off_sheet,    // a print area off its sheet, or a hole beyond its disc; the user was told
};
inline constexpr const char* title_missing_message = "Not Saved:  Title Not Specified";

// Stores the editor's template under its title in the table of its type:
// overwrites the first row of that name among the rows in use, else appends a
// new, certified row. Positions are converted for the paper now chosen.
template_save_result save_template_record();

// --- Page preview ----------------------------------------------------------

struct editor_paper {
    const char* name;
    double paper_width;   // short side, inches
    double paper_height;  // long side
    int frame_width;      // fra_paper width, twips
};
// The six papers, in the order a paper name is matched.
const std::array<editor_paper, 6>& editor_papers();
const editor_paper* find_editor_paper(QStringView name);

// The paper chosen in cmb_papersize: sizes, frame widths and scale. A name that
// is none of the six keeps the paper but still lays the frames out again.
void paper_click(const QString& paper_name);
void set_preview_scale();
void redraw_template();
void draw_disc_template();
void draw_box_template();
void draw_jewel_template();
// Ticks or clears a centring check box; its click handler runs when the state changes.
void set_centre_check(centre_check check, bool ticked);
void centre_disc_horizontal();
void centre_disc_vertical();
void centre_box_horizontal();
void centre_box_vertical();

}  // namespace tarvex

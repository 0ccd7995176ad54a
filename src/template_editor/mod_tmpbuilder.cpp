/*
 * Holds the template editor's working state and moves values between the text boxes, the template
 * in inches and the stored tables. A changed text runs box_changed, which judges it and has
 * read_template_field store it, redraw the preview and write centred positions back into their
 * boxes. The editor_ready flag steers all this: handlers act only while it is set, and code that
 * fills boxes clears it first so that its own writing is not taken for typing. Loading converts a
 * table row for the chosen paper; saving converts back and writes the row only after its checks
 * pass.
 */
#include "template_editor/mod_tmpbuilder.h"

#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "platform/dialogs.h"
#include "print/template_printable.h"
#include "template_editor/sheet_fault_text.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace tarvex {

namespace {

// The spacing box shows only while the discs are centred as a pair.
TemplateEditorState fresh_state() {
    TemplateEditorState state;
    EditorBox& atob = state.boxes[size_t(editor_box::txt_atob)];
    atob.enabled = atob.visible = false;
    return state;
}

}  // namespace

// Built at the first call and kept in one place for the whole run, so references from st() stay
// valid even across a reset.
TemplateEditorState& template_editor_state() {
    static TemplateEditorState state = fresh_state();
    return state;
}

// Assigns into the same object. It also clears editor_ready, so box handlers do nothing until a
// type change or a load sets it again.
void reset_template_editor() { template_editor_state() = fresh_state(); }

EditorBox& editor_box_state(editor_box box) { return template_editor_state().boxes[size_t(box)]; }
PreviewPanel& preview_panel(preview_box box) { return template_editor_state().panels[size_t(box)]; }
bool centre_ticked(centre_check check) { return template_editor_state().centre[size_t(check)]; }

namespace {

using B = editor_box;
using P = preview_box;

// Typed values beyond this many inches are not drawn: no sheet is that large.
// They are still the box's value, which the save refuses with the sheet's limits.
constexpr double largest_inches = 1000;

// The boxes of a group with the value each one shows.
struct box_field {
    editor_box box;
    editor_value EditorGeometry::*value;  // null: disc_spacing
};

using G = EditorGeometry;
constexpr box_field box_cover_fields[] = {
    {B::txt_dleft, &G::TopX1}, {B::txt_dtop, &G::TopY1}, {B::txt_dheight, &G::Height1}, {B::txt_dwidth, &G::Width1}};
constexpr box_field disc_fields[] = {
    {B::txt_cd1x, &G::TopX1},         {B::txt_cd1y, &G::TopY1},           {B::txt_cd2x, &G::TopX2},
    {B::txt_cd2y, &G::TopY2},         {B::txt_cddiameter, &G::Circle1},   {B::txt_innerdiameter, &G::Circle2},
    {B::txt_atob, nullptr}};
constexpr box_field jewel_fields[] = {
    {B::txt_vcd1x, &G::TopX1}, {B::txt_vcd1y, &G::TopY1}, {B::txt_vcd1h, &G::Height1}, {B::txt_vcd1w, &G::Width1},
    {B::txt_vcd2x, &G::TopX2}, {B::txt_vcd2y, &G::TopY2}, {B::txt_vcd2h, &G::Height2}, {B::txt_vcd2w, &G::Width2}};

// The arrays have static storage, so the returned span may be kept. A type without boxes gives an
// empty span, and loops over it do nothing.
std::span<const box_field> fields_of(editor_group group) {
    switch (group) {
    case editor_group::box_cover: return box_cover_fields;
    case editor_group::disc: return disc_fields;
    case editor_group::jewel: return jewel_fields;
    case editor_group::none: break;
    }
    return {};
}

editor_group current_group() { return group_of_keyword(st().type_text); }

// Null when the box belongs to another type's group; callers use that to pass over boxes that are
// not in play.
const box_field* field_of(editor_box box) {
    for (const box_field& f : fields_of(current_group()))
        if (f.box == box) return &f;
    return nullptr;
}

// Returns a reference into the live state, so assigning to the result changes the working
// template, or the disc spacing where the member pointer is null.
editor_value& value_of(const box_field& f) {
    return f.value ? st().editor_template.*f.value : st().disc_spacing;
}

bool is_diameter(editor_box box) { return box == B::txt_cddiameter || box == B::txt_innerdiameter; }

// The preview boxes a box's panel stands for, hidden when its text is no number.
std::span<const preview_box> panels_of(editor_box box) {
    // Static, because the spans returned below point into these arrays after the call has ended.
    static constexpr preview_box first[] = {P::pic_1}, second[] = {P::pic_2}, both[] = {P::pic_1, P::pic_2},
                                 cover[] = {P::pic_full};
    switch (box) {
    case B::txt_cd1x: case B::txt_cd1y:
    case B::txt_vcd1x: case B::txt_vcd1y: case B::txt_vcd1w: case B::txt_vcd1h:
        return first;
    case B::txt_cd2x: case B::txt_cd2y:
    case B::txt_vcd2y: case B::txt_vcd2w: case B::txt_vcd2h:
        return second;
    // One diameter serves both discs, so a bad one hides both panels.
    case B::txt_cddiameter:
        return both;
    case B::txt_dleft: case B::txt_dtop: case B::txt_dheight: case B::txt_dwidth:
        return cover;
    default:
        return {};
    }
}

// What a box shows for a value, as the interface language writes numbers:
// text that is no number (an empty value) as it is.
QString shown_text(editor_box box, const editor_value& value) {
    // In millimetres 4.72 inches is 119.888 and shows as 120. In inches, diameters keep their
    // stored digits while other values are rounded to two decimals, so the text may be less exact
    // than the value behind it.
    const auto inches = value.number();
    if (!inches) return value.text();
    if (st().metric_units) return in_interface_language(format_fixed(*inches * mm_per_inch, 0));
    return in_interface_language(is_diameter(box) ? value.text() : format_fixed(*inches, 2));
}

// The change handler of every box.
void box_changed(editor_box box) {
    TemplateEditorState& s = st();
    // Text written while the flag is down stays in the box but is neither judged nor read.
    if (!s.editor_ready) return;
    const QString text = editor_box_state(box).text;
    // "5." or "5," waits for its next digit.
    if ((text.endsWith(u'.') || text.endsWith(u',')) && editor_number(text.chopped(1))) return;
    const auto number = editor_number(text);
    editor_box_state(box).not_a_number = !number;
    // The limit is in inches whatever the box shows: 30000 mm is about 1181 inches and is not
    // drawn, while 300 mm is about 11.8 and is.
    const double inches = number ? (s.metric_units ? *number / mm_per_inch : *number) : 0;
    if (!number || std::fabs(inches) > largest_inches) {
        for (preview_box p : panels_of(box)) {
            PreviewPanel& panel = preview_panel(p);
            // Marks only a panel that was showing, so one hidden for the type is not brought up
            // later. The old mark is kept because a second bad keystroke finds the panel already
            // invisible.
            panel.hidden_for_refusal = panel.hidden_for_refusal || panel.visible;
            panel.visible = false;
        }
        // Text that is no number stops here and the template keeps its last value. A number that
        // is merely too large goes on and is stored, with its panels hidden.
        if (!number) return;
    } else {
        for (preview_box p : panels_of(box)) {
            PreviewPanel& panel = preview_panel(p);
            if (panel.hidden_for_refusal) panel.visible = true;
            panel.hidden_for_refusal = false;
        }
    }
    // A number is certain here, since other text has returned above. The nested call stores 0.5,
    // and the read at the end finds the corrected text because it takes the box's text, not the
    // local copy.
    if (box == B::txt_atob && *number < 0) set_box_text(B::txt_atob, in_interface_language(QStringLiteral("0.5")));
    // A front insert is square: its width follows its height.
    if (box == B::txt_vcd1h && s.sides[0] == insert_side::front) set_box_text(B::txt_vcd1w, text);
    // The nested change stores and draws the new width while the template still has the old
    // height; the read below then brings in the height.
    if (box == B::txt_vcd2h && s.sides[1] == insert_side::front) set_box_text(B::txt_vcd2w, text);
    read_template_field(box);
}

// Inches in millionths, so a tolerance's boundary does not depend on binary
// fractions; values from a file may be any size, so they are bounded first.
long long millionths(double inches) { return std::llround(std::clamp(inches, -1e9, 1e9) * 1e6); }

// Front when width and height are within 0.2 inch of each other, else back.
void decide_side(int panel, const editor_value& height, const editor_value& width) {
    // Empty counts as zero, but text that is no number leaves the side as it was.
    const auto h = height.empty() ? std::optional<double>(0) : height.number();
    const auto w = width.empty() ? std::optional<double>(0) : width.number();
    if (!h || !w) return;
    const long long hm = millionths(*h);
    const long long wm = millionths(*w);
    // Two zero sizes say nothing about the shape, so the earlier side and picture stay.
    if (hm == 0 && wm == 0) return;
    constexpr long long tolerance = 200000;
    // 4.75 high by 4.72 wide differs by 30000 millionths and is a front; 4.65 by 5.94 differs by
    // 1290000 and is a back. A difference of exactly 0.2 inch is still a front.
    const bool back = wm + tolerance < hm || wm > hm + tolerance;
    TemplateEditorState& s = st();
    s.sides[size_t(panel)] = back ? insert_side::back : insert_side::front;
    s.panels[size_t(panel)].picture = back ? 2 : 3;
}

void show_message(const QString& text) { platform::dialogs().message_box(text); }

bool has_control_character(const QString& text) {
    for (QChar c : text)
        if (c.category() == QChar::Other_Control) return true;
    return false;
}

// A refused store: the reason under its heading, shown and logged.
void refuse(const QString& name, int heading, const QString& why) {
    show_message(get_text(heading) + u'\n' + why);
    add_log(QStringLiteral("Template \"%1\" not saved: %2").arg(name, why), 1);
}

// The paper and the unit of the boxes, and the text each box shows.
FaultPlace fault_place() {
    const TemplateEditorState& s = st();
    // The lookup captures nothing and reads the boxes when it is called, so it gives the text of
    // that moment. A field without a box in the current group gives an empty string.
    return {{s.paper_width, s.paper_height}, s.paper_text, s.metric_units, [](editor_value G::*field) {
                for (const box_field& f : fields_of(current_group()))
                    if (f.value == field) return editor_box_state(f.box).text;
                return QString();
            }};
}

// The positions a ticked centring computes from the sizes, and the editor's
// own drawing to compute them, on a copy of its state: a limit the editor
// names for a size is one it then accepts.
LinkedColumns centred_columns(template_type family) {
    static constexpr std::pair<centre_check, editor_value G::*> box_centring[] = {
        {centre_check::chk_dlcenter, &G::TopX1}, {centre_check::chk_dtcenter, &G::TopY1}};
    static constexpr std::pair<centre_check, editor_value G::*> disc_centring[] = {
        {centre_check::chk_cdlcenter, &G::TopX1}, {centre_check::chk_cdlcenter, &G::TopX2},
        {centre_check::chk_cdtcenter, &G::TopY1}, {centre_check::chk_cdtcenter, &G::TopY2}};
    const editor_group group = group_of(family);
    std::span<const std::pair<centre_check, editor_value G::*>> centring;
    if (group == editor_group::box_cover) centring = box_centring;
    if (group == editor_group::disc) centring = disc_centring;
    LinkedColumns linked;
    for (const auto& [check, field] : centring)
        if (centre_ticked(check)) linked.derived.push_back(stored_position_of(family, field));
    // With nothing ticked `follow` stays unset and the list empty: no column depends on another.
    if (linked.derived.empty()) return linked;
    const PaperSides paper{st().paper_width, st().paper_height};
    // Runs after this function has returned, hence the captures by value. It puts the trial row
    // through the same conversion and drawing as the editor's own template, then writes the
    // resulting positions back into the row.
    linked.follow = [family, paper](template_record& row) {
        // The whole state is copied because the drawing may change more than the template, such as
        // panels; the copy is put back once the row is filled, and editor_ready returns to its
        // former value with it.
        const TemplateEditorState kept = st();
        to_editor_geometry(family, row, paper, st().editor_template);
        st().editor_ready = true;
        redraw_template();
        to_stored_columns(family, st().editor_template, paper, row);
        st() = kept;
    };
    return linked;
}

// Within `tolerance` inches of `target`, both ends included.
bool within(double value, double target, double tolerance) {
    // Both sides are rounded to whole millionths first, so 11.01 against 11 with a tolerance of
    // 0.01 compares 10000 with 10000 and passes.
    return std::llabs(millionths(value) - millionths(target)) <= millionths(tolerance);
}

// The disc check boxes are cleared while the editor is not ready, when their
// handlers do nothing; the boxes they had taken over are given back here, as a
// cleared check box leaves them.
void clear_disc_centring() {
    // The ticks are noted before they are cleared; afterwards nothing would tell which boxes have
    // to be given back.
    const bool horizontal = centre_ticked(centre_check::chk_cdlcenter);
    const bool vertical = centre_ticked(centre_check::chk_cdtcenter);
    set_centre_check(centre_check::chk_cdlcenter, false);
    set_centre_check(centre_check::chk_cdtcenter, false);
    if (horizontal) {
        editor_box_state(B::txt_cd1x).enabled = editor_box_state(B::txt_cd2x).enabled = true;
        EditorBox& atob = editor_box_state(B::txt_atob);
        // The gap has a meaning only while the discs are centred as a pair, so the box, its text
        // and its value go together, back to the state of a fresh editor.
        atob.enabled = atob.visible = false;
        atob.text.clear();
        st().disc_spacing = editor_value();
    }
    if (vertical) editor_box_state(B::txt_cd1y).enabled = editor_box_state(B::txt_cd2y).enabled = true;
}

}  // namespace

void set_box_text(editor_box box, const QString& text) {
    EditorBox& state = editor_box_state(box);
    // The text must be in place before the handler runs, as the handler takes it from the state.
    state.text = text;
    state.not_a_number = false;  // the user's text is judged by its change handler
    box_changed(box);
}

void show_template_values() {
    TemplateEditorState& s = st();
    if (!s.editor_ready) return;
    // With the flag down the rounded texts are not read back: a diameter aside, a stored 4.728
    // shows as 4.73 and remains 4.728 in the template.
    s.editor_ready = false;
    for (const box_field& f : fields_of(current_group())) set_box_text(f.box, shown_text(f.box, value_of(f)));
    s.editor_ready = true;
    redraw_template();
    // Must follow the redraw, which works out the centred positions; the boxes filled above still
    // show the earlier ones.
    show_centred_positions();
}

void show_centred_positions() {
    static constexpr std::pair<centre_check, editor_box> taken_over[] = {
        {centre_check::chk_dlcenter, B::txt_dleft}, {centre_check::chk_dtcenter, B::txt_dtop},
        {centre_check::chk_cdlcenter, B::txt_cd1x}, {centre_check::chk_cdlcenter, B::txt_cd2x},
        {centre_check::chk_cdtcenter, B::txt_cd1y}, {centre_check::chk_cdtcenter, B::txt_cd2y}};
    // A tick left on a check box of another type changes nothing, because field_of finds no field
    // for its box.
    for (const auto& [check, box] : taken_over)
        if (const box_field* f = field_of(box); f && centre_ticked(check))
            editor_box_state(box).text = shown_text(box, value_of(*f));  // shown only: the box is not read back
}

void read_template_field(editor_box box) {
    TemplateEditorState& s = st();
    if (!s.editor_ready) return;
    s.editor_ready = false;
    // Only this one box is converted. In inches, text that is no number is stored as it stands; in
    // millimetres it leaves the old value alone.
    if (const box_field* f = field_of(box)) {
        const QString& text = editor_box_state(box).text;
        if (!s.metric_units) {
            // The tables and Templates.dat keep "." whatever the interface language writes.
            value_of(*f) = editor_value(editor_number(text) ? QString(text).replace(u',', u'.') : text);
        } else if (const auto mm = editor_number(text)) {
            // 120 mm becomes 4.72 inches. Two decimals are at most 0.005 inch, or 0.127 mm, off,
            // so a whole number of millimetres shows the same again.
            value_of(*f) = editor_value(format_fixed(*mm / mm_per_inch, 2));
        }
    }
    s.editor_ready = true;
    redraw_template();
    show_centred_positions();
}

// Acts on three types only and leaves the frames and panels of any other as they are. For jewel
// cases the sizes must already be in the template, since the sides are decided from them.
void set_insert_side() {
    TemplateEditorState& s = st();
    const QString& type = s.type_text;
    PreviewPanel& p1 = preview_panel(P::pic_1);
    PreviewPanel& p2 = preview_panel(P::pic_2);
    if (type == QLatin1String("DVD")) {
        s.frames.fra_center_height = 9855;
        s.frames.shown = group_frame::fra_dvd;
        PreviewPanel& full = preview_panel(P::pic_full);
        full.picture = 1;
        full.visible = true;
        p1.visible = p2.visible = false;
    } else if (type == QLatin1String("DISC")) {
        s.frames.fra_center_height = 9855;
        s.frames.shown = group_frame::fra_cd;
        p1.picture = p2.picture = 4;
        p1.visible = p2.visible = true;
    } else if (type == QLatin1String("VCD CD JEWEL")) {
        s.frames.fra_center_height = 10935;
        s.frames.shown = group_frame::fra_vcd;
        const EditorGeometry& e = s.editor_template;
        decide_side(0, e.Height1, e.Width1);
        decide_side(1, e.Height2, e.Width2);
        p1.visible = p2.visible = true;
    }
}

void change_template_type(const QString& type_text) {
    TemplateEditorState& s = st();
    s.type_text = type_text;
    s.frames.shown = group_frame::none;
    // Starts from nothing shown, so a type that matches no branch below leaves no panel or
    // settings frame of the previous type behind.
    for (PreviewPanel& p : s.panels) p.visible = false;
    set_preview_scale();
    PreviewPanel& p1 = preview_panel(P::pic_1);
    PreviewPanel& p2 = preview_panel(P::pic_2);
    PreviewPanel& full = preview_panel(P::pic_full);
    static const std::pair<const char*, int> box_captions[] = {
        {"DVD", 30200}, {"IN-Lay", 30203}, {"ZipDisc", 30204}, {"MiniDisc", 30205}, {"VHS", 30206}};
    for (const auto& [keyword, caption] : box_captions) {
        if (type_text != QLatin1String(keyword)) continue;
        s.frames.fra_dvd_caption = caption;
        s.frames.fra_center_height = 10000;
        s.frames.shown = group_frame::fra_dvd;
        full.picture = 1;
        full.visible = true;
    }
    if (type_text == QLatin1String("DISC") || type_text == QLatin1String("VCD CD JEWEL")) {
        const bool disc = type_text == QLatin1String("DISC");
        s.frames.fra_center_height = 10000;
        s.frames.shown = disc ? group_frame::fra_cd : group_frame::fra_vcd;
        // Panel 1 starts as a back and panel 2 as a front; decide_side replaces these pictures
        // once sizes tell the shapes.
        p1.picture = disc ? 4 : 2;
        p2.picture = disc ? 4 : 3;
        p1.visible = p2.visible = true;
    } else if (type_text == QLatin1String(template_type_prompt)) {
        s.frames.fra_center_height = 7825;
    }
    redraw_template();
    // Set whatever its value was at entry, so a caller that still has boxes to fill must clear it
    // again.
    s.editor_ready = true;
}

void load_template_to_editor(const QString& chooser_type, const QString& name) {
    TemplateEditorState& s = st();
    s.editor_ready = false;
    change_template_type(chooser_type);
    // The type change has just set the flag; it has to be down while the check boxes are cleared
    // and the stored values come in.
    s.editor_ready = false;
    const auto family = family_by_keyword(chooser_type);
    if (!family) {
        // A text that is no template type, such as the prompt, still leaves the editor ready for
        // use.
        s.editor_ready = true;
        return;
    }
    const editor_group group = group_of(*family);
    // Ticks from the previous template go before the new values arrive, so an old centring does
    // not replace the stored positions.
    if (group == editor_group::box_cover) {
        set_centre_check(centre_check::chk_dlcenter, false);
        set_centre_check(centre_check::chk_dtcenter, false);
    } else if (group == editor_group::disc) {
        clear_disc_centring();
    }
    if (const auto row = find_template(*family, name)) {
        const template_record stored = template_row_record(*family, *row);
        // The paper comes first because the conversion below works with its sides. An unknown name
        // leaves the old paper in place, which the comparison after this call detects.
        paper_click(stored.Paper_Size);
        if (s.paper_text != stored.Paper_Size)
            add_log(QStringLiteral("Template \"%1\" is made for paper \"%2\", which the editor does not know; shown on %3")
                        .arg(name, stored.Paper_Size, s.paper_text),
                    1);
        to_editor_geometry(*family, stored, {s.paper_width, s.paper_height}, s.editor_template);
    }
    // Needed before show_template_values, which returns at once while the flag is down.
    s.editor_ready = true;
    switch (group) {
    case editor_group::box_cover: draw_box_template(); break;
    case editor_group::disc: draw_disc_template(); break;
    case editor_group::jewel: draw_jewel_template(); break;
    case editor_group::none: break;
    }
    show_template_values();
    if (group != editor_group::box_cover) return;
    const EditorGeometry& e = s.editor_template;
    const auto x = e.TopX1.number(), width = e.Width1.number();
    // The width runs along the paper's long side. On 11 inches a width of 10.75 centres at 0.125;
    // stored as 0.13 it gives 0.26 + 10.75 = 11.01, still a match. Rounding to two decimals can
    // shift a position by 0.005, which doubling turns into the 0.01 allowed here.
    if (x && width && within(2 * *x + *width, s.paper_height, 0.01)) set_centre_check(centre_check::chk_dlcenter, true);
    const auto y = e.TopY1.number(), height = e.Height1.number();
    // The height is measured against the short side in the same way. Its numbers are read from the
    // live template after the first tick has taken effect.
    if (y && height && within(2 * *y + *height, s.paper_width, 0.01)) set_centre_check(centre_check::chk_dtcenter, true);
}

template_save_result save_template_record() {
    TemplateEditorState& s = st();
    const auto family = family_by_keyword(s.type_text);
    if (!family) return template_save_result::not_a_type;
    const QString& name = s.title;
    // Trimming serves the test only; the title is looked up and stored with its spaces.
    if (name.trimmed().isEmpty()) {
        show_message(QLatin1String(title_missing_message));
        return template_save_result::no_title;
    }
    if (has_control_character(name)) {
        show_message(QStringLiteral("Not Saved:  the title holds a line break or another control character"));
        return template_save_result::bad_title;
    }
    std::optional<int> row = find_template(*family, name);
    int16_t& count = template_count(*family);
    template_record stored;
    if (row) {
        // Starting from the stored row keeps the columns that the editor does not set.
        stored = template_row_record(*family, *row);
    } else {
        // Applies to new names only: a full table still lets an existing template be overwritten.
        if (count >= template_max_rows) {
            show_message(QStringLiteral("Not Saved:  the %1 templates already number %2, the most there can be")
                             .arg(QLatin1String(family_info(*family).keyword))
                             .arg(template_max_rows));
            return template_save_result::table_full;
        }
        stored.Template_Name = name;
        stored.Certified = QStringLiteral("True");
    }
    // The box on screen, not an older value behind it, is what would be stored.
    for (const box_field& f : fields_of(current_group())) {
        const EditorBox& box = editor_box_state(f.box);
        // Passes over the disc spacing, which has no column, and boxes that are disabled or
        // hidden, such as positions taken over by a centring, whose text the user cannot correct.
        if (!f.value || !box.not_a_number || !box.enabled || !box.visible) continue;
        refuse(name, bad_value_not_saved_text, not_a_number_fault_text(*family, f.value, box.text));
        return template_save_result::not_a_number;
    }
    // Fills the local record only, so a refusal below leaves the table and its count untouched.
    to_stored_columns(*family, s.editor_template, {s.paper_width, s.paper_height}, stored);
    stored.Paper_Size = s.paper_text;
    // A template that prints nothing is refused here, not found out at the printer.
    if (const auto fault = unprintable_size(*family, stored)) {
        refuse(name, bad_value_not_saved_text, size_fault_text(*family, *fault, stored, fault_place()));
        return template_save_result::bad_size;
    }
    // The ticked centrings go along, so that positions depending on a size are worked out anew
    // when another size is tried.
    if (const auto fault = sheet_fault(*family, stored, centred_columns(*family))) {
        refuse(name, off_sheet_not_saved_text, sheet_fault_text(*family, *fault, fault_place()));
        return template_save_result::off_sheet;
    }
    if (!row) {
        // Rows in use are numbered from 1: a count of 0 gives row 1, and 99 gives row 100. The
        // count rises only here, after the last refusal.
        row = ++count;
        // A row past the count may still hold what an earlier load or edit left.
        template_table(*family)[size_t(*row)].fill(QString());
    }
    set_template_row(*family, *row, stored);
    return template_save_result::saved;
}

}  // namespace tarvex

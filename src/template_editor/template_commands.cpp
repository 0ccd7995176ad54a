#include "template_editor/template_commands.h"

#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "platform/dialogs.h"
#include "print/mod_templates.h"
#include "print/template_printable.h"
#include "template_editor/sheet_fault_text.h"

#include <QGuiApplication>
#include <algorithm>

namespace tarvex {

namespace {

using B = editor_box;

void tell_user(const QString& text) { platform::dialogs().message_box(text); }

bool ask(const QString& question) {
    return platform::dialogs().message_box(question, platform::Buttons::yes_no) == platform::Answer::yes;
}

// The boxes Clear empties, in its order; the hole's diameter stays.
constexpr editor_box cleared_boxes[] = {
    B::txt_atob,  B::txt_cd1x,  B::txt_cd1y,  B::txt_cd2x,  B::txt_cd2y,  B::txt_cddiameter,
    B::txt_dheight, B::txt_dleft, B::txt_dtop, B::txt_dwidth, B::txt_vcd1h, B::txt_vcd1w,
    B::txt_vcd1x, B::txt_vcd1y, B::txt_vcd2h, B::txt_vcd2w, B::txt_vcd2x, B::txt_vcd2y};

// The editor's template in the table of its type: the outcome of a store, told
// to the user where the engine has not told it already.
template_save_result store(bool say_updated) {
    const template_save_result result = save_template_record();
    if (result == template_save_result::saved) {
        templates_changed() = true;
        if (say_updated) tell_user(QLatin1String(updated_message));
    } else if (result == template_save_result::not_a_type) {
        tell_user(QLatin1String(need_template_message));
    }
    return result;
}

// Empty when every template in the tables can be printed; else why the first
// that cannot is refused (its type, name and fault), for a commit that then
// writes nothing.
QString unprintable_template_in_tables(bool metric) {
    for (const template_family& f : template_families()) {
        for (int row = 1; row <= template_count(f.type) && row <= template_max_rows; ++row) {
            const template_record stored = template_row_record(f.type, row);
            const editor_paper* shown_on = find_editor_paper(stored.Paper_Size);
            const PageExtent sheet = template_sheet(f.type, stored.Paper_Size);
            const PaperSides sides = shown_on ? PaperSides{shown_on->paper_width, shown_on->paper_height}
                                              : PaperSides{std::min(sheet.width, sheet.height) / 1440,
                                                           std::max(sheet.width, sheet.height) / 1440};
            const FaultPlace place{sides, stored.Paper_Size, metric, {}};
            QString why;
            if (const auto size = unprintable_size(f.type, stored)) why = size_fault_text(f.type, *size, stored, place);
            else if (const auto fault = sheet_fault(f.type, stored)) why = sheet_fault_text(f.type, *fault, place);
            else continue;
            return get_text(off_sheet_not_written_text).arg(QLatin1String(f.keyword), stored.Template_Name) +
                   u'\n' + why;
        }
    }
    return QString();
}

}  // namespace

bool& templates_changed() {
    static bool changed = false;
    return changed;
}

void clear_template_editor() {
    TemplateEditorState& s = st();
    s.title.clear();
    change_template_type(QLatin1String(template_type_prompt));
    for (editor_box box : cleared_boxes) set_box_text(box, QString());
    const editor_value circle2 = s.editor_template.Circle2;
    s.editor_template = EditorGeometry{};
    s.editor_template.Circle2 = circle2;
    s.disc_spacing = editor_value();
    // The prompt shows no preview box; their pictures and places go as well.
    for (PreviewPanel& panel : s.panels) panel = PreviewPanel{};
    s.editor_ready = true;
}

delete_outcome delete_editor_template() {
    TemplateEditorState& s = st();
    if (!ask(QStringLiteral("Are you sure you want to permenantly delete cover ") + s.title + u'?'))
        return delete_outcome::declined;
    const bool deleted = delete_template(s.type_text, s.title);
    if (!deleted)
        tell_user(QStringLiteral("There is no %1 template named \"%2\"; nothing was deleted.")
                         .arg(s.type_text, s.title));
    clear_template_editor();
    templates_changed() = true;
    return deleted ? delete_outcome::deleted : delete_outcome::not_found;
}

template_save_result update_editor_template() { return store(true); }

save_outcome save_editor_template() {
    if (st().title.isEmpty()) return save_outcome::needs_name;
    return store(false) == template_save_result::saved ? save_outcome::saved : save_outcome::refused;
}

template_save_result save_template_as(const QString& name) {
    if (name.isEmpty()) {
        tell_user(QLatin1String(title_missing_message));
        return template_save_result::no_title;
    }
    QString& title = st().title;
    const QString previous = title;
    title = name;
    const template_save_result result = store(false);
    if (result != template_save_result::saved) title = previous;
    return result;
}

bool commit_templates() {
    // Nothing unprintable reaches the file; the file and the tables stay as they are.
    if (const QString why = unprintable_template_in_tables(st().metric_units); !why.isEmpty()) {
        add_log(QStringLiteral("Templates not committed: ") + why, 1);
        tell_user(why);
        return false;
    }
    // The writer has told the user which file failed; everything stays in memory.
    if (!save_templates_dat()) return false;
    tell_user(QGuiApplication::applicationDisplayName() + QStringLiteral(" Templates are being reloaded"));
    clear_template_tables();
    load_templates_dat();
    templates_changed() = false;
    return true;
}

bool confirm_leaving_editor() {
    if (!templates_changed()) return true;
    if (!ask(QLatin1String(commit_question))) return true;
    return commit_templates();
}

void set_metric_units(bool metric) {
    st().metric_units = metric;
    show_template_values();
}

void choose_insert_side(int panel, insert_side side) {
    TemplateEditorState& s = st();
    const editor_box height = panel == 0 ? B::txt_vcd1h : B::txt_vcd2h;
    const editor_box width = panel == 0 ? B::txt_vcd1w : B::txt_vcd2w;
    s.sides[size_t(panel)] = side;
    if (side == insert_side::front) {
        set_box_text(height, editor_box_state(width).text);
        editor_box_state(width).enabled = false;
    } else {
        editor_box_state(width).enabled = true;
    }
    set_insert_side();
    // The shape decides the side at every drawing; the user's choice holds
    // until then, so a square panel can be made a back insert by giving it
    // another width.
    s.sides[size_t(panel)] = side;
    s.panels[size_t(panel)].picture = side == insert_side::back ? 2 : 3;
}

}  // namespace tarvex

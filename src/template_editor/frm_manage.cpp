/*
 * Builds the template editor's main window, places its controls and keeps track of the one that is
 * loaded. The constructor clears the shared editor state, creates menus and controls, connects
 * them and then fills in captions, lists and first choices. Controls are placed by hand in twips:
 * apply_sizes reads the frame sizes from template_editor_state, so it has to run again after those
 * change. The window deletes itself when closed, and the slot behind template_editor_window then
 * forgets it.
 */
#include "template_editor/frm_manage.h"

#include "foundation/mod_languages.h"
#include "platform/menu_keys.h"
#include "platform/window_twips.h"
#include "template_editor/paper_preview.h"
#include "template_editor/sheet_fault_text.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace tarvex {

namespace {

// Places inside the settings frame, twips: each frame has two columns of
// label and box rows.
constexpr double column_gap = 120;
// Every number box has this width, and its label gets what is left of the column.
constexpr double box_width = 780;
constexpr double row_height = 300;

template <class Control>
Control* make(QWidget* parent, const char* name) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

QLabel* make_label(QWidget* parent, const char* name, const char* design_caption) {
    QLabel* label = make<QLabel>(parent, name);
    label->setText(QLatin1String(design_caption));
    return label;
}

// A label and its box in one row of a column `width` twips wide.
void place_row(QLabel* label, QLineEdit* box, double left, double top, double width) {
    // In a column of 3000 twips the label gets 3000 - 780 - 60 = 2160 and the box the last 780,
    // which leaves 60 between them.
    platform::place_twips(label, {left, top, width - box_width - 60, row_height});
    platform::place_twips(box, {left + width - box_width, top, box_width, row_height});
}

// The two columns of a settings frame `frame_width` twips wide.
double column_width(double frame_width) { return frame_width / 2 - 1.5 * column_gap; }
// A frame of 6000 twips gives columns 2820 wide, the first from 120 to 2940 and the second from
// 3060 to 5880. The gap of 120 thus appears at both edges and in the middle.
double second_column(double frame_width) { return frame_width / 2 + column_gap / 2; }

// A QPointer turns null by itself when the window is deleted, so a closed editor leaves no
// dangling pointer here.
QPointer<frm_manage>& editor_slot() {
    static QPointer<frm_manage> slot;
    return slot;
}

}  // namespace

// The order of the steps matters: menus and controls must exist before they are connected, and
// form_load comes last because it writes to both.
frm_manage::frm_manage(std::function<void()> on_unload, QWidget* parent)
    : QMainWindow(parent), on_unload_(std::move(on_unload)) {
    setObjectName(QStringLiteral("frm_manage"));
    setWindowTitle(QStringLiteral("Orlenda Products Template Designer"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window is hidden while the editor is open; closing the editor
    // brings it back, so the program must not end here.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Each opening starts blank: what the last window showed (its template,
    // name and centring) must not come back, nor be saved under that name.
    reset_template_editor();
    create_menus();
    platform::menu_shortcuts_first(this);  // Ctrl+E also in a number box
    create_controls();
    connect_events();
    // The window's size follows its content, whatever the user drags.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    form_load();
}

// Deleting the window without closing it, as discard_template_editor does, goes through unload()
// too.
frm_manage::~frm_manage() { unload(); }

void frm_manage::create_menus() {
    mnu_file = menuBar()->addMenu(QStringLiteral("&File"));
    mnu_file->setObjectName(QStringLiteral("mnu_file"));
    // A command given no keys gets an empty sequence, which means no shortcut.
    const auto item = [](QMenu* menu, const char* name, const char* caption, QKeySequence keys = {}) {
        QAction* action = menu->addAction(QLatin1String(caption));
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        return action;
    };
    mnu_new = item(mnu_file, "mnu_new", "&New", QKeySequence(Qt::CTRL | Qt::Key_N));
    mnu_file->addSeparator();
    mnu_edit = item(mnu_file, "mnu_edit", "&Edit", QKeySequence(Qt::CTRL | Qt::Key_E));
    mnu_file->addSeparator();
    mnu_save = item(mnu_file, "mnu_save", "&Save Template", QKeySequence(Qt::CTRL | Qt::Key_S));
    mnu_saveas = item(mnu_file, "mnu_saveas", "Save&As New Template");
    mnu_file->addSeparator();
    mnu_savedisc = item(mnu_file, "mnu_savedisc", "&Commit Templates to Disc");
    mnu_file->addSeparator();
    mnu_exit = item(mnu_file, "mnu_exit", "&Exit");

    mnu_scale = menuBar()->addMenu(QStringLiteral("&Meansure"));
    mnu_scale->setObjectName(QStringLiteral("mnu_scale"));
    // The index is the unit: 0 for inches, 1 for metric. The mark set below on inches has to agree
    // with metric_units, which form_load sets to false.
    mnu_ismetric[0] = item(mnu_scale, "mnu_ismetric_0", "&Inches (Decimal)");
    mnu_ismetric[1] = item(mnu_scale, "mnu_ismetric_1", "&Metric");
    for (QAction* unit : mnu_ismetric) unit->setCheckable(true);
    mnu_ismetric[0]->setChecked(true);
}

void frm_manage::create_controls() {
    // The window owns this widget once it is the central one, and the controls are its children or
    // grandchildren, so they are deleted with the window and need no delete of their own.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    fra_center = make<QWidget>(client, "fra_center");
    lbl_reference = make_label(fra_center, "lbl_reference", "REFERENCE CORNER");
    lbl_leftside = make_label(fra_center, "lbl_leftside", "LEFT SIDE OF PAPER");
    lbl_leftside->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fra_paper = new PaperPreview(fra_center);
    lbl_tmpname = make_label(fra_center, "lbl_tmpname", "TEMPLATE NAME:");
    txt_title = make<QLineEdit>(fra_center, "txt_title");
    // A template is named only through the name prompt.
    txt_title->setEnabled(false);
    lbl_type = make_label(fra_center, "lbl_type", "TYPE:");
    cmb_type = make<QComboBox>(fra_center, "cmb_type");
    lbl_paper = make_label(fra_center, "lbl_paper", "PAPER:");
    cmb_papersize = make<QComboBox>(fra_center, "cmb_papersize");
    create_box_cover_group();
    create_disc_group();
    create_jewel_group();
    // The buttons are children of the client area and not of fra_center, so place_buttons works in
    // client coordinates.
    const auto button = [client](const char* name, const char* caption) {
        auto* b = make<QPushButton>(client, name);
        b->setText(QLatin1String(caption));
        return b;
    };
    cmd_clear = button("cmd_clear", "Clear/Unload");
    cmd_delete = button("cmd_delete", "Delete");
    cmd_update = button("cmd_update", "Update");
    enable_template_commands(false);
}

// One label and its text box, both children of the same frame.
struct field_row {
    // Pointers to members, because the widgets do not exist yet when a table of rows is written;
    // create_fields makes them and assigns through these pointers.
    QLabel* frm_manage::*label;
    const char* label_name;
    const char* caption;
    QLineEdit* frm_manage::*box;
    const char* box_name;
};

namespace {

// The X, Y, height and width texts are design captions that last until load_language replaces them
// with texts 30300 to 30303.
constexpr const char* x_caption = "X Distance from Reference:";
constexpr const char* y_caption = "Y Distance from Reference:";
constexpr const char* height_caption = "Cover Height:";
constexpr const char* width_caption = "Cover Width:";
constexpr const char* left_right_caption = "Center Cover From Left to Right";
constexpr const char* top_bottom_caption = "Center Cover From Top to Bottom";

QCheckBox* make_check(QWidget* parent, const char* name, const char* caption) {
    auto* check = make<QCheckBox>(parent, name);
    check->setText(QLatin1String(caption));
    return check;
}

QGroupBox* make_group(QWidget* parent, const char* name, const char* caption) {
    auto* group = make<QGroupBox>(parent, name);
    group->setTitle(QLatin1String(caption));
    return group;
}

}  // namespace

// Creates the rows in list order. Qt's default Tab order follows creation, so reordering a list
// also changes how the user moves through the boxes.
void frm_manage::create_fields(QWidget* parent, std::initializer_list<field_row> rows) {
    for (const field_row& r : rows) {
        this->*r.label = make_label(parent, r.label_name, r.caption);
        this->*r.box = make<QLineEdit>(parent, r.box_name);
    }
}

void frm_manage::create_box_cover_group() {
    using M = frm_manage;
    fra_dvd = make_group(fra_center, "fra_dvd", "DVD Settings");
    create_fields(fra_dvd, {{&M::lbl_dleft, "lbl_dleft", x_caption, &M::txt_dleft, "txt_dleft"},
                            {&M::lbl_dtop, "lbl_dtop", y_caption, &M::txt_dtop, "txt_dtop"},
                            {&M::lbl_dheight, "lbl_dheight", height_caption, &M::txt_dheight, "txt_dheight"},
                            {&M::lbl_dwidth, "lbl_dwidth", width_caption, &M::txt_dwidth, "txt_dwidth"}});
    chk_dlcenter = make_check(fra_dvd, "chk_dlcenter", left_right_caption);
    chk_dtcenter = make_check(fra_dvd, "chk_dtcenter", top_bottom_caption);
}

// Covers A and B each have their own position, while one outer and one inner diameter serve both.
void frm_manage::create_disc_group() {
    using M = frm_manage;
    fra_cd = make_group(fra_center, "fra_cd", "CD Settings");
    lbl_covera = make_label(fra_cd, "lbl_covera", "COVER A");
    lbl_coverb = make_label(fra_cd, "lbl_coverb", "COVER B");
    create_fields(fra_cd, {{&M::lbl_cd1x, "lbl_cd1x", x_caption, &M::txt_cd1x, "txt_cd1x"},
                           {&M::lbl_cd1y, "lbl_cd1y", y_caption, &M::txt_cd1y, "txt_cd1y"},
                           {&M::lbl_cd2x, "lbl_cd2x", x_caption, &M::txt_cd2x, "txt_cd2x"},
                           {&M::lbl_cd2y, "lbl_cd2y", y_caption, &M::txt_cd2y, "txt_cd2y"},
                           {&M::lbl_discdiameter, "lbl_discdiameter", "CD Diameter:", &M::txt_cddiameter, "txt_cddiameter"},
                           {&M::SkinLabel1, "SkinLabel1", inner_diameter_caption, &M::txt_innerdiameter, "txt_innerdiameter"},
                           {&M::lbl_space, "lbl_space", "Distance Between Cover A and B:", &M::txt_atob, "txt_atob"}});
    chk_cdlcenter = make_check(fra_cd, "chk_cdlcenter", left_right_caption);
    chk_cdtcenter = make_check(fra_cd, "chk_cdtcenter", top_bottom_caption);
}

void frm_manage::create_jewel_group() {
    using M = frm_manage;
    fra_vcd = make_group(fra_center, "fra_vcd", "VCD Settings");
    // The two radio button references are outputs: the lambda stores the new widgets in the
    // members passed in.
    const auto panel = [this](const char* frame, const char* caption, QRadioButton*& front, QRadioButton*& back,
                              const char* front_name, const char* back_name) {
        QGroupBox* group = make_group(fra_vcd, frame, caption);
        // Radio buttons exclude one another within the same parent. Making the group their parent
        // keeps the Front or Back choice of cover A independent of that of cover B.
        front = make<QRadioButton>(group, front_name);
        front->setText(QStringLiteral("Front"));
        back = make<QRadioButton>(group, back_name);
        back->setText(QStringLiteral("Back"));
        return group;
    };
    fra_vcd1 = panel("fra_vcd1", "COVER A", opt_1f, opt_1b, "opt_1f", "opt_1b");
    fra_vcd2 = panel("fra_vcd2", "COVER B", opt_2f, opt_2b, "opt_2f", "opt_2b");
    create_fields(fra_vcd1, {{&M::lbl_vcd1x, "lbl_vcd1x", x_caption, &M::txt_vcd1x, "txt_vcd1x"},
                             {&M::lbl_vcd1y, "lbl_vcd1y", y_caption, &M::txt_vcd1y, "txt_vcd1y"},
                             {&M::lbl_vcd1h, "lbl_vcd1h", height_caption, &M::txt_vcd1h, "txt_vcd1h"},
                             {&M::lbl_vcd1w, "lbl_vcd1w", width_caption, &M::txt_vcd1w, "txt_vcd1w"}});
    create_fields(fra_vcd2, {{&M::lbl_vcd2x, "lbl_vcd2x", x_caption, &M::txt_vcd2x, "txt_vcd2x"},
                             {&M::lbl_vcd2y, "lbl_vcd2y", y_caption, &M::txt_vcd2y, "txt_vcd2y"},
                             {&M::lbl_vcd2h, "lbl_vcd2h", height_caption, &M::txt_vcd2h, "txt_vcd2h"},
                             {&M::lbl_vcd2w, "lbl_vcd2w", width_caption, &M::txt_vcd2w, "txt_vcd2w"}});
}

void frm_manage::load_language() {
    // The table copies the pointers as they are now, so the controls must have been created before
    // this runs. Controls with the same meaning share a number, such as 30308 for both lbl_covera
    // and fra_vcd1.
    const std::pair<QWidget*, int> captions[] = {
        {lbl_reference, 30101}, {lbl_tmpname, 30102}, {lbl_type, 30103},   {lbl_paper, 30104},
        {lbl_leftside, 30105},  {cmd_clear, 30106},   {cmd_delete, 30107}, {cmd_update, 30108},
        {fra_dvd, 30200},       {fra_cd, 30201},      {fra_vcd, 30202},    {lbl_cd1x, 30300},
        {lbl_cd2x, 30300},      {lbl_vcd1x, 30300},   {lbl_vcd2x, 30300},  {lbl_dleft, 30300},
        {lbl_cd1y, 30301},      {lbl_cd2y, 30301},    {lbl_vcd1y, 30301},  {lbl_vcd2y, 30301},
        {lbl_dtop, 30301},      {lbl_vcd1h, 30302},   {lbl_vcd2h, 30302},  {lbl_dheight, 30302},
        {lbl_vcd1w, 30303},     {lbl_vcd2w, 30303},   {lbl_dwidth, 30303}, {lbl_space, 30306},
        {lbl_discdiameter, 30307}, {lbl_covera, 30308}, {lbl_coverb, 30309}, {fra_vcd1, 30308},
        {fra_vcd2, 30309},      {opt_1f, 30310},      {opt_2f, 30310},     {opt_1b, 30311},
        {opt_2b, 30311}};
    for (const auto& [control, number] : captions) {
        const QString text = get_text(number);
        // The class decides which setter is used: QAbstractButton covers push buttons and radio
        // buttons alike, and a group box takes its text as a title. A control of another class
        // added to the table would be passed over without notice.
        if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(control)) group->setTitle(text);
    }
    setWindowTitle(get_text(30000));
    mnu_file->setTitle(get_text(30001));
    mnu_scale->setTitle(get_text(30002));
    const std::pair<QAction*, int> items[] = {{mnu_new, 30010},      {mnu_edit, 30011},        {mnu_save, 30012},
                                              {mnu_saveas, 30013},   {mnu_savedisc, 30014},    {mnu_exit, 30015},
                                              {mnu_ismetric[0], 30020}, {mnu_ismetric[1], 30021}};
    for (const auto& [action, number] : items) action->setText(get_text(number));
}

// Meant to run once for each window: cmb_type is filled without being cleared, so a second run
// would list the types twice.
void frm_manage::form_load() {
    // Templates already in memory are kept, so opening the editor again does not load them a
    // second time.
    if (template_state().template_total == 0) load_templates_dat();
    load_language();
    // Each opening starts in inches, as its menu shows.
    template_editor_state().metric_units = false;
    cmb_type->addItem(QLatin1String(template_type_prompt));
    for (const char* keyword : {"DVD", "DISC", "IN-Lay", "MiniDisc", "VCD CD JEWEL", "VHS", "ZipDisc"})
        cmb_type->addItem(QLatin1String(keyword));
    cmb_papersize->clear();
    for (const char* paper : {"11 x 17", "A3, 297 x 420 mm", "8 1/2 x 14", "A4, 210 x 297 mm", "8 1/2 x 11",
                              "A5, 148 x 210 mm"})
        cmb_papersize->addItem(QLatin1String(paper));
    // This text repeats an entry of the list above; change the two together.
    paper_click(QStringLiteral("A4, 210 x 297 mm"));
    change_template_type(QLatin1String(template_type_prompt));
    redraw_template();
    show_state();
}

// Derives every size from the paper frame's width and the centre frame's height. With a paper
// width of 9000 the window is 9651 wide and fra_center 9396, which leaves 198 twips on either side
// of the preview.
void frm_manage::apply_sizes() {
    const EditorFrames& f = template_editor_state().frames;
    const double paper = f.fra_paper_width;
    const double window_width = paper + 651;
    const double window_height = f.fra_center_height + 1180;
    const double center_width = paper + 396;
    // The window's sizes include its caption, menu bar and borders; the client
    // area is what lies inside them.
    platform::set_client_twips(centralWidget(), window_width - 120, window_height - 720);
    // The paper width cancels out of the left position, which is (651 - 396) / 2 = 127.5 for any
    // paper.
    platform::place_twips(fra_center, {window_width / 2 - center_width / 2, 0, center_width, double(f.fra_center_height)});
    // This top equals the height of fra_center plus 30, so the buttons start just below that
    // frame.
    place_buttons(window_width, window_height - 1150);

    const double x0 = 198;
    const double right = x0 + paper;
    platform::place_twips(lbl_reference, {x0, 40, paper / 2, 240});
    platform::place_twips(lbl_leftside, {x0 + paper / 2, 40, paper / 2, 240});
    platform::place_twips(fra_paper, {x0, 300, paper, double(EditorFrames::fra_paper_height)});
    platform::place_twips(lbl_tmpname, {x0, 6420, 1700, row_height});
    // The box ends at the right edge of the preview, as cmb_papersize does below. That one needs a
    // paper frame wider than 4850 twips to have any width.
    platform::place_twips(txt_title, {x0 + 1750, 6420, right - x0 - 1750, row_height});
    platform::place_twips(lbl_type, {x0, 6840, 800, 315});
    platform::place_twips(cmb_type, {x0 + 850, 6840, 2900, 315});
    platform::place_twips(lbl_paper, {x0 + 3900, 6840, 900, 315});
    platform::place_twips(cmb_papersize, {x0 + 4850, 6840, right - x0 - 4850, 315});

    // The settings frames start at 7300 and end 100 above the bottom of fra_center: a height of
    // 9900 leaves 2500. A lower fra_center gives 0 and not a negative height.
    const double group_height = std::max(0.0, f.fra_center_height - 7300.0 - 100);
    // The three frames lie on the same spot, so no more than one of them may be visible at a time.
    for (QGroupBox* group : {fra_dvd, fra_cd, fra_vcd})
        platform::place_twips(group, {x0, 7300, double(f.settings_frame_width), group_height});
    lay_out_groups(f.settings_frame_width, group_height);
    // The window takes its new size now, not when the next events run.
    layout()->activate();
}

// Update, Delete and Clear from the right, each as wide as its caption needs
// and at least as wide as the design has them.
void frm_manage::place_buttons(double window_width, double top) {
    // The right edge of Update, 310 twips in from the window width. With 9651 that is 9341; a
    // button of the least width then starts at 8051, and Delete ends at 8021.
    double right = window_width - 1600 + 1290;
    for (QPushButton* button : {cmd_update, cmd_delete, cmd_clear}) {
        // The size hint is in pixels and depends on the caption, so a longer translation widens
        // the button and pushes the next ones left.
        const double width = std::max(1290.0, platform::pixels_to_twips_x(button, button->sizeHint().width()));
        platform::place_twips(button, {right - width, top, width, 375});
        right -= width + 30;
    }
}

// Places the contents of all three settings frames, shown or not. Coordinates count from the
// corner of each control's own parent.
void frm_manage::lay_out_groups(double w, double height) {
    const double c0 = column_gap, c1 = second_column(w), cw = column_width(w);
    // Rows spread over the frame's height, within reason.
    const auto step = [height](int rows, double widest) { return std::clamp((height - 350) / rows, 330.0, widest); };
    // A height of 2500 gives (2500 - 350) / 3 = 716, cut to 650, so the rows start at 300, 950 and
    // 1600. The lower bound of 330 is above row_height, so rows do not overlap even in a very low
    // frame.
    double d = step(3, 650);
    place_row(lbl_dleft, txt_dleft, c0, 300, cw);
    place_row(lbl_dheight, txt_dheight, c1, 300, cw);
    place_row(lbl_dtop, txt_dtop, c0, 300 + d, cw);
    place_row(lbl_dwidth, txt_dwidth, c1, 300 + d, cw);
    platform::place_twips(chk_dlcenter, {c0, 300 + 2 * d, cw, row_height});
    platform::place_twips(chk_dtcenter, {c1, 300 + 2 * d, cw, row_height});

    // Six rows with the cover headings as the first: a height of 2500 gives a step of 358, and the
    // last row starts near 2031.
    d = step(6, 450);
    platform::place_twips(lbl_covera, {c0, 240, cw, row_height});
    platform::place_twips(lbl_coverb, {c1, 240, cw, row_height});
    place_row(lbl_cd1x, txt_cd1x, c0, 240 + d, cw);
    place_row(lbl_cd2x, txt_cd2x, c1, 240 + d, cw);
    place_row(lbl_cd1y, txt_cd1y, c0, 240 + 2 * d, cw);
    place_row(lbl_cd2y, txt_cd2y, c1, 240 + 2 * d, cw);
    place_row(lbl_discdiameter, txt_cddiameter, c0, 240 + 3 * d, cw);
    place_row(SkinLabel1, txt_innerdiameter, c1, 240 + 3 * d, cw);
    platform::place_twips(chk_cdlcenter, {c0, 240 + 4 * d, cw, row_height});
    platform::place_twips(chk_cdtcenter, {c1, 240 + 4 * d, cw, row_height});
    // The spacing row stands alone: its caption may take both columns.
    place_row(lbl_space, txt_atob, c0, 240 + 5 * d, w - 2 * column_gap);

    const double panel_height = std::max(0.0, height - 240 - 100);
    platform::place_twips(fra_vcd1, {c0, 240, cw, panel_height});
    platform::place_twips(fra_vcd2, {c1, 240, cw, panel_height});
    const double margin = 90;
    const double inner = cw - 2 * margin;
    // The radio buttons take the first of five rows. A panel 2160 high gives (2160 - 420) / 5 =
    // 348, so the number rows start at 618, 966, 1314 and 1662.
    d = std::clamp((panel_height - 420) / 5, 330.0, 450.0);
    for (auto [front, back] : {std::pair{opt_1f, opt_1b}, std::pair{opt_2f, opt_2b}}) {
        platform::place_twips(front, {margin, 270, inner / 2, row_height});
        platform::place_twips(back, {margin + inner / 2, 270, inner / 2, row_height});
    }
    const std::array<std::pair<QLabel*, QLineEdit*>, 8> rows = {{{lbl_vcd1x, txt_vcd1x}, {lbl_vcd1y, txt_vcd1y},
                                                                 {lbl_vcd1h, txt_vcd1h}, {lbl_vcd1w, txt_vcd1w},
                                                                 {lbl_vcd2x, txt_vcd2x}, {lbl_vcd2y, txt_vcd2y},
                                                                 {lbl_vcd2h, txt_vcd2h}, {lbl_vcd2w, txt_vcd2w}}};
    // The list holds four rows for each panel, in the same order. Entry 5, the Y distance of cover
    // B, gets 5 % 4 + 1 = 2 and so lines up with entry 1 in the other panel.
    for (size_t i = 0; i < rows.size(); ++i)
        place_row(rows[i].first, rows[i].second, margin, 270 + d * double(i % 4 + 1), inner);
}

// A closed window may live on until Qt carries out its delayed deletion; is_unloaded() keeps such
// a window from being handed out.
frm_manage* template_editor_window() {
    frm_manage* window = editor_slot().data();
    return window && !window->is_unloaded() ? window : nullptr;
}

// When an editor is already loaded it is just brought to the front, and the callback passed in is
// dropped; the one given at creation stays in force. The returned reference is good until the
// window closes, because closing deletes it.
frm_manage& show_template_editor(std::function<void()> on_unload) {
    frm_manage* window = template_editor_window();
    if (!window) {
        window = new frm_manage(std::move(on_unload));
        editor_slot() = window;
    }
    window->show();
    window->raise();
    window->activateWindow();
    return *window;
}

// Deletes at once, without waiting for the event loop, and does nothing when the slot is empty.
void discard_template_editor() { delete editor_slot().data(); }

}  // namespace tarvex

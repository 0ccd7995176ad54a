#include "print/frm_preview.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "platform/window_twips.h"
#include "print/mod_cover.h"
#include "print/mod_preview.h"
#include "print/mod_print_layout.h"
#include "print/mod_printer_setup.h"
#include "print/paper_names.h"
#include "print/picture_sources.h"
#include "print/print_services.h"
#include "print/program_layout_services.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace tarvex {

namespace {

// The window sizes of the preview count a title bar of 19 pixels and borders
// of 4 pixels around the client area.
constexpr double frame_width_twips = 120;
constexpr double frame_height_twips = 405;

constexpr double page_left = 240;
constexpr double page_top = 480;

}  // namespace

PreviewPaper::PreviewPaper(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("pic_paper")); }

void PreviewPaper::refresh() {
    shown_ = page_.render(platform::twips::per_pixel(logicalDpiX()));
    update();
}

void PreviewPaper::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(QPoint(0, 0), shown_);
    painter.setPen(Qt::darkGray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// However the window goes, the layouts draw for the printer again.
frm_preview::frm_preview(QWidget* parent)
    : UnloadableDialog([] { layout_state().preview_mode = false; }, parent) {
    setObjectName(QStringLiteral("frm_preview"));

    lbl_paper_size = new QLabel(this);
    lbl_paper_size->setObjectName(QStringLiteral("lbl_paper_size"));
    lbl_paper_size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmb_papersize = new QComboBox(this);
    cmb_papersize->setObjectName(QStringLiteral("cmb_papersize"));
    platform::place_twips(cmb_papersize, {1200, 80, 3015, 315});
    pic_paper = new PreviewPaper(this);
    lbl_template = new QLabel(this);
    lbl_template->setObjectName(QStringLiteral("lbl_template"));
    lbl_template->setWordWrap(true);
    lbl_template->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cmd_close = new QPushButton(this);
    cmd_close->setObjectName(QStringLiteral("cmd_close"));

    const QString template_caption = QStringLiteral("Template:  ") + preview_template_caption(program_settings().Mode);
    lbl_template->setText(template_caption);
    const auto captions = [this, template_caption] {
        setWindowTitle(get_text(2901) + QStringLiteral("  ") + template_caption);
        lbl_paper_size->setText(get_text(2902));
        cmd_close->setText(get_text(2903));
        place_paper_caption();
    };
    captions();
    connect(&language_events(), &LanguageEvents::language_changed, this, captions);

    connect(cmb_papersize, &QComboBox::activated, this, [this] { cmb_papersize_click(); });
    connect(cmd_close, &QPushButton::clicked, this, [this] { cmd_close_click(); });
    fill_paper_list();
    select_paper_at_load();
    layout_state().preview_mode = true;
    add_log(QStringLiteral("Show Print Preview"), 2);
}

// The caption ends just before the paper list, on the list's line. A caption
// longer than the room there (another language) pushes the list to the right
// instead of being cut off.
void frm_preview::place_paper_caption() {
    const int gap = platform::twips_to_pixels_x(this, 60);
    const int list_left = platform::twips_to_pixels_x(this, 1200);
    const int width = lbl_paper_size->sizeHint().width();
    const int left = std::max(gap, list_left - gap - width);
    lbl_paper_size->setGeometry(left, cmb_papersize->y(), width, cmb_papersize->height());
    cmb_papersize->move(std::max(list_left, left + width + gap), cmb_papersize->y());
}

void frm_preview::fill_paper_list() {
    cmb_papersize->clear();
    cmb_papersize->addItems(paper_names_for_class(cover_state().mode_paper_class));
}

// Jewel cases and disc labels take the paper of their template and the user
// cannot change it; other cover types start on the paper in use. A paper the
// list does not hold cannot be selected: the page is then drawn for it all the
// same, and the paper of the next print stays as it was.
void frm_preview::select_paper_at_load() {
    const ProgramSettings& s = program_settings();
    QString wanted = preview_start_paper(s.Mode);
    int16_t unlisted_code = s.paper_code;
    if (preview_is_portrait(s.Mode)) {
        wanted = preview_template_paper(s.Mode);
        if (is_paper_size_name(wanted)) unlisted_code = paper_code_for_name(wanted);
        cmb_papersize->setEnabled(false);
    }
    const int entry = cmb_papersize->findText(wanted);
    if (entry >= 0) {
        cmb_papersize->setCurrentIndex(entry);
        cmb_papersize_click();
        return;
    }
    cmb_papersize->setCurrentIndex(-1);
    page_paper_code_ = unlisted_code;
    layout_state().preview_mode = true;
    draw_preview();
}

void frm_preview::cmb_papersize_click() {
    if (cmb_papersize->currentIndex() < 0) return;
    ProgramSettings& s = program_settings();
    use_preview_paper(s.Mode, cmb_papersize->currentText());
    page_paper_code_ = s.paper_code;
    layout_state().preview_mode = true;
    set_preview_orientation();
    draw_preview();
}

void frm_preview::set_preview_orientation() {
    PreviewPage& page = pic_paper->page();
    if (const auto size = preview_page_size(page_paper_code_, preview_is_portrait(program_settings().Mode)))
        page.set_page_size(size->width(), size->height());
    const QSizeF page_size(page.ScaleWidth(), page.ScaleHeight());
    platform::place_twips(pic_paper, {page_left, page_top, page_size.width(), page_size.height()});

    const PreviewWindowGeometry g = preview_window_geometry(window_room(page_size));
    const double taller = place_template_caption(g.close_left, g.close_top);
    window_width_ = g.width;
    window_height_ = g.height + taller;
    close_left_ = g.close_left;
    close_top_ = g.close_top;
    platform::set_client_twips(this, g.width - frame_width_twips, window_height_ - frame_height_twips);
    platform::place_twips(cmd_close, {g.close_left, g.close_top, 1215, 375});
}

// The template's name beside the Close button, on as many lines as it needs;
// returns how much taller than the button it is, in twips.
double frm_preview::place_template_caption(double close_left, double close_top) {
    constexpr double close_height = 375;
    const int width = platform::twips_to_pixels_x(this, close_left - 60 - page_left);
    const double height =
        std::max(close_height, platform::pixels_to_twips_y(this, lbl_template->heightForWidth(std::max(width, 1))));
    platform::place_twips(lbl_template, {page_left, close_top, close_left - 60 - page_left, height});
    return height - close_height;
}

// The page box the window is sized around. The window keeps one size
// whichever paper is chosen, so that the Close button stays where it was: room
// for the largest page the list offers, and as wide as the paper list needs.
// The title bar may cut the title; the template it names stands whole beside
// the Close button.
QSizeF frm_preview::window_room(const QSizeF& page) const {
    QSizeF room = page;
    const bool portrait = preview_is_portrait(program_settings().Mode);
    for (int i = 0; cmb_papersize->isEnabled() && i < cmb_papersize->count(); ++i)
        if (const auto size = preview_page_size(paper_code_for_name(cmb_papersize->itemText(i)), portrait))
            room = room.expandedTo(*size);
    const int list = cmb_papersize->geometry().right() + 1 + platform::twips_to_pixels_x(this, page_left);
    const double margin = preview_window_geometry(QSizeF()).width - frame_width_twips;
    room.setWidth(std::max(room.width(), platform::pixels_to_twips_x(this, list) - margin));
    return room;
}

// The preview page is the surface the layout draws on, so what is shown is
// what the printer gets, at 480 units per template inch.
void frm_preview::draw_preview() {
    set_preview_orientation();
    PreviewPage& page = pic_paper->page();
    page.clear();
    const ProgramSettings& s = program_settings();
    ProgramLayoutServices services;
    // What the printer gets: the pictures whole, not as the main window shows them.
    const CoverPictures pictures = full_pictures(cover_state().pictures);
    const LayoutJob job{page, services, pictures, s.Mode, s.Case_Type};
    run_layout(job);
    pic_paper->refresh();
}

void frm_preview::cmd_close_click() {
    layout_state().preview_mode = false;
    unload();
}

frm_preview* preview_window() { return loaded_window<frm_preview>().get(); }

frm_preview* show_preview() {
    if (preview_refused(program_settings().Mode, program_settings().Case_Type)) {
        platform::dialogs().message_box(QStringLiteral("Preview Not Available"), platform::Buttons::ok);
        return nullptr;
    }
    frm_preview* window = preview_window();
    if (window)
        window->draw_preview();  // the cover may have changed since it was drawn
    else
        window = &loaded_window<frm_preview>().load();
    main_window().apply_skin(window);
    window->set_preview_orientation();  // the skin's font sizes the template's caption
    layout_state().preview_mode = true;
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace tarvex

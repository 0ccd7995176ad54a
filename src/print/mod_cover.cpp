#include "print/mod_cover.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "print/mod_label.h"
#include "print/picture_box.h"
#include "print/print_services.h"

namespace tarvex {

CoverState& cover_state() {
    static CoverState state;
    return state;
}

namespace {

PictureBox& text_cover_box() {
    static PictureBox box(text_cover_width, text_cover_height);
    return box;
}

void redraw_text_cover() {
    const PictureBox& box = text_cover_box();
    const bool empty = box.picture().isNull() && box.display_list().empty();
    cover_state().pictures.picX = empty ? QImage() : box.image(text_cover_twips_per_pixel);
    emit cover_events().drawing_changed();
}

}  // namespace

CoverEvents& cover_events() {
    static CoverEvents events;
    return events;
}

QImage& cover_picture(CoverSlot slot) {
    CoverPictures& p = cover_state().pictures;
    switch (slot) {
    case CoverSlot::left: return p.img_left;
    case CoverSlot::right: return p.img_right;
    case CoverSlot::full: break;
    }
    return p.img_full;
}

void set_cover_picture(CoverSlot slot, const QImage& picture) {
    cover_picture(slot) = picture;
    emit cover_events().picture_changed(slot);
}

void set_cover_title(const QString& title) {
    cover_state().cover_title = title;
    emit cover_events().title_changed(title);
}

void empty_cover_pictures() {
    for (CoverSlot slot : {CoverSlot::full, CoverSlot::left, CoverSlot::right}) set_cover_picture(slot, QImage());
    cover_state().picture_path_1.clear();
    cover_state().picture_path_2.clear();
}

void clear_cover_pictures() {
    CoverState& c = cover_state();
    c.picture_path_swap.clear();
    c.picture_path_1.clear();
    c.picture_path_2.clear();
    c.next_part = 1;
    for (CoverSlot slot : {CoverSlot::full, CoverSlot::left, CoverSlot::right}) set_cover_picture(slot, QImage());
    text_cover_box().Cls();
    text_cover_box().set_picture(QImage());
    redraw_text_cover();
    emit cover_events().cleared();
    main_window().set_status(QString());
    add_log(get_text(1002), 3);
}

void clear_current_cover() {
    empty_cover_queue_rows();
    clear_cover_pictures();
}

void set_text_cover_picture(const QImage& picture) {
    text_cover_box().set_picture(picture);
    redraw_text_cover();
}

void draw_text_cover_caption(const QString& caption) {
    print_rotated_text(text_cover_box(), caption);
    redraw_text_cover();
}

void apply_cover_type_classes() {
    const ProgramSettings& s = program_settings();
    cover_state().image_class = image_class_of(s.Mode);
    cover_state().mode_paper_class = mode_paper_class_of(s.Mode, s.Case_Type);
}

void reset_cover() {
    cover_state() = CoverState{};
    reset_cover_queue();
    text_cover_box().Cls();
    text_cover_box().set_picture(QImage());
}

}  // namespace tarvex

#include "print/mod_cover.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_settings.h"
#include "print/print_services.h"

namespace tarvex {

CoverState& cover_state() {
    static CoverState state;
    return state;
}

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

void clear_current_cover() {
    empty_cover_pictures();
    CoverState& c = cover_state();
    c.pictures.picX = QImage();
    c.picture_path_swap.clear();
    c.next_part = 1;
    reset_cover_queue();
    emit cover_events().cleared();
    main_window().set_status(get_text(1002));
}

void apply_cover_type_classes() {
    const ProgramSettings& s = program_settings();
    cover_state().image_class = image_class_of(s.Mode);
    cover_state().mode_paper_class = mode_paper_class_of(s.Mode, s.Case_Type);
}

void reset_cover() { cover_state() = CoverState{}; }

}  // namespace tarvex

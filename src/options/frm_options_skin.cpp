#include "options/frm_options.h"

#include "foundation/mod_languages.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs.h"
#include "shell/frm_main.h"

#include <QListWidget>
#include <QTimer>

// The skin preview: a picked skin is shown on this window, and about three
// seconds later the user is asked once whether to keep it. Picking another
// file, Save or Close before then drops the question.
namespace tarvex {

void frm_options::filelist_skin_click() {
    stop_preview();
    const QList<QListWidgetItem*> picked = filelist_skin->selectedItems();
    chosen_skin = picked.isEmpty() ? QString() : picked.front()->text();
}

void frm_options::cmd_view_click() {
    if (chosen_skin.isEmpty()) return;
    // A skin that cannot be used is logged by the service; there is nothing to preview or ask.
    if (!Skin1.load(chosen_skin)) return;
    Skin1.apply(this);
    preview_ = SkinPreview::waiting;
    tmr_pause->start();
}

void frm_options::tmr_pause_timer() {
    if (preview_ != SkinPreview::waiting) return;
    tmr_pause->stop();
    preview_ = SkinPreview::asking;
    const platform::Answer answer = platform::dialogs().message_box(get_text(3709), platform::Buttons::yes_no);
    preview_ = SkinPreview::idle;
    if (answer == platform::Answer::yes) {
        program_settings().Current_Skin = chosen_skin;
        skin_service().load(chosen_skin);
        if (main_) {
            skin_service().apply(main_);
            main_->update();
        }
    } else {
        chosen_skin.clear();
    }
    skin_service().apply(this);
    update();
}

void frm_options::stop_preview() {
    tmr_pause->stop();
    if (preview_ == SkinPreview::waiting) preview_ = SkinPreview::idle;
}

}  // namespace tarvex

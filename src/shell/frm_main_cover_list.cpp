/*
 * Ties the main window's cover list controls to the shared cover list state and the saved
 * settings. A choice in the letter box or a press in the search-results box picks what the list
 * shows, and the update item asks for a new list; the cover list events bring the status text and
 * the count back to the labels. The connecting step needs the controls and menu actions to exist
 * already.
 */
#include "shell/frm_main_cover_list.h"

#include "foundation/mod_settings.h"
#include "platform/text_fit.h"
#include "shell/cover_list_download.h"
#include "shell/cover_list_model.h"
#include "shell/download_sections.h"
#include "shell/frm_main.h"
#include "shell/mod_main.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

namespace tarvex {
namespace {

// A line edit has no click; the search-results box reacts to a press in it.
class ClickFilter final : public QObject {
public:
    // Owned by the search box as its child, so it goes when the box does.
    ClickFilter(frm_main& window) : QObject(window.txt_search), window_(window) {}

protected:
    // The press is acted on and then passed on: the base class returns false, so the line edit
    // still gets the event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) txt_search_click(window_);
        return QObject::eventFilter(watched, event);
    }

private:
    frm_main& window_;
};

}  // namespace

void set_up_cover_list(QTreeView& list) {
    // The model comes first: until it is there the header has no sections to set a resize mode on.
    list.setModel(new CoverListModel(&list));
    keep_chosen_covers(list);
    list.setRootIsDecorated(false);
    list.setHeaderHidden(true);
    list.setUniformRowHeights(true);
    list.setAllColumnsShowFocus(true);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.header()->setStretchLastSection(false);
    list.header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list.header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
}

void cmb_letter_click(frm_main& window) {
    cover_list_state().letter = window.cmb_letter->currentText();
    // Until start-up is complete the choice reaches only the cover list state; the saved
    // Cover_Segment and the list stay as they are.
    if (!main_state().startup_complete) return;
    program_settings().Cover_Segment = window.cmb_letter->currentText();
    fill_cover_list(program_settings().download_section);
}

void txt_search_click(frm_main& window) {
    filter_cover_list(program_settings().download_section);
    window.layout[control::cmb_letter].visible = true;
    window.layout[control::txt_search].visible = false;
    window.cmb_letter->setVisible(true);
    window.txt_search->setVisible(false);
    // Showing the box again changes no text and so raises no signal; the handler is called by hand
    // to apply the letter.
    cmb_letter_click(window);
}

void show_search_view(frm_main& window) {
    window.layout[control::cmb_letter].visible = false;
    window.layout[control::txt_search].visible = true;
    window.cmb_letter->setVisible(false);
    window.txt_search->setVisible(true);
}

void mnu_update_click(frm_main& window) {
    window.setEnabled(false);
    // The completion enables the window again; a request that never started has none.
    if (!request_cover_list()) window.setEnabled(true);
}

void show_cover_count(frm_main& window, const QString& text) { platform::show_elided_right(window.lbl_count, text); }

std::vector<CoverRow> selected_cover_rows(const frm_main& window) { return selected_covers(*window.lst_covers); }

void connect_cover_list_commands(frm_main& window) {
    program_settings().download_section = valid_download_section(program_settings().download_section);
    show_cover_count(window, cover_list_state().view.count_text);
    QObject::connect(window.cmb_letter, &QComboBox::currentTextChanged, &window, [&window] { cmb_letter_click(window); });
    // Picking the entry already shown changes no text, so only activated reports it; picking
    // another raises both signals and runs the handler twice.
    QObject::connect(window.cmb_letter, &QComboBox::activated, &window, [&window] { cmb_letter_click(window); });
    window.txt_search->installEventFilter(new ClickFilter(window));
    QObject::connect(window.mnu_update, &QAction::triggered, &window, [&window] { mnu_update_click(window); });
    QObject::connect(&cover_list_events(), &CoverListEvents::status, &window,
                     [&window](const QString& text) { platform::show_elided_right(window.lbl_status, text); });
    QObject::connect(&cover_list_events(), &CoverListEvents::view_changed, &window,
                     [&window] { show_cover_count(window, cover_list_state().view.count_text); });
    connect_download_sections(window);
}

}  // namespace tarvex

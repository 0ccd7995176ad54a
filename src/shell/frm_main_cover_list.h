#pragma once
#include "shell/mod_covers.h"

#include <vector>

class QTreeView;

// The main window's cover list: lst_covers on the cover list's model, the
// letter box, lbl_count, the search-results box, File > Get Updated Covers
// List and the download-section menus.
namespace tarvex {

class frm_main;

// lst_covers as built: the model, two columns, no header.
void set_up_cover_list(QTreeView& list);
// Wires the controls before the window's load; a download section that is
// not one of the menus' becomes the default one.
void connect_cover_list_commands(frm_main& window);

// The letter box's change or click: the list by the chosen letter.
void cmb_letter_click(frm_main& window);
// A click into the search-results box: back to the current section by letter.
void txt_search_click(frm_main& window);
// The cover list shows matches (a search's or a covers-needed compare's):
// the letter box gives way to the search-results box.
void show_search_view(frm_main& window);
// File > Get Updated Covers List: the window waits until the list has come.
void mnu_update_click(frm_main& window);

// The count of covers in lbl_count: cut at the end when the label is too
// narrow for it, and whole in its tooltip.
void show_cover_count(frm_main& window, const QString& text);

// The covers selected in lst_covers, top to bottom.
std::vector<CoverRow> selected_cover_rows(const frm_main& window);

}  // namespace tarvex

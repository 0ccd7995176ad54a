// The controls of the wizard's three pages, its buttons and status bar.
#include "novarel/frm_main.h"
#include "novarel/novarel_logo.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace novarel {
namespace {

// Builds a widget from the given constructor arguments and sets its object name, by which it can
// be found at run time. The widget starts without a parent, so the caller must put it into a
// layout or into pages, which then owns it.
template <class W, class... Args>
W* named(const char* name, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Plain text format keeps markup from being interpreted: a product name with angle brackets in it,
// set later from the list, shows as it is spelled.
QLabel* label(const char* name, const QString& text) {
    auto* l = named<QLabel>(name, text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

QLabel* heading(const char* name) {
    QLabel* l = label(name, QStringLiteral("Welcome to Novarel"));
    QFont f = l->font();
    // Scales the label's own default size instead of setting a fixed one, so 10 points become 14.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel* logo(const char* name) {
    auto* l = named<QLabel>(name);
    l->setPixmap(logo_picture(1));
    l->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The fixed width makes the text column start at the same place on each page, whatever the
    // picture's own width.
    l->setFixedWidth(112);
    return l;
}

// The top of a page: the logo on the left; on the right the heading and a
// line of text, with room below for the page's own controls.
struct PageTop {
    // Plain pointers for the caller to copy into the wizard's members; the page owns the widgets
    // and its layout owns the column.
    QLabel* picture;
    QLabel* heading;
    QLabel* text;
    QVBoxLayout* column;
};

// Installs the outer layout on the page, which makes the labels children of that page. The
// returned column stays open, so the caller adds its own controls below the heading and text.
PageTop page_top(QFrame* page, const char* picture_name, const char* heading_name, const char* text_name,
                 const QString& text) {
    // The values follow the order of the fields in PageTop. Three of them have the same type, so a
    // swap would still compile and put the wrong label in place.
    PageTop top{logo(picture_name), heading(heading_name), label(text_name, text), new QVBoxLayout};
    auto* outer = new QHBoxLayout(page);
    outer->addWidget(top.picture);
    outer->addLayout(top.column, 1);
    top.column->addWidget(top.heading);
    top.column->addWidget(top.text);
    return top;
}

// Both the second and the third page show this sentence.
const QString available_text =
    QStringLiteral("The following Orlenda products or components are available for your computer");
const QString installed_text =
    QStringLiteral("The following Orlenda products or components are installed on your computer.");

}  // namespace

// pages has to exist before the page builders add to it, and build_buttons comes last because it
// puts pages into the window's layout. The order of the three page calls is their order in the
// stack, and the first one added is the page shown at the start.
void frm_main::build_pages() {
    pages = named<QStackedWidget>("pages");
    // Picture n lands at index n - 1, which update_image counts on when it reads image_count - 1.
    for (int n = 1; n <= logo_pictures; ++n) ImageList1.push_back(logo_picture(n));
    build_find_page();
    build_available_page();
    build_retrieve_page();
    build_buttons();
    resize(560, 380);
}

void frm_main::build_find_page() {
    fra_find = named<QFrame>("fra_find");
    const PageTop top = page_top(fra_find, "pic_logo", "lbl_welcome", "lbl_installed", installed_text);
    pic_logo = top.picture;
    lbl_welcome = top.heading;
    lbl_installed = top.text;
    txt_available = named<QPlainTextEdit>("txt_available");
    txt_available->setPlainText(QStringLiteral("List of Orlenda Software Currently Available"));
    txt_available->setReadOnly(true);
    top.column->addWidget(txt_available, 1);
    pages->addWidget(fra_find);
}

void frm_main::build_available_page() {
    fra_available = named<QFrame>("fra_available");
    const PageTop top = page_top(fra_available, "pic_logo1", "lbl_welcome2", "lbl_available", available_text);
    pic_logo1 = top.picture;
    lbl_welcome2 = top.heading;
    lbl_available = top.text;
    lst_available = named<QTreeWidget>("lst_available");
    lst_available->setColumnCount(1);
    lst_available->setHeaderLabels({QStringLiteral("Available Updates")});
    // The updates form a flat list, so no room is kept for expand arrows.
    lst_available->setRootIsDecorated(false);
    lbl_updated = label("lbl_updated", QStringLiteral("System is up to date."));
    lbl_updated->setAlignment(Qt::AlignCenter);
    lbl_updated->hide();
    // The list and the up-to-date label share one place: a hidden widget takes no room, so
    // whichever is visible fills the space below the text.
    top.column->addWidget(lst_available, 1);
    top.column->addWidget(lbl_updated, 1);
    pages->addWidget(fra_available);
}

void frm_main::build_retrieve_page() {
    fra_retrieve = named<QFrame>("fra_retrieve");
    const PageTop top = page_top(fra_retrieve, "pic_logo2", "lbl_retrieve", "lbl_download", available_text);
    pic_logo2 = top.picture;
    lbl_retrieve = top.heading;
    lbl_download = top.text;
    fra_download = named<QFrame>("fra_download");
    // Captions stand in column 0 and their values in column 1, while the bars, the status and the
    // overall caption span both.
    auto* grid = new QGridLayout(fra_download);
    lbl_program = label("lbl_program", QStringLiteral("Program:  "));
    lbl_app = label("lbl_app", QString());
    lbl_file = label("lbl_file", QStringLiteral("File Downloading:  "));
    lbl_dfile = label("lbl_dfile", QStringLiteral("Downloading File"));
    lbl_status = label("lbl_status", QStringLiteral("0K"));
    lbl_overall = label("lbl_overall", QStringLiteral("Overall Progress"));
    probbar_single = named<QProgressBar>("probbar_single");
    progbar_total = named<QProgressBar>("progbar_total");
    // Without wrapping, the first column stays as wide as its longest caption and the spare width
    // goes to the names.
    lbl_program->setWordWrap(false);
    lbl_file->setWordWrap(false);
    // A long name is cut to the page's width (whole in its tooltip), never
    // widening the wizard past the screen.
    for (QLabel* name : {lbl_app, lbl_dfile}) {
        name->setWordWrap(false);
        // With the Ignored policy the layout pays no heed to the width the text asks for;
        // otherwise an unwrapped name would set the page's minimum width.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    grid->addWidget(lbl_program, 0, 0);
    grid->addWidget(lbl_app, 0, 1);
    grid->addWidget(lbl_file, 1, 0);
    grid->addWidget(lbl_dfile, 1, 1);
    grid->addWidget(probbar_single, 2, 0, 1, 2);
    grid->addWidget(lbl_status, 3, 0, 1, 2);
    grid->addWidget(lbl_overall, 4, 0, 1, 2);
    grid->addWidget(progbar_total, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // This label and the results list both start hidden. finish_downloads hides fra_download and
    // then show_outcomes reveals one of the two in its place.
    lbl_updated2 = label("lbl_updated2", QStringLiteral("System is up to date."));
    lbl_updated2->setAlignment(Qt::AlignCenter);
    lbl_updated2->hide();
    lst_results = named<QListWidget>("lst_results");
    // A reason is a sentence: it wraps inside its row rather than being cut.
    lst_results->setWordWrap(true);
    lst_results->setTextElideMode(Qt::ElideNone);
    // Lays the rows out again when the list changes width, so the wrapped reasons follow the new
    // width.
    lst_results->setResizeMode(QListView::Adjust);
    lst_results->hide();
    top.column->addWidget(fra_download);
    top.column->addWidget(lbl_updated2, 1);
    top.column->addWidget(lst_results, 1);
    // While only the progress controls are visible, this spacer takes the spare height and keeps
    // them at the top. Once the label or the list appears, its stretch of 1 wins over the spacer's
    // 0.
    top.column->addStretch();
    pages->addWidget(fra_retrieve);
}

void frm_main::build_buttons() {
    cmd_help = named<QPushButton>("cmd_help", QStringLiteral("Help"));
    cmd_back = named<QPushButton>("cmd_back", QStringLiteral("Back"));
    cmd_next = named<QPushButton>("cmd_next", QStringLiteral("Next"));
    cmd_cancel = named<QPushButton>("cmd_cancel", QStringLiteral("Cancel"));
    // Help has nothing to show.
    cmd_help->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd_help);
    // The stretch keeps Help at the left edge and pushes the other three buttons to the right.
    buttons->addStretch();
    buttons->addWidget(cmd_back);
    buttons->addWidget(cmd_next);
    buttons->addWidget(cmd_cancel);
    StatusBar1 = named<QStatusBar>("StatusBar1");
    status_panel = named<QLabel>("status_panel");
    status_panel->setTextFormat(Qt::PlainText);
    status_panel->setContentsMargins(6, 0, 6, 0);
    // A refusal is said whole, on a second line if need be, never widening the window.
    status_panel->setWordWrap(true);
    StatusBar1->addWidget(status_panel, 1);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Installing this layout on the wizard makes the stack, the line, the buttons and the status
    // bar its children, so they are deleted with it. Its margins are zero so the status bar
    // reaches the window's edges; body brings its own margins for the rest.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 8);
    body->addWidget(pages, 1);
    body->addWidget(line);
    body->addLayout(buttons);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar1);
}

}  // namespace novarel

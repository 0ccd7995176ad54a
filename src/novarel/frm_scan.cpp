/*
 * Runs the product scan behind a small progress window and then hands over to the wizard.
 * Form_Load starts the update list first, so it can load during the pauses between steps.
 * next_step scans one product per call and sets the timer for the next, until finish fills the
 * wizard's first page and only then shows it.
 */
#include "novarel/frm_scan.h"

#include "novarel/frm_main.h"
#include "novarel/mod_products.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace novarel {

constexpr int scan_steps = 3;

frm_scan::frm_scan(frm_main& wizard, QWidget* parent) : QWidget(parent), wizard_(wizard) {
    setObjectName(QStringLiteral("frm_scan"));
    setWindowTitle(QString());
    lbl_scan = new QLabel(QStringLiteral("Scanning your computer for Orlenda products"), this);
    lbl_scan->setObjectName(QStringLiteral("lbl_scan"));
    lbl_scan->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(lbl_scan);
    layout->addWidget(ProgressBar1);
    setMinimumWidth(380);
}

void frm_scan::Form_Load() {
    show();
    wizard_.fetch_update_list();
    ProgressBar1->setRange(0, scan_steps);
    ProgressBar1->setValue(0);
    step_ = 0;
    next_step();
}

// One product per step, then a pause on a timer so the list keeps loading
// and the window keeps painting.
void frm_scan::next_step() {
    // Tested before counting up: calls one to three scan products 1 to 3, and the fourth finishes,
    // so the full bar stays visible for one pause.
    if (step_ == scan_steps) {
        finish();
        return;
    }
    ++step_;
    scan_product(step_);
    ProgressBar1->setValue(step_);
    QTimer::singleShot(pause_ms_, this, [this] { next_step(); });
}

void frm_scan::finish() {
    wizard_.load_form();
    hide();
    wizard_.show();
    wizard_.activateWindow();
}

}  // namespace novarel

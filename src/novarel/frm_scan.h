#pragma once
#include <QWidget>

class QLabel;
class QProgressBar;

// The small window that shows while Novarel looks for the vendor's products;
// the update list loads meanwhile. Three steps a second apart, on timers.
namespace novarel {

class frm_main;

class frm_scan : public QWidget {
    Q_OBJECT
public:
    explicit frm_scan(frm_main& wizard, QWidget* parent = nullptr);

    // Shows the window, starts the list loading and the steps of the scan.
    void Form_Load();
    // The time between two steps (tests shorten it).
    void set_pause_ms(int ms) { pause_ms_ = ms; }
    int step() const { return step_; }

    QLabel* lbl_scan = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

private:
    void next_step();
    void finish();

    frm_main& wizard_;
    int pause_ms_ = 1000;
    int step_ = 0;
};

}  // namespace novarel

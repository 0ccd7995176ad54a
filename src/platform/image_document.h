#pragma once
#include "platform/image_codec.h"
#include "platform/image_text.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QVector>
#include <QPointF>
#include <deque>
#include <optional>

// The picture the image tool edits, with what goes with it: its file name and
// type code, the modified flag, the selection, the save and drawing settings,
// and the undo and redo steps. Every change takes an undo text: "" records a
// step named after the operation, "no undo" records none, any other text
// records a step of that name.
namespace platform {

inline constexpr const char* no_undo = "no undo";

// One of the two drawing settings (the picture's and the mouse tools').
struct DrawSettings {
    int width = 5;                  // pixels
    int style = 0;                  // 0 solid, 1 dash, 2 dot
    QColor pen = Qt::black;
    std::optional<QColor> fill;     // none: shapes are not filled
    double alpha = 1.0;             // 0 to 1
};

// How much the kept steps may cost; the oldest go first.
struct UndoBudget {
    qint64 max_bytes = 512LL * 1024 * 1024;
    int max_steps = 30;
};

class ImageDocument : public QObject {
    Q_OBJECT
public:
    explicit ImageDocument(QObject* parent = nullptr);

    bool empty() const { return picture_.isNull(); }
    bool modified() const { return modified_; }
    int width() const { return picture_.width(); }
    int height() const { return picture_.height(); }
    int depth() const { return picture_.isNull() ? 0 : picture_.depth(); }
    QString file_name() const { return file_name_; }
    ImageType type() const { return type_; }
    const QImage& picture() const { return picture_; }

    struct Pixel {
        QRgb colour = 0;
        int palette_index = 0;  // 0 for pictures without a colour table
        int red = 0, green = 0, blue = 0, alpha = 0;
    };
    std::optional<Pixel> pixel(int x, int y) const;

    // A picture handed over (by a file, the scanner, a download). `operation`
    // names the step when `undo_text` is empty. Only types this program can
    // write again keep their code; others get 0, so Save asks for a name.
    void load(const QImage& picture, const QString& undo_text, const QString& operation,
              const QString& file_name = {}, ImageType type = ImageType::other);
    // Pushes the current picture as a step named `text`.
    void add_undo_point(const QString& text);
    // Saves as `type` to `path`; on success the picture takes that name and
    // type and is no longer modified. False with `error` set otherwise.
    bool save(const QString& path, ImageType type, QString* error = nullptr);
    // Empties the picture (a step "Close" unless told otherwise).
    void clear(const QString& undo_text = {});
    // 5: 24-bit RGB, 6: 32-bit RGB with alpha.
    bool convert_mode(int mode, const QString& undo_text = {});

    enum class Shape { line, lines, rectangle, ellipse, freehand };
    // Draws with `settings` through `points` (picture pixels; two for a line,
    // rectangle or ellipse, their corners). A step named after the shape.
    bool draw_shape(Shape shape, const QVector<QPointF>& points, const DrawSettings& settings,
                    const QString& undo_text = {});

    // Undo and redo; index 0 is the latest step.
    int undo_count() const { return int(undo_.size()); }
    int redo_count() const { return int(redo_.size()); }
    QString undo_name(int i) const;
    QString redo_name(int i) const;
    // Undoes (redoes) `steps` steps; false when there are fewer.
    bool undo(int steps = 1);
    bool redo(int steps = 1);
    void set_undo_budget(const UndoBudget& budget);
    const UndoBudget& undo_budget() const { return budget_; }

    // The selection in picture pixels; empty when there is none.
    QRect selection() const { return selection_; }
    void set_selection(const QRect& area);

    const SaveSettings& save_settings() const { return save_settings_; }
    // False (settings unchanged, `error` set) for values outside their ranges.
    bool set_save_settings(const SaveSettings& settings, QString* error = nullptr);

    DrawSettings& picture_drawing() { return drawing_[0]; }
    DrawSettings& tool_drawing() { return drawing_[1]; }
    // The font and colour text is drawn with.
    TextSettings& text_settings() { return text_; }
    const TextSettings& text_settings() const { return text_; }

    // Why a picture of w x h cannot be made (a side below 1 or above 32767,
    // or more pixels than the budget); empty when it can.
    static QString size_refusal(qint64 w, qint64 h);

    // The whole-picture operations. Each is one step named after it when
    // `undo_text` is empty; on failure the picture is unchanged and `error`
    // says why.
    // A canvas of w x h filled with `fill`; the old picture's top-left corner lands at (x, y).
    bool resize_canvas(int w, int h, QColor fill, int x, int y, const QString& undo_text, QString* error);
    // Resampled to w x h with one of the 22 methods (resample_filter_name).
    bool resample(int w, int h, int method, const QString& undo_text, QString* error);
    // Turned clockwise by `angle` degrees; uncovered corners get `fill`.
    bool rotate(float angle, QColor fill, const QString& undo_text, QString* error);
    // A new picture: type 0 24-bit RGB, 1 32-bit RGB with alpha.
    bool create(int w, int h, QColor background, int type, const QString& undo_text, QString* error);
    bool crop(const QRect& area, const QString& undo_text, QString* error);
    // `overlay` laid over the picture with its top-left corner at (x, y).
    bool merge(const QImage& overlay, int x, int y, const QString& undo_text, QString* error);
    // Text with the text settings, as one line at (x, y) or, when `block`,
    // wrapped into a block w wide (h high; 0: as high as the text needs).
    bool draw_text(const QString& text, const TextPlacement& place, const QString& undo_text, QString* error);

signals:
    void picture_changed();

private:
    struct State {
        QImage picture;
        QString file_name;
        ImageType type = ImageType::other;
        QRect selection;
    };
    struct Step {
        QString name;
        State state;
    };
    State current() const;
    void restore(const State& state);
    // Records the current state before a change, by the undo-text rule.
    void record(const QString& undo_text, const QString& operation);
    void trim();
    // Moves `steps` steps from one history to the other, restoring as it goes.
    bool walk(std::deque<Step>& from, std::deque<Step>& to, int steps);
    // Makes `changed` the picture as one step named `operation`.
    void replace_picture(QImage changed, const QString& undo_text, const QString& operation);

    QImage picture_;
    QString file_name_;
    ImageType type_ = ImageType::other;
    bool modified_ = false;
    QRect selection_;
    SaveSettings save_settings_;
    DrawSettings drawing_[2];
    TextSettings text_;
    std::deque<Step> undo_;  // front: latest
    std::deque<Step> redo_;
    UndoBudget budget_;
};

}  // namespace platform

// Overlay picture and overlay text. Positions are kept in picture pixels and
// everything drawn over the picture goes through the view's one mapping, so
// what the user sees placed is what is merged, at any zoom and scroll.
#include "image_tool/frm_img_text.h"
#include "image_tool/frm_imgtool.h"
#include "image_tool/mod_imgtool.h"
#include "platform/dialogs.h"
#include "print/print_services.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tarvex {

void frm_imgtool::overlay_image() {
    platform::dialogs().message_box(
        QStringLiteral("Select image to overlay, position image with mouse, then double click to finalize position"));
    const std::optional<QString> chosen = ask_image_file();
    if (!chosen) return;
    // Read first: a file that cannot be read leaves everything as it was.
    const auto decoded = platform::ImageCodec::load_file(*chosen);
    if (!decoded.ok()) {
        RaiseError(decoded.error, QStringLiteral("Overlay Image"));
        return;
    }
    // Choosing again while positioning keeps the tool the user had before.
    if (!overlay_active_) saved_mouse_tool_ = ImgX->mouse_tool();
    overlay_active_ = true;
    overlay_dragging_ = false;
    ImgX->set_mouse_tool(platform::MouseTool::none);
    overlay_picture_ = decoded.image;
    // It starts where it was left, unless that is out of sight (the view was
    // scrolled or zoomed since): then at the view's top left corner.
    const QRectF seen(ImgX->window_to_picture(QPointF(0, 0)),
                      ImgX->window_to_picture(QPointF(ImgX->viewport()->width(), ImgX->viewport()->height())));
    if (!seen.intersects(QRectF(overlay_pos_, overlay_picture_.size())))
        overlay_pos_ = QPoint(std::max(0, int(std::ceil(seen.left()))), std::max(0, int(std::ceil(seen.top()))));
    ImgX->redraw();
}

void frm_imgtool::ImgX_DblClick() {
    if (!overlay_active_) return;
    overlay_active_ = false;
    overlay_dragging_ = false;
    ImgX->set_mouse_tool(saved_mouse_tool_);
    QString error;
    if (!document.merge(overlay_picture_, overlay_pos_.x(), overlay_pos_.y(), QString(), &error))
        RaiseError(error, QStringLiteral("Overlay Image"));
    ImgX->redraw();
}

void frm_imgtool::overlay_mouse_down(Qt::MouseButton button, int x, int y) {
    if (!overlay_active_) return;
    if (ImgX->mouse_tool() == platform::MouseTool::pan && button == Qt::RightButton) return;
    const QPoint at = overlay_pos_;
    // Strictly inside: a press on the edge itself does not pick the overlay up.
    if (at.x() < x && x < at.x() + overlay_picture_.width() && at.y() < y && y < at.y() + overlay_picture_.height()) {
        drag_offset_ = QPoint(x, y) - at;
        overlay_dragging_ = true;
    }
}

void frm_imgtool::overlay_mouse_move(int x, int y) {
    if (!overlay_dragging_) return;
    overlay_pos_ = QPoint(x, y) - drag_offset_;
    ImgX->redraw();
}

void frm_imgtool::paint_over_picture(QPainter& painter) {
    if (overlay_active_ && !overlay_picture_.isNull()) {
        painter.save();
        painter.setTransform(ImgX->picture_transform());
        painter.drawImage(overlay_pos_, overlay_picture_);
        painter.restore();
        // The frame lies 4 picture pixels outside the overlay, drawn 4 screen pixels wide.
        const QRectF frame(QPointF(overlay_pos_ - QPoint(4, 4)),
                           QPointF(overlay_pos_ + QPoint(overlay_picture_.width() + 4, overlay_picture_.height() + 4)));
        painter.save();
        painter.setPen(QPen(Qt::red, 4));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(ImgX->picture_to_window(frame));
        painter.restore();
    }
    if (open_overlay_dialog) {
        painter.save();
        painter.setTransform(ImgX->picture_transform());
        // Only what lands on the picture is shown, as only that is drawn into it.
        painter.setClipRect(document.picture().rect());
        open_overlay_dialog->Draw(painter);
        painter.restore();
    }
}

void frm_imgtool::overlay_text() {
    auto* dialog = new frm_img_text(*this);
    open_overlay_dialog = dialog;
    main_window().apply_skin(dialog);
    ImgX->redraw();
    dialog->exec();
    delete dialog;
    open_overlay_dialog = nullptr;
    ImgX->redraw();
}

}  // namespace tarvex

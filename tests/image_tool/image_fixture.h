/*
 * Gives each test its own frm_imgtool and opens files through its menu, with the dialog answer
 * queued beforehand. The window is created after the base set-up and deleted before the base
 * tear-down, so it lives only while the base fixture is set up.
 */
#pragma once
// The image tool window on recording printers and scripted dialogs.
#include "image_tool/frm_imgtool.h"
#include "support/print_world.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace image_testing {

using namespace tarvex;
using namespace print_testing;

inline QByteArray png_bytes(QColor colour, QSize size = {6, 4}) { return picture_bytes("png", colour, size); }

class ImageTool : public print_testing::DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        window = new frm_imgtool();
    }
    void TearDown() override {
        EXPECT_EQ(dialogs.script.unscripted(), 0) << dialogs.script.problems().join("; ").toStdString();
        // The guarded pointer is null if the window is already gone, and deleting null does
        // nothing.
        delete window.data();
        DispatcherTest::TearDown();
    }
    QString file(const QString& name, const QByteArray& bytes) const {
        return places.write(QStringLiteral("files/") + name, bytes);
    }
    void open(const QString& path) {
        // Must come before the trigger, which is what asks for the file.
        dialogs.script.answer_open({path});
        window->mnu_open->trigger();
    }
    QString error_text() const {
        for (const auto& q : dialogs.script.questions())
            if (q.kind == platform::DialogKind::message && q.icon == platform::Icon::critical) return q.text;
        return {};
    }
    QPointer<frm_imgtool> window;
};

}  // namespace image_testing

using namespace image_testing;

#pragma once
#include "foundation/mod_log.h"
#include "platform/dialogs_scripted.h"
#include "print/mod_templates.h"
#include "template_editor/mod_tmpbuilder.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>

namespace tarvex {
inline void PrintTo(const editor_value& value, std::ostream* os) { *os << '"' << value.text().toStdString() << '"'; }
inline void PrintTo(const EditorGeometry& g, std::ostream* os) {
    for (const editor_value* value : {&g.TopX1, &g.TopY1, &g.Height1, &g.Width1, &g.TopX2, &g.TopY2, &g.Height2,
                                      &g.Width2, &g.Circle1, &g.Circle2}) {
        PrintTo(*value, os);
        *os << ' ';
    }
}
}  // namespace tarvex

// A fresh editor and empty template tables for every test, with the paper and
// type chosen as the window does when it opens them.
namespace editor_testing {

class EditorTest : public ::testing::Test {
protected:
    // The program state is fresh at every test's start; every log line is kept.
    void SetUp() override { tarvex::log_state().logging_level = [] { return 3; }; }

    // The paper, then the type, as a user picks them.
    static void open_on(const QString& paper, const QString& type) {
        tarvex::paper_click(paper);
        tarvex::change_template_type(type);
    }
    static tarvex::TemplateEditorState& editor() { return tarvex::template_editor_state(); }
    static tarvex::EditorGeometry& values() { return editor().editor_template; }
    static QString text(tarvex::editor_box box) { return tarvex::editor_box_state(box).text; }
    static void type(tarvex::editor_box box, const QString& t) { tarvex::set_box_text(box, t); }
    static tarvex::editor_value v(const char* text) { return tarvex::editor_value(QString::fromUtf8(text)); }

    QStringList messages() const {
        QStringList out;
        for (const auto& q : dialogs.script.questions()) out << q.text;
        return out;
    }
    QStringList log_lines() const {
        QStringList out;
        for (const tarvex::LogRow& row : tarvex::log_state().rows) out << row.message;
        return out;
    }

    platform::ScriptedDialogsScope dialogs;
};

inline const QString letter = QStringLiteral("8 1/2 x 11");
inline const QString a4 = QStringLiteral("A4, 210 x 297 mm");

}  // namespace editor_testing

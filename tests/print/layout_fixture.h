#pragma once
#include "print/mod_print_layout.h"
#include "print/mod_templates.h"
#include "print/recording_surface.h"
#include "pdf_raster.h"
#include "support/print_world.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <vector>

// Shared pieces of the layout tests: scripted services, template rows built in
// code, and solid pictures that tell themselves apart by colour.
namespace layout_testing {

class ScriptedServices : public tarvex::LayoutServices {
public:
    QString remembered_template(tarvex::template_type family) override { return remembered[family]; }
    void set_remembered_template(tarvex::template_type family, const QString& name) override {
        remembered[family] = name;
    }
    bool cut_lines_on() override { return cut_lines; }
    bool fold_lines_on() override { return fold_lines; }
    bool ask_yes_no(const QString& text) override {
        questions << text;
        if (answers.empty()) return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void show_message(const QString& text) override { messages << text; }
    QString get_text(int number) override { return QStringLiteral("T%1").arg(number); }
    void add_log(const QString& text, int level) override { log << QStringLiteral("%1|%2").arg(level).arg(text); }

    std::map<tarvex::template_type, QString> remembered;
    bool cut_lines = true;
    bool fold_lines = false;
    std::deque<bool> answers;  // Yes when empty
    QStringList questions;
    QStringList messages;
    QStringList log;
};

// Pictures of the cover: full red, left green, right blue, picX yellow.
inline tarvex::CoverPictures coloured_pictures() {
    return {solid(Qt::red), solid(Qt::green), solid(Qt::blue), solid(Qt::yellow)};
}

// A template row of one area (DVD, in-lay, Mini-Disc, VHS, ZIP), in inches.
inline tarvex::template_record area_template(const QString& name, const QString& top_x, const QString& top_y,
                                             const QString& height, const QString& width,
                                             const QString& certified = QStringLiteral("True")) {
    tarvex::template_record r;
    r.Template_Name = name;
    r.TopX1 = top_x;
    r.TopY1 = top_y;
    r.Height1 = height;
    r.Width1 = width;
    r.Paper_Size = QStringLiteral("8 1/2 x 11");
    r.Certified = certified;
    return r;
}

// Puts the rows into a family (rows 1..n) and sets its count.
using print_testing::set_family;

// Layouts drawn with a printer line width of 5 (templates and layout state are fresh at each test's start).
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override { tarvex::layout_state().printer_line_width = 5; }
    // Makes `row` the only template of its family and the remembered one.
    void use(tarvex::template_type family, const tarvex::template_record& row) {
        set_family(family, {row});
        services.remembered[family] = row.Template_Name;
    }
    tarvex::LayoutJob job(platform::PrintSurface& surface, const QString& mode, const QString& case_type = {}) {
        return tarvex::LayoutJob{surface, services, pictures, mode, case_type};
    }
    ScriptedServices services;
    tarvex::CoverPictures pictures = coloured_pictures();
};

// Exact coordinates of a recorded call.
inline std::vector<double> args(const tarvex::RecordedCall& call) { return call.args; }

}  // namespace layout_testing

#include "foundation/mod_log.h"
#include "platform/dialogs_scripted.h"
#include "print/mod_templates.h"
#include "print/template_printable.h"
#include "support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

// The Templates.dat the program ships: it reads cleanly, writes back byte for
// byte, holds every template the settings defaults and the print engine name,
// and every template lies on its paper.
using namespace tarvex;
using testing_support::TestPlaces;

namespace {

struct Paper {
    double short_side;
    double long_side;
};

// The print window's paper names and their sheets, in inches.
const std::map<QString, Paper> papers = {
    {"8 1/2 x 11", {8.5, 11.0}},        {"8 1/2 x 14", {8.5, 14.0}},
    {"A4, 210 x 297 mm", {8.27, 11.69}}, {"A3, 297 x 420 mm", {11.69, 16.54}},
    {"A5, 148 x 210 mm", {5.83, 8.27}},  {"11 x 17", {11.0, 17.0}},
};

// Tags in template names and the paper they stand for.
const std::map<QString, QString> tag_paper = {
    {"[Letter]", "8 1/2 x 11"}, {"[US]", "8 1/2 x 11"}, {"[Legal]", "8 1/2 x 14"},
    {"[A4]", "A4, 210 x 297 mm"}, {"[A3]", "A3, 297 x 420 mm"}, {"[A5]", "A5, 148 x 210 mm"},
};

struct Rect {
    double x, y, w, h;
};

// Loads the shipped file into the tables in a sandbox.
struct ShippedFile {
    ShippedFile() {
        const QString dest = places.shared_dir() + "/Templates.dat";
        original = testing_support::read_all(testing_support::source_dir() + "/data/Templates.dat");
        QFile out(dest);
        if (out.open(QIODevice::WriteOnly)) out.write(original);
        out.close();
        loaded = load_templates_dat();
    }
    TestPlaces places;
    platform::ScriptedDialogsScope dialogs;
    QByteArray original;
    bool loaded = false;
};

double inches(const QString& value, const char* what, const QString& name) {
    const auto v = template_inches(value);
    EXPECT_TRUE(v.has_value()) << what << " of " << name.toStdString() << " is \"" << value.toStdString() << '"';
    return v.value_or(0);
}

// Where the print engine puts each panel of a template, in inches from the
// sheet's top-left corner. Positions are measured from the sheet's centre;
// jewel cases and disc labels print on an upright sheet, the rest across.
std::vector<Rect> panels(template_type type, const template_record& t, double sheet_w, double sheet_h) {
    const QString& n = t.Template_Name;
    const double cx = sheet_w / 2, cy = sheet_h / 2;
    switch (type) {
    case template_type::Disc: {
        const double d = inches(t.Circle1, "Circle1", n);
        std::vector<Rect> out{{cx - inches(t.TopX1, "TopX1", n), cy - inches(t.TopY1, "TopY1", n), d, d}};
        if (!t.TopX2.isEmpty() && !t.TopY2.isEmpty())
            out.push_back({cx - inches(t.TopX2, "TopX2", n), cy + inches(t.TopY2, "TopY2", n), d, d});
        return out;
    }
    case template_type::Jewel: {
        std::vector<Rect> out;
        const Rect p1{cx - inches(t.TopX1, "TopX1", n), cy - inches(t.TopY1, "TopY1", n),
                      inches(t.Width1, "Width1", n), inches(t.Height1, "Height1", n)};
        const Rect p2{cx - inches(t.TopX2, "TopX2", n), cy + inches(t.TopY2, "TopY2", n),
                      inches(t.Width2, "Width2", n), inches(t.Height2, "Height2", n)};
        for (const Rect& p : {p1, p2})
            if (p.w > 0 && p.h > 0) out.push_back(p);
        return out;
    }
    case template_type::DVD: {
        // A full cover keeps the template's own position; the split covers
        // centre the same size. Both must lie on the sheet.
        const double w = inches(t.Width1, "Width1", n), h = inches(t.Height1, "Height1", n);
        const Rect full{std::max(cx - inches(t.TopX1, "TopX1", n), 0.0), cy - inches(t.TopY1, "TopY1", n), w, h};
        return {full, {cx - w / 2, cy - h / 2, w, h}};
    }
    default: {  // in-lays, Mini-Disc, VHS and ZIP covers are centred
        const double w = inches(t.Width1, "Width1", n), h = inches(t.Height1, "Height1", n);
        return {{cx - w / 2, cy - h / 2, w, h}};
    }
    }
}

bool inside(const Rect& r, double w, double h, double margin) {
    const double eps = 1e-9;
    return r.w > 0 && r.h > 0 && r.x >= margin - eps && r.y >= margin - eps && r.x + r.w <= w - margin + eps &&
           r.y + r.h <= h - margin + eps;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

TEST(ShippedTemplates, ReadCleanlyAndWriteBackByteForByte) {
    ShippedFile shipped;
    ASSERT_FALSE(shipped.original.isEmpty());
    ASSERT_TRUE(shipped.loaded);
    EXPECT_TRUE(shipped.dialogs.script.questions().empty());
    EXPECT_EQ(template_state().templates_version, "5.0.0");
    int sum = 0;
    for (const auto& f : template_families()) {
        EXPECT_GE(template_count(f.type), 2) << f.type_value;
        sum += template_count(f.type);
    }
    EXPECT_EQ(sum, template_state().template_total);

    ASSERT_TRUE(save_templates_dat());
    EXPECT_EQ(testing_support::read_all(shipped.places.shared_dir() + "/Templates.dat"), shipped.original);
}

TEST(ShippedTemplates, HoldEveryNameTheProgramAsksFor) {
    ShippedFile shipped;
    ASSERT_TRUE(shipped.loaded);
    const std::vector<std::pair<template_type, QString>> wanted = {
        {template_type::Disc, "Avery [US] Regular"},
        {template_type::Jewel, "Avery [US] Regular"},
        {template_type::DVD, "Alpha Single DVD Case [Letter]"},
        {template_type::DVD, "MeritLine DVD Case Insert [A4]"},
        {template_type::DVD, "SureThing DVD Case Insert [Legal]"},
        {template_type::Inlay, "No Fold Inlay [Letter]"},
        {template_type::Inlay, "DVD No Fold In-Lay"},
        {template_type::Inlay, "DVD Single Fold In-Lay"},
        {template_type::MiniDisc_Jewel, "Generic Mini-Disc Case [Letter]"},
        {template_type::VHS, "Generic VHS [Letter]"},
        {template_type::ZipDisc, "Generic Zip Cover [Letter]"},
    };
    for (const auto& [type, name] : wanted)
        EXPECT_TRUE(find_template(type, name)) << family_info(type).type_value << ": " << name.toStdString();
}

TEST(ShippedTemplates, NamesPapersAndFlagsAgree) {
    ShippedFile shipped;
    ASSERT_TRUE(shipped.loaded);
    for (const auto& f : template_families()) {
        std::set<QString> seen;
        for (int row = 1; row <= template_count(f.type); ++row) {
            const template_record t = template_row_record(f.type, row);
            SCOPED_TRACE(t.Template_Name.toStdString());
            EXPECT_FALSE(t.Template_Name.isEmpty());
            EXPECT_EQ(t.Template_Name, t.Template_Name.trimmed());
            EXPECT_TRUE(seen.insert(t.Template_Name).second) << "twice in " << f.type_value;
            EXPECT_TRUE(papers.count(t.Paper_Size)) << t.Paper_Size.toStdString();
            EXPECT_TRUE(t.Certified == "True" || t.Certified == "False");
            for (const auto& [tag, paper] : tag_paper)
                if (t.Template_Name.contains(tag)) {
                    EXPECT_EQ(t.Paper_Size, paper) << tag.toStdString();
                }
        }
    }
}

TEST(ShippedTemplates, EveryPanelLiesOnItsPaper) {
    ShippedFile shipped;
    ASSERT_TRUE(shipped.loaded);
    for (const auto& f : template_families()) {
        const bool upright = f.type == template_type::Disc || f.type == template_type::Jewel;
        for (int row = 1; row <= template_count(f.type); ++row) {
            const template_record t = template_row_record(f.type, row);
            SCOPED_TRACE(t.Template_Name.toStdString());
            const auto paper = papers.find(t.Paper_Size);
            ASSERT_NE(paper, papers.end());
            const double w = upright ? paper->second.short_side : paper->second.long_side;
            const double h = upright ? paper->second.long_side : paper->second.short_side;
            const std::vector<Rect> placed = panels(f.type, t, w, h);
            ASSERT_FALSE(placed.empty());
            // Tested templates stay clear of the quarter inch most printers cannot reach.
            const double margin = t.Certified == "True" ? 0.25 : 0.0;
            for (const Rect& r : placed)
                EXPECT_TRUE(inside(r, w, h, margin))
                    << "panel " << r.x << "," << r.y << " " << r.w << "x" << r.h << " on " << w << "x" << h;
            // The DVD full cover is refused when its top is not at least one twip down.
            if (f.type == template_type::DVD) {
                EXPECT_GE(placed[0].y * 1440, 1.0);
            }
            // Two discs or two jewel panels never cover each other.
            if (f.type == template_type::Disc || f.type == template_type::Jewel) {
                for (size_t i = 1; i < placed.size(); ++i) EXPECT_FALSE(overlap(placed[0], placed[i]));
            }
            if (f.type == template_type::Disc) {
                const double hole = inches(t.Circle2, "Circle2", t.Template_Name);
                EXPECT_GT(hole, 0);
                EXPECT_LT(hole, inches(t.Circle1, "Circle1", t.Template_Name) / 2);
            }
        }
    }
}

// A template is marked tested only when its geometry was checked against a
// published layout: the label sheet's own (two 4.625-inch labels with a
// 1.625-inch hole, corners 1.9375 inch from the left and 0.6875 and 5.6875
// inch from the top of a Letter sheet), or for plain paper the case insert's
// published size (DVD case 10.75 x 7.25 inch; jewel case front 120 x 120 mm,
// back card 150 x 118 mm).
TEST(ShippedTemplates, TestedTemplatesMatchTheirPublishedLayout) {
    ShippedFile shipped;
    ASSERT_TRUE(shipped.loaded);
    struct Published {
        template_type family;
        QString name;
        std::vector<Rect> panels;  // sizes always; positions only where the sheet fixes them (x, y >= 0)
    };
    const Rect dvd{-1, -1, 10.75, 7.25};
    const Rect jewel_front{-1, -1, 120 / 25.4, 120 / 25.4}, jewel_back{-1, -1, 150 / 25.4, 118 / 25.4};
    const std::vector<Published> published = {
        {template_type::Disc, "Avery [US] Regular", {{1.9375, 0.6875, 4.625, 4.625}, {1.9375, 5.6875, 4.625, 4.625}}},
        {template_type::DVD, "Alpha Single DVD Case [Legal]", {dvd, dvd}},
        {template_type::DVD, "Alpha Single DVD Case [A4]", {dvd, dvd}},
        {template_type::Jewel, "Jewel Case Front and Back [Letter]", {jewel_front, jewel_back}},
        {template_type::Jewel, "Jewel Case Front and Back [A4]", {jewel_front, jewel_back}},
    };
    // Two decimals is all the file keeps: 0.005 inch, and the metric sizes' own rounding.
    const double tolerance = 0.0101;
    std::set<QString> certified;
    for (const auto& f : template_families())
        for (int row = 1; row <= template_count(f.type); ++row) {
            const template_record t = template_row_record(f.type, row);
            if (t.Certified == "True") certified.insert(QLatin1String(f.type_value) + ": " + t.Template_Name);
        }
    std::set<QString> checked;
    for (const Published& p : published) {
        SCOPED_TRACE(p.name.toStdString());
        const auto row = find_template(p.family, p.name);
        ASSERT_TRUE(row);
        const template_record t = template_row_record(p.family, *row);
        EXPECT_EQ(t.Certified, "True");
        checked.insert(QLatin1String(family_info(p.family).type_value) + ": " + p.name);
        const Paper paper = papers.at(t.Paper_Size);
        const bool upright = p.family == template_type::Disc || p.family == template_type::Jewel;
        const std::vector<Rect> placed = panels(p.family, t, upright ? paper.short_side : paper.long_side,
                                                upright ? paper.long_side : paper.short_side);
        ASSERT_EQ(placed.size(), p.panels.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_NEAR(placed[i].w, p.panels[i].w, tolerance) << "panel " << i;
            EXPECT_NEAR(placed[i].h, p.panels[i].h, tolerance) << "panel " << i;
            if (p.panels[i].x >= 0) {
                EXPECT_NEAR(placed[i].x, p.panels[i].x, tolerance) << "panel " << i;
            }
            if (p.panels[i].y >= 0) {
                EXPECT_NEAR(placed[i].y, p.panels[i].y, tolerance) << "panel " << i;
            }
        }
        if (p.family == template_type::Disc) {
            EXPECT_NEAR(*template_inches(t.Circle2), 1.625, tolerance);
        }
    }
    EXPECT_EQ(certified, checked) << "a tested template without a published layout to check it against";
}

// The check the template editor refuses a template by (and a commit stops at)
// passes every shipped template.
TEST(ShippedTemplates, EveryTemplatePassesThePrintabilityCheck) {
    ShippedFile shipped;
    ASSERT_TRUE(shipped.loaded);
    int checked = 0;
    for (const auto& f : template_families()) {
        for (int row = 1; row <= template_count(f.type); ++row) {
            const template_record t = template_row_record(f.type, row);
            SCOPED_TRACE(std::string(f.type_value) + ": " + t.Template_Name.toStdString());
            EXPECT_FALSE(unprintable_size(f.type, t).has_value());
            const auto fault = sheet_fault(f.type, t);
            EXPECT_FALSE(fault.has_value()) << (fault ? fault->value : 0);
            ++checked;
        }
    }
    EXPECT_EQ(checked, template_state().template_total);
}

/*
 * Checks the number, zoom and tool helpers on their own and then the same features through the
 * tool window. The first three tests are tables of inputs and expected results and need no window.
 * The others act through a signal, a menu action or a wheel event and read the outcome from the
 * view or the document. The undo and redo menus hold current entries only after
 * mnu_unredo_click(), and the copy and paste items are refreshed by update_clipboard_items(), so
 * the tests call these before looking.
 */
#include "image_fixture.h"
#include "image_tool/mod_imgtool.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QWheelEvent>

using platform::ImageType;
using platform::MouseTool;

TEST(ImageToolNumbers, LeadingNumbersAndBytes) {
    // Reading stops where the text no longer forms a number: "1.2.3" gives 1.2, and "2em" gives 2
    // because no digits follow the e, while "1e3" is 1000. Text without a leading number gives no
    // value, which text_number() turns into 0.
    const std::vector<std::pair<QString, std::optional<double>>> texts = {
        {"12px", 12}, {"", std::nullopt}, {"100.7", 100.7}, {"-0.5", -0.5}, {"200%", 200}, {"abc", std::nullopt},
        {"1e3", 1000}, {"2em", 2}, {" 7 ", 7}, {"1.2.3", 1.2}};
    for (const auto& [text, value] : texts) EXPECT_EQ(leading_number(text), value) << text.toStdString();
    EXPECT_EQ(text_number(QStringLiteral("x")), 0);
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The range applies to the
    // rounded value: 255.5 becomes 256 and is refused, while -0.5 becomes 0 and is accepted.
    const std::vector<std::pair<double, std::optional<int>>> bytes = {
        {255, 255}, {255.5, std::nullopt}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1, std::nullopt}, {300, std::nullopt}};
    for (const auto& [value, byte] : bytes) EXPECT_EQ(to_byte(value), byte) << value;
}

TEST(ImageToolZoom, TextsGiveFactorsWithinTheViewsRange) {
    // The factor is the percentage divided by 100, held within 0.01 and 1000: "1e9%" would be ten
    // million and gives 1000. Text that is no number gives no value rather than the lower limit.
    const std::vector<std::pair<QString, std::optional<double>>> texts = {
        {"200%", 2.0}, {"25%", 0.25}, {"1600%", 16.0}, {"0%", 0.01}, {"-50%", 0.01}, {"1e9%", 1000.0},
        {"abc", std::nullopt}, {"", std::nullopt}};
    for (const auto& [text, factor] : texts) EXPECT_EQ(zoom_of_text(text), factor) << text.toStdString();
    EXPECT_EQ(zoom_text(2.0), QStringLiteral("200%"));
    // Six significant digits are kept: 259.37424601 becomes 259.374, and 100000 still fits without
    // an exponent.
    EXPECT_EQ(zoom_step_text(2.5937424601), QStringLiteral("259.374%"));
    EXPECT_EQ(zoom_step_text(1000), QStringLiteral("100000%"));
}

TEST(ImageToolTools, ListPositionsGiveTheirCodes) {
    // Position and code differ at the start of the list: Pan and Select swap 1 and 2, Zoom and
    // Zoom Area swap 3 and 4. From 5 to 12 they agree, and a position outside the list gives -1.
    const std::vector<std::tuple<int, const char*, int>> table = {
        {0, "None", 0},      {1, "Pan", 2},       {2, "Select", 1},     {3, "Zoom", 4},     {4, "Zoom Area", 3},
        {5, "Zoom In", 5},   {6, "Zoom Out", 6},  {7, "Line", 7},       {8, "Lines", 8},    {9, "Rectangle", 9},
        {10, "Ellipse", 10}, {11, "Freehand", 11}, {12, "Magnifier", 12}, {13, "", -1},    {-1, "", -1}};
    for (const auto& [index, entry, code] : table) {
        EXPECT_EQ(mouse_tool_code(index), code) << index;
        // Keeps the rows for 13 and -1 from indexing past the ends of the table.
        if (index >= 0 && index <= 12) { EXPECT_STREQ(mouse_tool_entries[index], entry); }
    }
    // Up to item 9 the width is the position plus one; items 10 and 11 jump to 15 and 20.
    const std::vector<std::pair<int, int>> widths = {{0, 1}, {4, 5}, {9, 10}, {10, 15}, {11, 20}};
    for (const auto& [item, width] : widths) EXPECT_EQ(thickness_of_item(item), width) << item;
}

TEST_F(ImageTool, TheZoomBoxAndTheWheelSetTheZoom) {
    window->document.load(QImage(50, 50, QImage::Format_RGB888), QString(), QStringLiteral("Load"));
    QStringList entries;
    for (int i = 0; i < window->cmbZoom->count(); ++i) entries << window->cmbZoom->itemText(i);
    EXPECT_EQ(entries.join(' '), QStringLiteral("25% 50% 75% 100% 200% 400% 800% 1600%"));
    // Emitted by hand because Qt sends textActivated only when the user picks an entry, not when
    // code changes the box.
    emit window->cmbZoom->textActivated(QStringLiteral("200%"));
    EXPECT_DOUBLE_EQ(window->Zoom(), 2.0);
    EXPECT_EQ(window->cmbZoom->currentText(), QStringLiteral("200%"));
    emit window->cmbZoom->textActivated(QStringLiteral("lots"));
    EXPECT_DOUBLE_EQ(window->Zoom(), 2.0) << "not a number: nothing changes";
    emit window->cmbZoom->textActivated(QStringLiteral("0%"));
    EXPECT_DOUBLE_EQ(window->Zoom(), 0.01);

    // Back to a factor of 1, from which the wheel result below is reckoned.
    emit window->cmbZoom->textActivated(QStringLiteral("100%"));
    // Ten notches of the wheel, each three steps.
    for (int i = 0; i < 10; ++i) {
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(window->ImgX->viewport(), &wheel);
    }
    // This is 1.1 to the tenth power, so each notch enlarges by about a tenth.
    EXPECT_NEAR(window->Zoom(), 2.5937, 1e-4);
    EXPECT_EQ(window->cmbZoom->currentText(), QStringLiteral("259.374%"));
    window->ImgX->set_zoom(900);
    // Thirty steps equal ten notches and would take 900 to about 2334; the zoom stops at the upper
    // limit.
    window->ImgX->zoom_by_steps(30);
    EXPECT_DOUBLE_EQ(window->Zoom(), 1000.0);
}

TEST_F(ImageTool, ToolsLineStyleAndThicknessReachBothDrawingSettings) {
    window->cmbMouseTool->setCurrentIndex(1);
    EXPECT_EQ(window->ImgX->mouse_tool(), MouseTool::pan);
    window->cmbMouseTool->setCurrentIndex(4);
    EXPECT_EQ(window->ImgX->mouse_tool(), MouseTool::zoom_area);
    const std::vector<std::pair<QAction*, MouseTool>> draw = {{window->mnu_freehand, MouseTool::freehand},
                                                             {window->mnu_retangle, MouseTool::rectangle},
                                                             {window->mnu_lines, MouseTool::lines},
                                                             {window->mnu_ellipse, MouseTool::ellipse}};
    for (const auto& [item, tool] : draw) {
        item->trigger();
        EXPECT_EQ(window->ImgX->mouse_tool(), tool) << item->objectName().toStdString();
    }
    // The starting width of 5 belongs to item 4, which is why that item is checked before any
    // choice is made.
    EXPECT_EQ(window->document.picture_drawing().width, 5);
    EXPECT_TRUE(window->mnuDrawThickness[4]->isChecked());
    window->mnuDrawThickness[10]->trigger();
    EXPECT_EQ(window->document.picture_drawing().width, 15);
    EXPECT_EQ(window->document.tool_drawing().width, 15);
    EXPECT_TRUE(window->mnuDrawThickness[10]->isChecked());
    EXPECT_FALSE(window->mnuDrawThickness[4]->isChecked());
    window->mnuDrawLineStyle[2]->trigger();
    EXPECT_EQ(window->document.picture_drawing().style, 2);
    EXPECT_EQ(window->document.tool_drawing().style, 2);
}

TEST_F(ImageTool, UndoAndRedoMenusAreRebuiltFromTheSteps) {
    // Writes a menu as one string, with a minus before each disabled entry, so order and state are
    // compared together.
    const auto entries = [](QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions()) out << (a->isEnabled() ? "" : "-") + a->text();
        return out.join('|');
    };
    window->mnu_unredo_click();
    EXPECT_EQ(entries(window->mnuEditUndo), QStringLiteral("-Nothing to Undo"));
    EXPECT_EQ(entries(window->mnuEditRedo), QStringLiteral("-Nothing to Redo"));
    // Loaded without an undo step, so the menu below lists three entries and not a fourth for the
    // load.
    window->document.load(QImage(40, 30, QImage::Format_RGB888), platform::no_undo, QStringLiteral("Load"));
    window->document.convert_mode(6);
    window->document.rotate(90, Qt::black, QString(), nullptr);
    window->document.crop(QRect(0, 0, 5, 5), QString(), nullptr);
    window->mnu_unredo_click();
    EXPECT_EQ(entries(window->mnuEditUndo), QStringLiteral("Crop|Rotate|Convert Mode"));
    // Entry 1 is Rotate, so Crop and Rotate are both undone and the size is 40 by 30 again. Undo
    // lists the newest step first; redo lists first the step that would be repeated first.
    window->mnuEditUndo->actions()[1]->trigger();  // back two steps
    EXPECT_EQ(window->document.picture().size(), QSize(40, 30));
    window->mnu_unredo_click();
    EXPECT_EQ(entries(window->mnuEditUndo), QStringLiteral("Convert Mode")) << "the entries beyond are gone";
    EXPECT_EQ(entries(window->mnuEditRedo), QStringLiteral("Rotate|Crop"));
}

TEST_F(ImageTool, ColourModesCopyAndPaste) {
    window->document.load(QImage(4, 3, QImage::Format_RGB888), platform::no_undo, QStringLiteral("Load"));
    // The picture starts at 24 bits, so going to 32 first makes the way back a real conversion.
    window->mnu_mode_32bit->trigger();
    EXPECT_EQ(window->document.depth(), 32);
    window->mnu_mode_24bit->trigger();
    EXPECT_EQ(window->document.depth(), 24);
    QApplication::clipboard()->clear();
    window->update_clipboard_items();
    EXPECT_TRUE(window->mnu_copy->isEnabled());
    EXPECT_FALSE(window->mnu_paste->isEnabled());
    window->mnu_copy->trigger();
    window->update_clipboard_items();
    if (QApplication::clipboard()->image().isNull()) GTEST_SKIP() << "this platform keeps no clipboard";
    EXPECT_TRUE(window->mnu_paste->isEnabled());
    // Emptied so that the 4 by 3 picture found afterwards can only have come from the clipboard.
    window->document.clear();
    window->mnu_paste->trigger();
    EXPECT_EQ(window->document.picture().size(), QSize(4, 3));
    EXPECT_EQ(window->document.undo_name(0), QStringLiteral("Paste"));
}

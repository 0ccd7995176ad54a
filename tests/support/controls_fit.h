#pragma once
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <gtest/gtest.h>

// What a window shows is read whole, and no control lies over another: the
// checks of the look tests, for any window in any language.
namespace testing_support {

inline int caption_width(const QWidget* w, const QString& text) {
    return w->fontMetrics().horizontalAdvance(QString(text).remove(u'&'));
}

// The captions of buttons, tick boxes and labels, and every entry of the lists.
inline void expect_texts_fit(const QWidget* w) {
    for (const QPushButton* b : w->findChildren<QPushButton*>()) {
        EXPECT_LE(caption_width(b, b->text()) + 8, b->width()) << b->text().toStdString();
        EXPECT_GE(b->height(), b->sizeHint().height()) << b->text().toStdString();
    }
    for (const QCheckBox* c : w->findChildren<QCheckBox*>())
        EXPECT_LE(c->sizeHint().width(), c->width()) << c->text().toStdString();
    for (const QLabel* l : w->findChildren<QLabel*>()) {
        if (l->text().isEmpty() || !l->isVisibleTo(w)) continue;
        if (l->wordWrap()) {
            EXPECT_LE(l->heightForWidth(l->width()), l->height()) << l->text().toStdString();
        } else {
            EXPECT_LE(caption_width(l, l->text()), l->contentsRect().width()) << l->text().toStdString();
        }
    }
    for (const QComboBox* c : w->findChildren<QComboBox*>()) {
        // The open list shows each entry whole; the closed box its chosen one, or the tooltip does.
        const int list_width = std::max(c->width(), c->view()->minimumWidth());
        const int arrow = c->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
        for (int i = 0; i < c->count(); ++i)
            EXPECT_LE(caption_width(c, c->itemText(i)) + arrow, list_width) << c->itemText(i).toStdString();
        if (caption_width(c, c->currentText()) + arrow > c->width()) {
            EXPECT_EQ(c->toolTip(), c->currentText()) << c->objectName().toStdString();
        }
    }
    for (const QListWidget* l : w->findChildren<QListWidget*>())
        for (int i = 0; i < l->count(); ++i)
            EXPECT_LE(caption_width(l, l->item(i)->text()) + 8, l->viewport()->width())
                << l->item(i)->text().toStdString();
}

// No two shown controls of one parent overlap (the parts a control is made of
// are its own business).
inline void expect_controls_apart(const QWidget* w) {
    QList<const QWidget*> parents{w};
    for (const QWidget* child : w->findChildren<QWidget*>())
        if (!child->inherits("QAbstractScrollArea") && !child->inherits("QComboBox") &&
            !child->inherits("QLineEdit") && !child->inherits("QAbstractSpinBox"))
            parents << child;
    for (const QWidget* parent : parents) {
        QList<const QWidget*> shown;
        for (const QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c->isVisibleTo(w) && !c->isWindow()) shown << c;
        for (qsizetype i = 0; i < shown.size(); ++i)
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                    << shown[i]->objectName().toStdString() << " \"" << shown[i]->property("text").toString().toStdString()
                    << "\" and " << shown[j]->objectName().toStdString() << " \""
                    << shown[j]->property("text").toString().toStdString() << "\" in "
                    << parent->objectName().toStdString();
    }
}

}  // namespace testing_support

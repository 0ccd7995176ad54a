#include "support/alt_letters.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>

#include <map>
#include <vector>

namespace testing_support {
namespace {

// The captions shown at one time.
using Scope = QStringList;

// The captions of one control that can carry an Alt letter.
QStringList own_captions(const QWidget* w) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return {button->text()};
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) return {box->title()};
    // A label's letter works only when it has a partner to give the focus to.
    if (const auto* label = qobject_cast<const QLabel*>(w)) return label->buddy() ? QStringList{label->text()} : QStringList{};
    QStringList out;
    if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i)) out << tabs->tabText(i);
    } else if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
        for (const QAction* action : bar->actions())
            if (action->isVisible() && !action->isSeparator()) out << action->text();
    }
    return out;
}

// Every combination of `a`'s scopes with `b`'s: controls beside each other
// are shown together.
std::vector<Scope> combined(const std::vector<Scope>& a, const std::vector<Scope>& b) {
    std::vector<Scope> out;
    for (const Scope& x : a)
        for (const Scope& y : b) out.push_back(x + y);
    return out;
}

std::vector<Scope> scopes(const QWidget* w);

// A stack shows one page at a time (the others are hidden by the stack, not
// on purpose): each page is a scope of its own.
std::vector<Scope> page_scopes(const QStackedWidget* stack) {
    std::vector<Scope> out;
    for (int i = 0; i < stack->count(); ++i)
        for (const Scope& s : scopes(stack->widget(i))) out.push_back(s);
    return out.empty() ? std::vector<Scope>{Scope{}} : out;
}

std::vector<Scope> scopes(const QWidget* w) {
    std::vector<Scope> out{own_captions(w)};
    if (const auto* stack = qobject_cast<const QStackedWidget*>(w)) return combined(out, page_scopes(stack));
    for (const QObject* child : w->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (!widget || widget->isWindow() || widget->isHidden()) continue;
        out = combined(out, scopes(widget));
    }
    return out;
}

void collect_menu_letters(const QList<QAction*>& actions, QStringList& out) {
    QStringList captions;
    for (const QAction* action : actions) {
        if (!action->isVisible() || action->isSeparator()) continue;
        captions << action->text();
        if (const QMenu* menu = action->menu()) collect_menu_letters(menu->actions(), out);
    }
    out << shared_alt_letters(captions);
}

}  // namespace

QStringList shared_alt_letters(const QStringList& captions) {
    std::map<int, QStringList> by_letter;
    for (const QString& caption : captions) {
        const QKeySequence letter = QKeySequence::mnemonic(caption);
        if (!letter.isEmpty()) by_letter[letter[0].toCombined()] << caption;
    }
    QStringList out;
    for (const auto& [letter, group] : by_letter)
        if (group.size() > 1)
            out << QKeySequence(letter).toString() + QStringLiteral(": ") + group.join(QStringLiteral(" | "));
    return out;
}

QStringList duplicate_mnemonics(const QMenuBar* bar) {
    QStringList out;
    collect_menu_letters(bar->actions(), out);
    return out;
}

QStringList duplicate_alt_letters(const QWidget* window) {
    QStringList out;
    for (const Scope& scope : scopes(window)) out << shared_alt_letters(scope);
    // The items of each menu are a scope of their own while the menu is open.
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (bar->window() == window) out << duplicate_mnemonics(bar);
    out.removeDuplicates();
    return out;
}

}  // namespace testing_support

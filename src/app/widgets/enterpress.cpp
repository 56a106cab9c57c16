/*
 * Turns an Enter key press that reaches the window into a click on its focused push button. Each
 * filter is a child of the window it watches, so it is destroyed with it.
 */
#include "app/widgets/enterpress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {
// Sees the Enter a focused button let go up to its window.
class EnterFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keypad Enter carries KeypadModifier, so that one is masked out; skipping auto-repeat
        // makes a held key click once.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
            return QObject::eventFilter(watched, event);
        auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (!button || button->window() != watched || !button->isEnabled())
            return QObject::eventFilter(watched, event);
        button->click();
        return true;
    }
};
} // namespace

void PressOnEnter(QWidget *window)
{
    window->installEventFilter(new EnterFilter(window));
}

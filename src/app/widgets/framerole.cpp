/*
 * Reports marked top-level widgets to accessibility with the Window role, through a property that
 * a factory installed once checks.
 */
#include "app/widgets/framerole.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {
const char FrameProperty[] = "readAsFrame";

QAccessibleInterface *frameFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    // Tested at each query, so a marked widget placed inside a parent is declined here.
    if (!widget || !widget->isWindow() || !widget->property(FrameProperty).toBool())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}
} // namespace

void ReadAsFrame(QWidget *window)
{
    static const bool installed = [] {
        QAccessible::installFactory(frameFactory);
        return true;
    }();
    Q_UNUSED(installed);
    window->setProperty(FrameProperty, true);
}

// A library that transitiontimer preloads (LD_PRELOAD) into the program it measures, so
// that the places to click come from the very windows on the screen and not from a copy
// built elsewhere, whose fonts, menu bar or list may differ by a pixel or a row.
//
// Whenever a top-level widget is shown or resized, it writes onto that window's X window the
// property _NUKAPORU_PLACES: one line "NAME X Y" per visible named widget, the centre of
// the widget in the window's own coordinates, and for an item view also "NAME#0 X Y", the
// centre of its first row; the first line is "size WIDTH HEIGHT". It knows nothing of the
// program beyond Qt's widgets, and costs the program one short timer and one property a show.
#include <QAbstractItemView>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {
void publish(QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window->windowHandle() || !window->isVisible())
        return;
    QByteArray text = "size " + QByteArray::number(window->width()) + ' '
                      + QByteArray::number(window->height()) + '\n';
    const auto line = [&](const QString &name, QPoint centre) {
        text += name.toUtf8() + ' ' + QByteArray::number(centre.x()) + ' '
                + QByteArray::number(centre.y()) + '\n';
    };
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->objectName().isEmpty() || !widget->isVisible() || widget->window() != window)
            continue;
        line(widget->objectName(), widget->mapTo(window, widget->rect().center()));
        auto *view = qobject_cast<QAbstractItemView *>(widget);
        if (view && view->model() && view->model()->rowCount() > 0) {
            const QRect first = view->visualRect(view->model()->index(0, 0));
            line(widget->objectName() + QStringLiteral("#0"),
                 view->viewport()->mapTo(window, first.center()));
        }
    }
    xcb_connection_t *connection = x11->connection();
    const char name[] = "_NUKAPORU_PLACES";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (!atom)
        return;
    xcb_change_property(connection,
                        XCB_PROP_MODE_REPLACE,
                        xcb_window_t(window->windowHandle()->winId()),
                        atom->atom,
                        XCB_ATOM_STRING,
                        8,
                        uint32_t(text.size()),
                        text.constData());
    xcb_flush(connection);
    std::free(atom);
}

class Probe : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::Resize)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->isWindow()) {
            // After the widget has laid itself out for its new size.
            QTimer::singleShot(0, widget, [widget] { publish(widget); });
        }
        return false;
    }
};

// Also in a program without widgets, where it finds no window to describe.
void installProbe()
{
    QCoreApplication::instance()->installEventFilter(new Probe);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)

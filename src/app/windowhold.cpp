#include "app/windowhold.h"

#include <QEvent>
#include <QWidget>

WindowHold::WindowHold(QWidget *mainWindow)
    : m_mainWindow(mainWindow)
{}

bool WindowHold::holding() const
{
    return !m_windows.isEmpty();
}

void WindowHold::hold(QWidget *window)
{
    if (m_windows.contains(window))
        return;
    if (m_windows.isEmpty())
        m_focus = m_mainWindow->focusWidget();
    m_windows.append(window);
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, &WindowHold::release);

    m_mainWindow->hide();
    // A disabled window drops every input event, whether it comes now or was queued before.
    m_mainWindow->setEnabled(false);
    // A window parented to the main window would be disabled with it.
    window->setEnabled(true);
}

bool WindowHold::eventFilter(QObject *watched, QEvent *event)
{
    // A closed window is hidden right after its close event was accepted.
    if (event->type() == QEvent::Hide && !event->spontaneous())
        release(watched);
    return QObject::eventFilter(watched, event);
}

void WindowHold::release(QObject *window)
{
    if (!m_windows.removeOne(window))
        return;
    window->removeEventFilter(this);
    disconnect(window, &QObject::destroyed, this, &WindowHold::release);
    if (!m_windows.isEmpty())
        return;
    m_mainWindow->setEnabled(true);
    if (m_focus)
        m_focus->setFocus(Qt::OtherFocusReason);
    m_mainWindow->show();
}

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// One press opens one window. While a window opened from the main window (the preview, the
// help) is open, the main window stays hidden and takes no input: clicks, keys and events
// already queued for it do nothing. It comes back, with the focus where it was, only when
// the last of those windows has closed.
class WindowHold : public QObject
{
public:
    explicit WindowHold(QWidget *mainWindow);

    // Whether a window opened from the main window is still open.
    bool holding() const;

    // Hides the main window and shuts its input until `window` and every other held window
    // has closed (been hidden or destroyed).
    void hold(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void release(QObject *window);

    QWidget *m_mainWindow;
    QList<QObject *> m_windows;
    QPointer<QWidget> m_focus;
};

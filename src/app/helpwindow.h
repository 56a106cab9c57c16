#pragma once

#include <QPointer>
#include <QWidget>

// The help window: a fixed page of usage notes. It exists only while shown; もどる (Enter or
// Space on it), Esc or its close box destroys it and brings the main window back as it was.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *mainWindow);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QWidget> m_mainWindow;
};

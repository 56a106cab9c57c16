#pragma once

#include <QPointer>
#include <QWidget>

// The help window: a fixed page of usage notes. It exists only while shown; もどる or its
// close box destroys it and brings the main window back as it was.
class Form3 : public QWidget
{
    Q_OBJECT

public:
    explicit Form3(QWidget *mainWindow);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<QWidget> m_mainWindow;
};

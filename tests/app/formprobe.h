#pragma once

// Finding and working the main window's controls the way a user would.
#include "app/mainwindow.h"
#include "app/widgets/optionbutton.h"
#include "support/settingstext.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

namespace Probe {

template<typename T = QWidget>
T *child(const QWidget *form, const QString &name)
{
    return form->findChild<T *>(name);
}

// A button of an option group, by the group's name and the button's index.
inline OptionButton *option(const QWidget *form, const QString &group, int index)
{
    for (OptionButton *button : form->findChildren<OptionButton *>(group)) {
        if (button->index() == index)
            return button;
    }
    return nullptr;
}

// The caption of the group's checked button; empty when none or more than one is checked.
inline QString checkedCaption(const QWidget *form, const QString &group)
{
    QStringList checked;
    for (OptionButton *button : form->findChildren<OptionButton *>(group)) {
        if (button->isChecked())
            checked.append(button->text());
    }
    return checked.size() == 1 ? checked.first() : QString();
}

// The one visible top-level window of type T, or nullptr when there is none or more.
template<typename T>
T *topLevel()
{
    T *found = nullptr;
    int count = 0;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *w = qobject_cast<T *>(window); w && w->isVisible()) {
            found = w;
            ++count;
        }
    }
    return count == 1 ? found : nullptr;
}

// Windows closed with WA_DeleteOnClose are destroyed here.
inline void deliverDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

inline void clickRow(QListWidget *list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

inline QString text(const QWidget *form, const char *name)
{
    if (auto *label = child<QLabel>(form, QLatin1String(name)))
        return label->text();
    if (auto *edit = child<QLineEdit>(form, QLatin1String(name)))
        return edit->text();
    return QStringLiteral("<no control %1>").arg(QLatin1String(name));
}

// Everything a round trip through another window must leave as it was: the settings, and
// what the window shows: the three texts, the list and its selection, every control that
// shows a setting, and the problem set.
struct FormState
{
    WorksheetSettings Settings;
    QString Shown;

    bool operator==(const FormState &) const = default;
};

inline char *toString(const FormState &state)
{
    return QTest::toString(settingsText(state.Settings) + QLatin1Char('\n') + state.Shown);
}

inline FormState state(const MainWindow &form)
{
    QStringList parts;
    const SheetTexts texts = form.sheetTexts();
    parts << texts.TitleText << texts.InstructionText << texts.NameText;
    auto *list = child<QListWidget>(&form, QStringLiteral("List1"));
    parts << QString::number(list->count()) << QString::number(list->currentRow());
    for (QListWidgetItem *item : list->selectedItems())
        parts << QStringLiteral("selected %1").arg(list->row(item));
    for (auto *bar : form.findChildren<QScrollBar *>())
        parts << bar->objectName() + QString::number(bar->value());
    for (auto *label : form.findChildren<QLabel *>())
        parts << label->objectName() + label->text();
    for (const char16_t *group : {u"Option1", u"Option2", u"Option3", u"Option4"})
        parts << checkedCaption(&form, QString::fromUtf16(group));
    for (auto *edit : form.findChildren<QLineEdit *>())
        parts << edit->font().family() + QString::number(edit->font().pointSizeF());
    for (int i = 0; i <= ProblemSet::ProblemSetSize; ++i)
        parts << form.problemSet().ProblemTexts[i] + form.problemSet().AnswerTexts[i];
    return {form.settings(), parts.join(QLatin1Char('\n'))};
}

} // namespace Probe

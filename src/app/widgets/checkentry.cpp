/*
 * Gives marked menu actions an accessibility interface of their own with the check box role.
 * ReadAsCheckEntry() sets a dynamic property on the action and, on its first call, installs a
 * factory that looks for that property whenever Qt asks for an object's interface. The interface
 * keeps no copy of the entry's state: text, checked state and position are read from the live
 * action and from the menu that holds it.
 */
#include "app/widgets/checkentry.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>

namespace {
const char CheckEntryProperty[] = "readAsCheckEntry";

// An action can sit in several widgets, such as a toolbar and a menu; the first menu among them is
// used, and null means no menu holds it.
QMenu *menuOf(const QAction *entry)
{
    for (QObject *holder : entry->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(holder))
            return menu;
    }
    return nullptr;
}

// The entry as a check box of its menu: its text without the mnemonic's "&", its place in
// the menu, whether it is on, and the action a reader can do on it.
class CheckEntryInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit CheckEntryInterface(QAction *entry)
        : m_entry(entry)
    {}

    // Turns false once the action is destroyed or has left its last menu; the other methods use
    // m_entry without a null check, so they rely on this.
    bool isValid() const override { return m_entry && menuOf(m_entry); }
    QObject *object() const override { return m_entry; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(menuOf(m_entry));
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return QString(m_entry->text()).remove(u'&');
        case QAccessible::Accelerator:
            return m_entry->shortcut().toString(QKeySequence::NativeText);
        case QAccessible::Description:
            return m_entry->statusTip();
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        QMenu *menu = menuOf(m_entry);
        if (!menu)
            return QRect();
        const QRect place = menu->actionGeometry(m_entry);
        // actionGeometry() is relative to the menu while accessibility wants screen coordinates:
        // an entry at (0, 40) in a menu at (300, 200) is reported at (300, 240).
        return QRect(menu->mapToGlobal(place.topLeft()), place.size());
    }

    QAccessible::Role role() const override { return QAccessible::CheckBox; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        QMenu *menu = menuOf(m_entry);
        s.checkable = true;
        s.checked = m_entry->isChecked();
        s.disabled = !m_entry->isEnabled();
        s.focusable = true;
        s.focused = menu && menu->activeAction() == m_entry;
        s.invisible = !menu || !menu->isVisible() || !m_entry->isVisible();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
                       ? static_cast<QAccessibleActionInterface *>(this)
                       : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString &name) override
    {
        // trigger() flips the check and emits triggered(), so slots run as they do for a click.
        if (name == toggleAction() && m_entry->isEnabled())
            m_entry->trigger();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QAction> m_entry;
};

QAccessibleInterface *checkEntryFactory(const QString &, QObject *object)
{
    auto *entry = qobject_cast<QAction *>(object);
    // Null leaves the object to Qt's other factories.
    if (!entry || !entry->property(CheckEntryProperty).toBool())
        return nullptr;
    return new CheckEntryInterface(entry);
}
} // namespace

void ReadAsCheckEntry(QAction *entry)
{
    static const bool installed = [] {
        QAccessible::installFactory(checkEntryFactory);
        return true;
    }();
    Q_UNUSED(installed);
    entry->setProperty(CheckEntryProperty, true);
}

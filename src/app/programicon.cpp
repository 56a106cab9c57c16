#include "app/programicon.h"

#include <QDirIterator>

QIcon ProgramIcon()
{
    // The build draws one picture per size; each is used as it is, none scaled by Qt.
    // The pictures sit in this static library: named here, the linker keeps them.
    Q_INIT_RESOURCE(icon);
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/icon"));
    while (pictures.hasNext())
        icon.addFile(pictures.next());
    return icon;
}

#ifndef SYSTEMDOCUMENTHANDLER_P_H
#define SYSTEMDOCUMENTHANDLER_P_H

#include <QString>
#include <QStringList>

#include <TarnelFramework/document/library/packageorelement.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace SystemDocumentHandlerInternal {

/**
 * @brief Pushes the creation of each package of @p path that does not exist yet,
 * from the top down: @p exists(prefix) tells whether a package is there and
 * @p makeCommand(name, parentPath) makes the command that creates it.
 *
 * With @p openMacro, the macro @p macroText is opened before the first command;
 * the caller pushes its own command into it and closes it. Returns whether a
 * macro was opened.
 */
template <typename Exists, typename MakeCommand>
bool pushMissingPackages(const QString& path, bool openMacro, const QString& macroText, Exists exists,
                         MakeCommand makeCommand)
{
    const QStringList parts = path.split(PackageOrElement::SUB_PACKAGE_SEPARATOR, Qt::KeepEmptyParts);
    bool macroOpened = false;
    for (qsizetype i = 0; i < parts.size(); ++i)
    {
        if (exists(parts.mid(0, i + 1).join(PackageOrElement::SUB_PACKAGE_SEPARATOR)))
            continue;
        if (openMacro && !macroOpened)
        {
            UndoRedo::instance().beginMacro(macroText);
            macroOpened = true;
        }
        UndoRedo::instance().push(makeCommand(parts.at(i), parts.mid(0, i).join(PackageOrElement::SUB_PACKAGE_SEPARATOR)));
    }
    return macroOpened;
}

} // namespace SystemDocumentHandlerInternal

#endif // SYSTEMDOCUMENTHANDLER_P_H

/*
 * Registers two C++ types and a set of components written as QML files under two imports,
 * Tarnel.Library.Classes and Tarnel.Library. The address of each file is built from its type name,
 * so a file and its type must be renamed together.
 */
#include "librarymodule.h"

#include <QUrl>
#include <QtQml/qqml.h>

#include <utility>

#include <TarnelFramework/plugins/libraryclasses/classes.h>
#include <TarnelFramework/plugins/libraryclasses/classviewmodel.h>

void LibraryModule::registerQmlTypes()
{
    // The class-view module that class types build their class and package views on.
    const char* const classesUri = "Tarnel.Library.Classes";
    qmlRegisterType<Classes>(classesUri, 1, 0, "Classes");
    qmlRegisterType<ClassViewModel>(classesUri, 1, 0, "ClassViewModel");
    for (const char* name : {"DefaultClassViewItem", "DefaultPackageViewItem", "BaseBlock", "BaseBlockEntry",
                             "CommonAddDragOverlay"}) {
        // BaseBlock, for example, becomes qrc:/qml/Tarnel/Library/Classes/BaseBlock.qml.
        const QUrl url(QStringLiteral("qrc:/qml/Tarnel/Library/Classes/%1.qml").arg(QLatin1String(name)));
        qmlRegisterType(url, classesUri, 1, 0, name);
    }

    // The library's views, popups and overlay; the first four lie in sub-folders.
    const char* const uri = "Tarnel.Library";
    const std::pair<const char*, const char*> libraryFiles[] = {
        {"PackageOrElementActionsOverlay", "Overlay/"},
        {"CanNotMovePackageOrElementPopup", "Popups/"},
        {"CreateElementOrPackagePopup", "Popups/"},
        {"MoveToPackagePopup", "Popups/"},
        {"ConstraintItem", ""},
        {"DescriptionItem", ""},
        {"PackageTreeDropArea", ""},
        {"PackageTreeListItem", ""},
        {"RadioExpanderLeftPanel", ""},
    };
    for (const auto& [name, folder] : libraryFiles) {
        // A folder must bring its own closing slash, since it is joined to the name without a
        // separator: MoveToPackagePopup gives
        // qrc:/qml/Tarnel/Library/Popups/MoveToPackagePopup.qml.
        const QUrl url(
            QStringLiteral("qrc:/qml/Tarnel/Library/%1%2.qml").arg(QLatin1String(folder), QLatin1String(name)));
        qmlRegisterType(url, uri, 1, 0, name);
    }
}

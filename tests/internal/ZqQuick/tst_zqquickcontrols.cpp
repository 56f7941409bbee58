// QML behaviour of the component library's Quick items: combo box row
// tracking and Enter handling, the text area's keys, the inner pointer
// events area and the list view. The QML test files are under qml/.

#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>

#include <ZqQuick/base/zqqmlsortfilterproxymodel.h>
#include <ZqQuick/graphics/widgets/zqlistview.h>
#include <ZqQuick/graphics/widgets/zqquickcombobox.h>
#include <ZqQuick/graphics/widgets/zqquicktextarea.h>
#include <ZqQuick/graphics/widgets/zqquicktextfield.h>
#include <ZqQuick/misc/zqinnerpointereventsarea.h>

class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        qmlRegisterType<ZqQuickComboBox>("ZqQuick", 1, 0, "ZqQuickComboBox");
        // Members that later Qt versions added to the stock combo box.
        qmlRegisterRevision<QQuickComboBox, 15>("ZqQuick", 1, 0);
        qmlRegisterType<ZqQuickTextField>("ZqQuick", 1, 0, "ZqQuickTextField");
        qmlRegisterType<ZqQuickTextArea>("ZqQuick", 1, 0, "ZqQuickTextArea");
        qmlRegisterType<ZqListView>("ZqQuick", 1, 0, "ZqListView");
        qmlRegisterType<ZqInnerPointerEventsArea>("ZqQuick", 1, 0, "ZqInnerPointerEventsArea");
        qmlRegisterType<ZqQmlSortFilterProxyModel>("ZqQuick", 1, 0, "ZqSortFilterProxyModel");
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_zqquickcontrols, Setup)

#include "tst_zqquickcontrols.moc"

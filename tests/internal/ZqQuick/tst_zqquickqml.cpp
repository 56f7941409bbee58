// QML behaviour of the component library's own QML: the layer, popups,
// tooltip and SVG image, the styled controls, the vector SVG shapes and the
// sub-item aliases of vector SVG items. The test files are under qml-registration/.

#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>

#include <ZqQuick/zqquick.h>

class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine) { ZqQuick::init(engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_zqquickqml, Setup)

#include "tst_zqquickqml.moc"

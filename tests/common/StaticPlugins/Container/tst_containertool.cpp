// The container group tool linked into the framework: its plug-in, what its
// controller reads and writes in the instance's data, the palette's undoable
// changes (colour, opacity, image, border), its export painting, and the
// conversion of a class instance into a container.

#include <QBuffer>
#include <QFile>
#include <QFutureWatcher>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QPluginLoader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/plugininfo.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_createdelete_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include <StaticPlugins/Container/containercontroller.h>
#include <StaticPlugins/Container/containerplugin.h>

#include "../../TarnelFramework/systemview/paintrecorder.h"
#include "../../TarnelFramework/systemview/systemviewtestinstances.h"
#include "tarneltestplugins.h"

// Checks a container through three places that have to agree: what its controller reports, the
// data stored in the instance, and the undo stack. Before a test function or data row, init()
// builds an empty document with one 200 x 200 container, and cleanup() takes it apart afterwards,
// so entry counts start from an empty stack. Most edits go in through the controller and come back
// as stored data; image files are read in the background, so tests wait for them in chooseImage().
// The declaration itself lets the colour enumeration be a column of a test table.
Q_DECLARE_METATYPE(SystemDocumentColor::Value)

namespace {

// The colours differ from one another so that a painted item can be traced to its source:
// painting() recognises the border by its red pen and the fill by its blue brush.
const QColor s_containertest_grey(10, 10, 10);
const QColor s_containertest_blue(0, 0, 200);
const QColor s_containertest_red(200, 0, 0);
const QColor s_containertest_text(1, 2, 3);

void s_containertest_fillPalette(SystemViewThemePalette& palette)
{
    palette.setwindowColor(QColor(255, 255, 255));
    palette.setgrey(s_containertest_grey);
    palette.setblue(s_containertest_blue);
    palette.setred(s_containertest_red);
    palette.settextColor(s_containertest_text);
}

QList<PaintedItem> s_containertest_paint(const SystemViewBaseInstance& instance, const SystemViewThemePalette& palette)
{
    PaintRecorder recorder;
    {
        // The inner block ends the painter before the recorder's items are read; a paint device
        // must also outlive the painter working on it.
        QPainter painter(&recorder);
        instance.renderToPainter(painter, palette);
    }
    return recorder.items();
}

/// Writes @p bytes to @p name in @p dir and returns the file's path.
QString s_containertest_writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // A short write counts as a failure like a failed open, and both give an empty string.
    // WriteOnly truncates, so a file left by an earlier data row is replaced.
    if (!file.open(QIODevice::WriteOnly) || (file.write(bytes) != bytes.size()))
        return QString();
    return path;
}

QByteArray s_containertest_png(const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString s_containertest_dataUrl(const QByteArray& png)
{
    // The same text that the controller is expected to keep for a chosen file, so tests can
    // compare fillImage() with it directly.
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QStringList s_containertest_sortedKeys(const QJsonObject& object)
{
    QStringList keys = object.keys();
    // Comparing with a literal list then depends on which keys exist and not on their order.
    keys.sort();
    return keys;
}

} // namespace

class TestContainerTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pluginIsAGroupToolOfTheFirstToolbarGroup();
    void newContainerAndEmptyData();
    void readingData_data();
    void readingData();
    void savedContainerReadsBack();
    void choosingAnImageIsOneUndoableStep();
    void imageChoicesThatAddNothing_data();
    void imageChoicesThatAddNothing();
    void colourReplacesTheImageAndUndoBringsItBack();
    void sameColourAddsNothing();
    void borderColour();
    void opacity_data();
    void opacity();
    void nameEdits();
    void commandOfADeletedContainerChangesNothing();
    void painting_data();
    void painting();
    void paintingAnImageIntoAnImage();
    void convertingAClassInstanceGivesAContainer();

private:
    // The stack is shared by the whole process, so entries of one test would be counted in the
    // next one if init() and cleanup() did not clear it.
    static UndoRedo& stack() { return UndoRedo::instance(); }
    // Follows _container, so after a test replaces the instance it reaches the new controller. It
    // must not be called while _container is null.
    ContainerController* controller() const { return qobject_cast<ContainerController*>(_container->controller()); }
    /// The instance's stored data is what the controller exports.
    bool dataMatchesController() const { return _container->data() == controller()->exportData(); }
    /// Chooses @p path and waits until the worker's result was handled; a failed wait fails the test.
    void chooseImage(const QString& path);

    // Shared by all tests, so files stay on disk from one to the next and the tests use different
    // file names.
    QTemporaryDir _files;
    SystemView* _view = nullptr;
    // Neither pointer owns its object: the view comes from the document and the container is
    // handed to the view. They are valid between init() and cleanup() only.
    SystemViewGroupToolInstance* _container = nullptr;
};


void TestContainerTool::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_containertool"));
    QVERIFY(_files.isValid());
    // init() asks the manager for the container tool, so the plug-ins have to be there before the
    // first test.
    TarnelTestPlugins::ensureLoaded();
}


void TestContainerTool::init()
{
    // The handler and the stack outlive a test, so both are brought back to a known state here: no
    // entries and a new document.
    stack().clear();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    _view = handler.document()->currentSystemView();
    QVERIFY(_view != nullptr);
    BaseTarnelSystemViewToolPlugin* plugin =
        PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::CONTAINER);
    QVERIFY(plugin != nullptr);
    _container = qobject_cast<SystemViewGroupToolInstance*>(
        _view->createInstanceFromToolPlugin(plugin, QString(), true, QJsonObject()));
    QVERIFY(_container != nullptr);
    _container->setposition(0, 0);
    // Square on purpose for the tests: an aspect ratio other than 1.0 later on shows that an image
    // changed the shape.
    _container->setsize(200, 200);
    // Added directly and not through a command, so the stack is still empty when the test begins.
    _view->addInstance(_container);
    QVERIFY(controller() != nullptr);
}


void TestContainerTool::cleanup()
{
    // The commands act on the document's instances, so they are dropped before the document goes.
    stack().clear();
    SystemDocumentHandler::instance().clearCurrentDocument();
    _view = nullptr;
    _container = nullptr;
}


void TestContainerTool::chooseImage(const QString& path)
{
    ContainerController* containerController = controller();
    containerController->updateFillImage(path);
    // The watcher is the controller's child until its result was handled.
    QTRY_VERIFY_WITH_TIMEOUT(containerController->findChildren<QFutureWatcherBase*>().isEmpty(), 10000);
}

// A failed check inside chooseImage() returns from that function only. The macro looks at the
// result and leaves the test as well, so that later checks do not run on a container without the
// image. The do/while wrapper makes it a single statement.
#define CHOOSE_IMAGE(path)                 \
    do {                                   \
        chooseImage(path);                 \
        if (QTest::currentTestFailed())    \
            return;                        \
    } while (false)


void TestContainerTool::pluginIsAGroupToolOfTheFirstToolbarGroup()
{
    QStringList classNames;
    for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins())
        classNames.append(plugin.metaData().value(PluginInfo::METADATA_CLASSNAME).toString());
    // The plug-in has to come directly after OrvRequirementPlugin in the list of static plug-ins,
    // so a change in the registration order shows up here.
    QCOMPARE(classNames.indexOf(QStringLiteral("ContainerPlugin")),
             classNames.indexOf(QStringLiteral("OrvRequirementPlugin")) + 1);

    BaseTarnelSystemViewToolPlugin* found =
        PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::CONTAINER);
    auto* plugin = qobject_cast<ContainerPlugin*>(found);
    QVERIFY(plugin != nullptr);
    QCOMPARE(plugin->uuid(), QStringLiteral("com.orvalink.tarnel.tool.container"));
    QCOMPARE(plugin->type(), TarnelSystemViewPluginType::GROUP_TOOL);
    QVERIFY(plugin->isInToolbar());
    // Unsigned literal because QCOMPARE wants both sides to have the same type.
    QCOMPARE(plugin->toolbarGroup(), 0u);
    QCOMPARE(plugin->name(), QStringLiteral("Container"));
    QVERIFY(plugin->canDisplayName());
    QVERIFY(plugin->canOpenPalette());
    QCOMPARE(plugin->toolbarIcon(), QUrl(QStringLiteral("image://orvtoolsfont/iconContainer")));
    QCOMPARE(plugin->systemViewItemUrl(), QUrl(QStringLiteral("qrc:/qml/Container/SystemViewItem.qml")));
    QCOMPARE(plugin->paletteUrl(), QUrl(QStringLiteral("qrc:/qml/Container/PaletteItem.qml")));

    // QML knows the controller's type but may not create one.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import Container 1.0\nContainerController {}\n", QUrl());
    QVERIFY(component.isError());
    QVERIFY2(component.errorString().contains(QStringLiteral("Internal class")), qPrintable(component.errorString()));
}


void TestContainerTool::newContainerAndEmptyData()
{
    // Used twice, for a container made from empty data and for one that is reset by empty data.
    // The macros inside return from the lambda only, so the caller asks currentTestFailed() before
    // going on.
    const auto checkDefaults = [this]() {
        ContainerController* c = controller();
        QCOMPARE(c->fillOpacity(), 0.08);
        QCOMPARE(c->fillColor(), SystemDocumentColor::GREY);
        QCOMPARE(c->borderColor(), SystemDocumentColor::NONE);
        QVERIFY(c->allowsHorizontalAndVerticalResizing());
        QVERIFY(!c->hasFillImage());
        QVERIFY(!c->imageSize().isValid());
        QCOMPARE(c->imagesDirectory(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        QVERIFY(!c->forceCornerResizingPreservesAspectRatio());
        QVERIFY(!c->otherResizingPreservesAspectRatio());
        QVERIFY(c->hasColor());
        // The instance's general colour is the fill colour, not the border colour.
        QCOMPARE(c->color(), SystemDocumentColor::GREY);
    };
    checkDefaults();
    if (QTest::currentTestFailed())
        return;

    // All three values are moved away from their defaults first. Reading an empty object
    // afterwards then shows that a missing key means the default and does not keep the previous
    // value.
    controller()->updateFromData(QJsonObject{{ContainerController::JSON_KEY_FILL_COLOR, SystemDocumentColor::BLUE},
                                             {ContainerController::JSON_KEY_FILL_OPACITY, 0.5},
                                             {ContainerController::JSON_KEY_BORDER_COLOR, SystemDocumentColor::RED}},
                                 false);
    QCOMPARE(controller()->fillColor(), SystemDocumentColor::BLUE);
    controller()->updateFromData(QJsonObject(), false);
    checkDefaults();

    const QJsonObject exported = controller()->exportData();
    // Defaults are written out too, with colours as numbers: NONE is -1 and GREY is 0. Without an
    // image no image key appears.
    QCOMPARE(exported, QJsonObject({{"borderColor", -1}, {"fillColor", 0}, {"fillOpacity", 0.08}}));
}


void TestContainerTool::readingData_data()
{
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<SystemDocumentColor::Value>("fillColor");
    QTest::addColumn<SystemDocumentColor::Value>("borderColor");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<double>("aspectRatio"); // of the instance afterwards (it starts square)
    QTest::addColumn<QString>("warning");    // a pattern, or empty

    // The picture is only 2 x 1 pixels while the rows below claim other sizes, so an imageSize()
    // of 300 x 150 can come from the stored keys alone.
    const QString image = s_containertest_dataUrl(s_containertest_png(QSize(2, 1), Qt::red));
    QTest::newRow("colours and opacity")
        << QJsonObject{{"fillColor", 6}, {"borderColor", 7}, {"fillOpacity", 0.5}} << SystemDocumentColor::BLUE
        << SystemDocumentColor::RED << 0.5 << QSize() << 1.0 << QString();
    // An explicit -1 is kept as NONE, whereas a missing fillColor gives GREY, as the opacity rows
    // below show.
    QTest::newRow("fill NONE is a colour") << QJsonObject{{"fillColor", -1}} << SystemDocumentColor::NONE
                                           << SystemDocumentColor::NONE << 0.08 << QSize() << 1.0 << QString();
    // Opacity is brought into the range 0 to 1 without a warning: 3 becomes 1.0 and, in the next
    // row, -0.5 becomes 0.0. Bad colours are treated differently, with a fallback to the default
    // and a warning.
    QTest::newRow("opacity above one") << QJsonObject{{"fillOpacity", 3}} << SystemDocumentColor::GREY
                                       << SystemDocumentColor::NONE << 1.0 << QSize() << 1.0 << QString();
    QTest::newRow("opacity below zero") << QJsonObject{{"fillOpacity", -0.5}} << SystemDocumentColor::GREY
                                        << SystemDocumentColor::NONE << 0.0 << QSize() << 1.0 << QString();
    // A width without a height gives no valid size, so the instance stays square. The image also
    // wins over the colour: fillColor 6 is present in the data, yet NONE is expected.
    QTest::newRow("image without size")
        << QJsonObject{{"fillImage", image}, {"fillImagePath", "/pictures/a.png"}, {"fillImageWidth", 300},
                       {"fillColor", 6}}
        << SystemDocumentColor::NONE << SystemDocumentColor::NONE << 0.08 << QSize() << 1.0 << QString();
    // 300 / 150 gives the ratio 2.0 that the instance has to take on.
    QTest::newRow("image of 300 x 150")
        << QJsonObject{{"fillImage", image}, {"fillImagePath", "/pictures/a.png"}, {"fillImageWidth", 300},
                       {"fillImageHeight", 150}, {"fillOpacity", 1}}
        << SystemDocumentColor::NONE << SystemDocumentColor::NONE << 1.0 << QSize(300, 150) << 2.0 << QString();
    // A file must not give the container a colour the palette lacks.
    QTest::newRow("border colour out of range")
        << QJsonObject{{"borderColor", 42}, {"fillColor", 6}} << SystemDocumentColor::BLUE
        << SystemDocumentColor::NONE << 0.08 << QSize() << 1.0 << QStringLiteral("borderColor.*42");
    QTest::newRow("fill colour that is text")
        << QJsonObject{{"fillColor", "blue"}} << SystemDocumentColor::GREY << SystemDocumentColor::NONE << 0.08
        << QSize() << 1.0 << QStringLiteral("fillColor.*blue");
    // A fraction is refused and not cut off: 2.5 must give the default GREY, not the colour
    // numbered 2.
    QTest::newRow("fill colour with a fraction")
        << QJsonObject{{"fillColor", 2.5}} << SystemDocumentColor::GREY << SystemDocumentColor::NONE << 0.08
        << QSize() << 1.0 << QStringLiteral("fillColor.*2\\.5");
    // Checks the lower bound: -1 is still NONE, and -2 is the first value below it.
    QTest::newRow("fill colour below NONE")
        << QJsonObject{{"fillColor", -2}} << SystemDocumentColor::GREY << SystemDocumentColor::NONE << 0.08
        << QSize() << 1.0 << QStringLiteral("fillColor.*-2");
}


void TestContainerTool::readingData()
{
    QFETCH(QJsonObject, data);
    QFETCH(SystemDocumentColor::Value, fillColor);
    QFETCH(SystemDocumentColor::Value, borderColor);
    QFETCH(double, opacity);
    QFETCH(QSize, imageSize);
    QFETCH(double, aspectRatio);
    QFETCH(QString, warning);

    // Announced before the data is read. The pattern names the key and the value, and the test
    // fails if no such message is logged.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    // Through the instance, as reading a file and the data commands do.
    _container->setdata(data, true);

    ContainerController* c = controller();
    QCOMPARE(c->fillColor(), fillColor);
    QCOMPARE(c->borderColor(), borderColor);
    QCOMPARE(c->fillOpacity(), opacity);
    QCOMPARE(c->imageSize(), imageSize);
    // The container starts at 200 x 200, so the result is 1.0 unless reading the image's size
    // reshaped it.
    QCOMPARE(_container->width() / _container->height(), aspectRatio);

    // The presence of an image decides everything that follows: free resizing is allowed without
    // one, and with one both kinds of resizing keep the proportions, even when the size is
    // unknown.
    const bool image = data.contains("fillImage");
    QCOMPARE(c->hasFillImage(), image);
    QCOMPARE(c->allowsHorizontalAndVerticalResizing(), !image);
    QCOMPARE(c->forceCornerResizingPreservesAspectRatio(), image);
    QCOMPARE(c->otherResizingPreservesAspectRatio(), image);
    const QStringList keys = s_containertest_sortedKeys(c->exportData());
    if (image) {
        QCOMPARE(c->fillImage(), data.value("fillImage").toString());
        QCOMPARE(c->imageFilePath(), QStringLiteral("/pictures/a.png"));
        QCOMPARE(c->imagesDirectory(), QStringLiteral("/pictures"));
        // fillColor is left out while an image fills the container. Both size keys are written
        // even in the row whose data had no height.
        QCOMPARE(keys, QStringList({"borderColor", "fillImage", "fillImageHeight", "fillImagePath", "fillImageWidth",
                                    "fillOpacity"}));
    } else {
        QCOMPARE(keys, QStringList({"borderColor", "fillColor", "fillOpacity"}));
    }
}


void TestContainerTool::savedContainerReadsBack()
{
    const QString image = s_containertest_dataUrl(s_containertest_png(QSize(3, 1), Qt::red));
    _container->setdata(QJsonObject{{"fillImage", image}, {"fillImagePath", "/pictures/b.png"}, {"fillImageWidth", 3},
                                    {"fillImageHeight", 1}, {"fillOpacity", 0.7}, {"borderColor", 5}},
                        true);
    _container->setname(QStringLiteral("Plant"));
    // Read after setdata(), because reading the 3 x 1 image changes the container's shape.
    const QRectF geometry = _container->geometry();
    const QJsonObject exported = controller()->exportData();
    const QJsonObject json = _container->exportToJsonObject(true);
    // The original is removed before the JSON is read, so what the checks below see can only come
    // from the saved text.
    QVERIFY(_view->deleteInstance(_container));

    QList<JsonDocumentError> errors;
    // Assigned to the member, so that controller() below asks the rebuilt container.
    _container = qobject_cast<SystemViewGroupToolInstance*>(
        _view->createInstanceFromJson(SystemDocumentHandler::instance().document(), json, &errors, QStringLiteral("i")));
    QVERIFY(_container != nullptr);
    QCOMPARE(errors.size(), 0);
    _view->addInstance(_container);
    // Compared with the export taken before the deletion, which covers image, path, size, opacity
    // and border in one step.
    QCOMPARE(controller()->exportData(), exported);
    QCOMPARE(_container->geometry(), geometry);
    QCOMPARE(_container->name(), QStringLiteral("Plant"));
    QVERIFY(!controller()->allowsHorizontalAndVerticalResizing());
}


void TestContainerTool::choosingAnImageIsOneUndoableStep()
{
    const QByteArray png = s_containertest_png(QSize(4, 2), Qt::red);
    const QString path = s_containertest_writeFile(_files, QStringLiteral("wide.png"), png);
    QVERIFY(!path.isEmpty());
    // Moves the opacity off its default of 0.08. After the undo below, 0.3 shows that the earlier
    // value came back and that the image did not just reset it. This edit is the first entry.
    controller()->updateFillOpacity(0.3);
    QCOMPARE(stack().count(), 1);
    const QRectF geometryBefore = _container->geometry();

    CHOOSE_IMAGE(path);
    ContainerController* c = controller();
    // Image, fill colour, opacity and new shape together add one entry, so a single undo has to
    // take all of them back.
    QCOMPARE(stack().count(), 2);
    // The file's bytes, unchanged.
    QCOMPARE(c->fillImage(), s_containertest_dataUrl(png));
    QCOMPARE(c->imageFilePath(), path);
    QCOMPARE(c->imagesDirectory(), _files.path());
    QCOMPARE(c->imageSize(), QSize(4, 2));
    QVERIFY(!c->allowsHorizontalAndVerticalResizing());
    QVERIFY(c->forceCornerResizingPreservesAspectRatio());
    // The first image clears the colour and makes the fill opaque; a file of 4 x 2 pixels gives
    // the ratio 2.0.
    QCOMPARE(c->fillColor(), SystemDocumentColor::NONE);
    QCOMPARE(c->fillOpacity(), 1.0);
    QCOMPARE(_container->width() / _container->height(), 2.0);
    QVERIFY(dataMatchesController());

    stack().undo();
    QVERIFY(!c->hasFillImage());
    QCOMPARE(c->imageFilePath(), QString());
    QVERIFY(!c->imageSize().isValid());
    QCOMPARE(c->fillColor(), SystemDocumentColor::GREY);
    QCOMPARE(c->fillOpacity(), 0.3);
    QVERIFY(c->allowsHorizontalAndVerticalResizing());
    // The whole rectangle is compared, position included, since choosing the image changed the
    // container's size.
    QCOMPARE(_container->geometry(), geometryBefore);
    QVERIFY(dataMatchesController());

    stack().redo();
    QCOMPARE(c->fillImage(), s_containertest_dataUrl(png));
    QCOMPARE(c->fillOpacity(), 1.0);
    QCOMPARE(_container->width() / _container->height(), 2.0);
    QVERIFY(dataMatchesController());

    // A second image keeps the colour and opacity the first one set.
    c->updateFillOpacity(0.6);
    const QString tall = s_containertest_writeFile(_files, QStringLiteral("tall.png"),
                                                   s_containertest_png(QSize(2, 4), Qt::blue));
    CHOOSE_IMAGE(tall);
    // The four entries are opacity 0.3, the wide image, opacity 0.6 and the tall image. The last
    // one turns the ratio into 2 / 4 = 0.5.
    QCOMPARE(stack().count(), 4);
    QCOMPARE(c->fillOpacity(), 0.6);
    QCOMPARE(_container->width() / _container->height(), 0.5);
    // Undoing the second image brings back the first one with its size, not an empty container.
    stack().undo();
    QCOMPARE(c->imageFilePath(), path);
    QCOMPARE(c->imageSize(), QSize(4, 2));
    QCOMPARE(c->fillOpacity(), 0.6);
    QCOMPARE(_container->width() / _container->height(), 2.0);
    QVERIFY(dataMatchesController());
}


void TestContainerTool::imageChoicesThatAddNothing_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes"); // null: the file is not written
    QTest::addColumn<QString>("warning");  // a pattern, or empty: nothing may be logged

    // No bytes are given because the test body has already written first.png; choosing the file
    // that is shown must not add an entry.
    QTest::newRow("same file again") << QStringLiteral("first.png") << QByteArray() << QString();
    // The content decides, not the extension: the name ends in .png but the text can not be read
    // as an image.
    QTest::newRow("text file") << QStringLiteral("notes.png") << QByteArray("not an image\n")
                               << QStringLiteral("Can not read file.*notes\\.png");
    // QByteArray("") is empty but not null, so a file of zero bytes is written. In the next row
    // the null array means that no file exists.
    QTest::newRow("empty file") << QStringLiteral("empty.png") << QByteArray("") << QString();
    QTest::newRow("missing file") << QStringLiteral("missing.png") << QByteArray()
                                  << QStringLiteral("Can not open file.*missing\\.png");
}


void TestContainerTool::imageChoicesThatAddNothing()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, warning);

    // A successful choice comes first, so there is an image that the second choice could wrongly
    // replace or clear.
    const QString first = s_containertest_writeFile(_files, QStringLiteral("first.png"),
                                                    s_containertest_png(QSize(3, 3), Qt::green));
    CHOOSE_IMAGE(first);
    QCOMPARE(stack().count(), 1);
    const ImageInfo shown = controller()->getImageInfo();

    QString path = _files.filePath(fileName);
    if (!bytes.isNull())
        path = s_containertest_writeFile(_files, fileName, bytes);
    QVERIFY(!path.isEmpty());
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    // Set after the first image, so it watches the second choice. The pattern matches any text,
    // and a message announced with ignoreMessage() does not count as a failure.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    CHOOSE_IMAGE(path);
    QCOMPARE(stack().count(), 1);
    // The equality of the whole ImageInfo shows that a refused file leaves the shown picture
    // untouched.
    QVERIFY(controller()->getImageInfo() == shown);

    // An empty path starts nothing.
    controller()->updateFillImage(QString());
    // Checked without waiting: a started read would have left its watcher among the controller's
    // children.
    QVERIFY(controller()->findChildren<QFutureWatcherBase*>().isEmpty());
}


void TestContainerTool::colourReplacesTheImageAndUndoBringsItBack()
{
    const QString path = s_containertest_writeFile(_files, QStringLiteral("picture.png"),
                                                   s_containertest_png(QSize(6, 3), Qt::red));
    CHOOSE_IMAGE(path);
    ContainerController* c = controller();
    const ImageInfo shown = c->getImageInfo();
    QVERIFY(!shown.dataUrl().isEmpty());

    // One entry both sets the colour and removes the image, which also gives back free resizing.
    c->updateFillColor(SystemDocumentColor::BLUE);
    QCOMPARE(stack().count(), 2);
    QVERIFY(!c->hasFillImage());
    QCOMPARE(c->fillColor(), SystemDocumentColor::BLUE);
    QVERIFY(c->allowsHorizontalAndVerticalResizing());
    QVERIFY(dataMatchesController());
    // The image must leave the stored data too, not just the controller, or it would still be
    // saved with the document.
    QVERIFY(!_container->data().contains("fillImage"));

    stack().undo();
    QVERIFY(c->getImageInfo() == shown);
    // NONE and not GREY: the undo returns to the state with the image, in which the fill had no
    // colour.
    QCOMPARE(c->fillColor(), SystemDocumentColor::NONE);
    QVERIFY(!c->allowsHorizontalAndVerticalResizing());
    QVERIFY(dataMatchesController());

    stack().redo();
    QCOMPARE(c->fillColor(), SystemDocumentColor::BLUE);
    QVERIFY(!c->hasFillImage());
    QVERIFY(dataMatchesController());
}


void TestContainerTool::sameColourAddsNothing()
{
    ContainerController* c = controller();
    c->updateFillColor(SystemDocumentColor::GREY);
    QCOMPARE(stack().count(), 0);
    // The view's generic colour action pushes what the instance hands out.
    stack().push(_container->getUndoRedoCommandToSetColor(SystemDocumentColor::GREY));
    QCOMPARE(stack().count(), 0);

    // With a new colour the same route records one entry and changes the fill, which color() then
    // reports.
    stack().push(_container->getUndoRedoCommandToSetColor(SystemDocumentColor::RED));
    QCOMPARE(stack().count(), 1);
    QCOMPARE(c->fillColor(), SystemDocumentColor::RED);
    QCOMPARE(_container->color(), SystemDocumentColor::RED);
    QVERIFY(dataMatchesController());
    stack().undo();
    QCOMPARE(c->fillColor(), SystemDocumentColor::GREY);
    QVERIFY(dataMatchesController());
}


void TestContainerTool::borderColour()
{
    ContainerController* c = controller();
    // A new container has no border, so choosing NONE is no change.
    c->updateBorderColor(SystemDocumentColor::NONE);
    QCOMPARE(stack().count(), 0);
    c->updateBorderColor(SystemDocumentColor::RED);
    QCOMPARE(stack().count(), 1);
    QCOMPARE(c->borderColor(), SystemDocumentColor::RED);
    // The stored form is the colour's number, 7 for RED.
    QCOMPARE(_container->data().value("borderColor").toInt(), 7);
    QVERIFY(dataMatchesController());
    stack().undo();
    QCOMPARE(c->borderColor(), SystemDocumentColor::NONE);
    QVERIFY(dataMatchesController());
}


void TestContainerTool::opacity_data()
{
    QTest::addColumn<double>("released");
    QTest::addColumn<int>("entries");
    QTest::addColumn<double>("recorded");

    QTest::newRow("inside") << 0.4 << 1 << 0.4;
    // Values outside the range are limited before they are recorded: 2.0 is stored as 1.0 and, in
    // the next row, -1.0 as 0.0.
    QTest::newRow("above one") << 2.0 << 1 << 1.0;
    QTest::newRow("below zero") << -1.0 << 1 << 0.0;
    // The slider comes back to where it started, 0.08, so the whole drag leaves no entry.
    QTest::newRow("at the recorded value") << 0.08 << 0 << 0.08;
}


void TestContainerTool::opacity()
{
    QFETCH(double, released);
    QFETCH(int, entries);
    QFETCH(double, recorded);
    ContainerController* c = controller();
    const QJsonObject dataBefore = _container->data();

    // The slider moves: the controller follows, the document does not.
    QSignalSpy changes(c, &ContainerController::fillOpacityChanged);
    // The second argument marks a live change, the one argument that tells a drag from a release.
    c->updateFillOpacity(0.7, true);
    c->updateFillOpacity(released, true);
    QVERIFY(changes.count() >= 1);
    QCOMPARE(_container->data(), dataBefore);
    QCOMPARE(stack().count(), 0);

    // The controller already holds the released value, so the release has to be compared with the
    // recorded one. For 0.4 a comparison with the controller's own value would find no change and
    // lose the entry.
    c->updateFillOpacity(released);
    QCOMPARE(stack().count(), entries);
    QCOMPARE(c->fillOpacity(), recorded);
    // The default of 0.08 covers the row without an entry, where the stored data may still lack
    // the key.
    QCOMPARE(_container->data().value("fillOpacity").toDouble(0.08), recorded);
    // Nothing was recorded, so there is nothing to undo.
    if (entries == 0)
        return;
    QVERIFY(dataMatchesController());
    stack().undo();
    // Goes straight to 0.08, past the 0.7 that the slider showed on its way.
    QCOMPARE(c->fillOpacity(), 0.08);
    QVERIFY(dataMatchesController());
    // Releasing at the recorded value again adds nothing.
    c->updateFillOpacity(0.08);
    QCOMPARE(stack().count(), 1);
}


void TestContainerTool::nameEdits()
{
    _container->setname(QStringLiteral("Plant"));
    ContainerController* c = controller();
    // Remembers Plant before the live edits overwrite the name; the later rename takes its old
    // name from here.
    c->saveName();
    c->updateName(QStringLiteral("Pu"), true);
    c->updateName(QStringLiteral("Pumps"), true);
    QCOMPARE(_container->name(), QStringLiteral("Pumps"));
    QCOMPARE(stack().count(), 0);

    // One rename, from the name before the live edits.
    c->updateName(QStringLiteral("Pumps"));
    QCOMPARE(stack().count(), 1);
    QCOMPARE(_container->name(), QStringLiteral("Pumps"));
    stack().undo();
    QCOMPARE(_container->name(), QStringLiteral("Plant"));
    stack().redo();
    QCOMPARE(_container->name(), QStringLiteral("Pumps"));

    // Saves Pumps as the new starting point, so confirming the same name records nothing.
    c->saveName();
    c->updateName(QStringLiteral("Pumps"));
    // Live edits that come back to the saved name add nothing either.
    c->updateName(QStringLiteral("Valves"), true);
    c->updateName(QStringLiteral("Pumps"));
    QCOMPARE(stack().count(), 1);
    QCOMPARE(_container->name(), QStringLiteral("Pumps"));
}


void TestContainerTool::commandOfADeletedContainerChangesNothing()
{
    controller()->updateFillOpacity(0.5);
    QCOMPARE(stack().count(), 1);
    const QString uuid = _container->uuid();
    // Deleted directly and not through the stack, so the opacity entry stays behind while its
    // container is gone.
    QVERIFY(_view->deleteInstance(_container));
    _container = nullptr;

    // The text has to match exactly. The message shows that the command looks its instance up by
    // uuid when it runs.
    QTest::ignoreMessage(QtWarningMsg, QStringLiteral("Instance \"%1\" does not exist in SystemView \"%2\"")
                                           .arg(uuid, _view->uuid())
                                           .toUtf8()
                                           .constData());
    stack().undo();
    // The stack still steps back although nothing changed. count() stays at 1 because it includes
    // undone entries.
    QCOMPARE(stack().index(), 0);
    QCOMPARE(stack().count(), 1);
    QVERIFY(_view->getInstanceByUuid(uuid) == nullptr);
}


void TestContainerTool::painting_data()
{
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<bool>("runningAgents");
    QTest::addColumn<int>("fills");          // filled shapes inside the box
    QTest::addColumn<bool>("roundedBorder"); // else a plain rectangle
    QTest::addColumn<QString>("warning");

    const QString image = s_containertest_dataUrl(s_containertest_png(QSize(2, 2), Qt::red));
    QTest::newRow("colour") << QJsonObject{{"fillColor", 6}, {"fillOpacity", 0.5}, {"borderColor", 7}} << false << 1
                            << true << QString();
    // Without a visible fill, be it opacity 0 here or NONE in the next row, the border becomes a
    // plain rectangle; a colour fill goes with a rounded one.
    QTest::newRow("opacity 0") << QJsonObject{{"fillColor", 6}, {"fillOpacity", 0}, {"borderColor", 7}} << false << 0
                               << false << QString();
    QTest::newRow("fill NONE") << QJsonObject{{"fillColor", -1}, {"fillOpacity", 0.5}, {"borderColor", 7}} << false
                               << 0 << false << QString();
    // The image counts as the one filled shape, and its border is a plain rectangle.
    QTest::newRow("image") << QJsonObject{{"fillImage", image}, {"fillOpacity", 0.5}, {"borderColor", 7}} << false << 1
                           << false << QString();
    // A picture that can not be decoded costs only the fill: the warning is logged, while border
    // and name are still painted.
    QTest::newRow("image that does not decode")
        << QJsonObject{{"fillImage", "data:image/png;base64,bm90IGFuIGltYWdl"}, {"fillOpacity", 0.5},
                       {"borderColor", 7}}
        << false << 0 << false << QStringLiteral("Failed to load image from base64 data");
    // The same data as in the first row, so the only expected difference is the contour outside
    // the box.
    QTest::newRow("running agents") << QJsonObject{{"fillColor", 6}, {"fillOpacity", 0.5}, {"borderColor", 7}} << true
                                    << 1 << true << QString();
}


void TestContainerTool::painting()
{
    QFETCH(QJsonObject, data);
    QFETCH(bool, runningAgents);
    QFETCH(int, fills);
    QFETCH(bool, roundedBorder);
    QFETCH(QString, warning);

    SystemViewThemePalette palette;
    s_containertest_fillPalette(palette);
    _container->setdata(data, true);
    _container->setname(QStringLiteral("Pumps"));
    // Set after the data, since reading an image may reshape the container; the box checked below
    // is 200 x 100.
    _container->setsize(200, 100);
    _container->setcontainsRunningAgents(runningAgents);
    const QRectF box(0, 0, 200, 100);

    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    const QList<PaintedItem> items = s_containertest_paint(*_container, palette);

    QList<PaintedItem> fillItems;
    QList<PaintedItem> borderItems;
    QList<PaintedItem> texts;
    bool outside = false;
    // The order of the tests matters. Items that reach beyond the box by more than half a unit are
    // set aside first, then the name, then what has the red border pen; the rest counts as fill.
    for (const PaintedItem& item : items) {
        if (!box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(item.bounds))
            outside = true;
        else if (item.kind == PaintedItem::Text)
            texts.append(item);
        else if (item.pen == s_containertest_red)
            borderItems.append(item);
        else
            fillItems.append(item);
    }
    // The blurred contour lies around the box.
    QCOMPARE(outside, runningAgents);
    QCOMPARE(fillItems.size(), fills);
    if ((fills > 0) && !data.contains("fillImage")) {
        QCOMPARE(fillItems.first().kind, PaintedItem::Path);
        // Opacity 0.5 becomes alpha 128, as 0.5 * 255 = 127.5 is rounded up.
        QCOMPARE(fillItems.first().brush.rgba(), QColor(0, 0, 200, 128).rgba());
    }
    QCOMPARE(borderItems.size(), 1);
    QCOMPARE(borderItems.first().penWidth, 1.0);
    QCOMPARE(borderItems.first().kind, roundedBorder ? PaintedItem::Path : PaintedItem::Rect);
    QCOMPARE(borderItems.first().bounds, box);
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.first().text, QStringLiteral("Pumps"));
}


void TestContainerTool::paintingAnImageIntoAnImage()
{
    const QString image = s_containertest_dataUrl(s_containertest_png(QSize(2, 2), QColor(255, 0, 0)));
    _container->setdata(QJsonObject{{"fillImage", image}, {"fillOpacity", 0.5}, {"borderColor", 6}}, true);
    _container->setsize(100, 100);
    SystemViewThemePalette palette;
    s_containertest_fillPalette(palette);

    // The target is 20 pixels larger than the container in both directions, which leaves room to
    // check that nothing is painted beyond it.
    QImage target(120, 120, QImage::Format_ARGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        _container->renderToPainter(painter, palette);
    }
    // The image at half opacity over white (below the name); the border fully opaque.
    const QColor inside = target.pixelColor(50, 80);
    // Half red over white keeps red at 255 and brings green to about 127. The tolerance of 2
    // allows for rounding in the blending.
    QCOMPARE(inside.red(), 255);
    QVERIFY2(qAbs(inside.green() - 127) <= 2, qPrintable(inside.name()));
    // A pixel on the left edge: pure blue shows that the fill's opacity is not applied to the
    // border.
    QCOMPARE(target.pixelColor(0, 80), s_containertest_blue);
    QCOMPARE(target.pixelColor(110, 110), QColor(Qt::white));
}


void TestContainerTool::convertingAClassInstanceGivesAContainer()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    auto* type = new TestClassType(QStringLiteral("Pump"));
    handler.document()->library()->addClass(type);
    auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
    instance->setname(QStringLiteral("Station"));
    instance->setcolor(SystemDocumentColor::BLUE);
    instance->setposition(40, 30);
    instance->setsize(300, 200);
    // Added without a command, so the conversion is the first entry on the stack.
    _view->addInstance(instance);

    auto* command = new ConvertInstanceIntoContainerCommand(instance);
    // Read before the push, because the push takes the class instance out of the view.
    const QString converted = instance->uuid();
    // The stack takes over the command. The pointer stays usable below because an undone command
    // remains on the stack until another is pushed or the stack is cleared.
    stack().push(command);
    QVERIFY(_view->getInstanceByUuid(converted) == nullptr);

    auto* container = qobject_cast<SystemViewGroupToolInstance*>(_view->getInstanceByUuid(command->containerUUID()));
    QVERIFY(container != nullptr);
    QCOMPARE(container->toolUuid(), ReservedAgentAndToolFamilies::CONTAINER);
    auto* c = qobject_cast<ContainerController*>(container->controller());
    QVERIFY(c != nullptr);
    QCOMPARE(container->name(), QStringLiteral("Station"));
    // The instance's BLUE becomes the fill colour, while the opacity is the default of a new
    // container.
    QCOMPARE(c->fillColor(), SystemDocumentColor::BLUE);
    QCOMPARE(c->fillOpacity(), 0.08);
    QCOMPARE(container->exportData(), c->exportData());

    // The palette's commands work on the new container.
    c->updateBorderColor(SystemDocumentColor::RED);
    QCOMPARE(container->data().value("borderColor").toInt(), 7);
    stack().undo();
    // The first undo takes back the border and the second one the conversion, so the class
    // instance returns under its old uuid and the container disappears.
    stack().undo();
    QVERIFY(_view->getInstanceByUuid(converted) != nullptr);
    QVERIFY(_view->getInstanceByUuid(command->containerUUID()) == nullptr);
}

QTEST_MAIN(TestContainerTool)
#include "tst_containertool.moc"

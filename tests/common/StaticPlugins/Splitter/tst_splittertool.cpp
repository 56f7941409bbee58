// The splitter tool linked into the framework: its plug-in, the output that
// follows the type its input resolves to, its sizes, its export painting, and
// the splitter that a split between two agents places.

#include <QFontDatabase>
#include <QJsonObject>
#include <QPainter>
#include <QPluginLoader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QtTest>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/plugininfo.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>

#include <StaticPlugins/Splitter/splittercontroller.h>
#include <StaticPlugins/Splitter/splitterplugin.h>

#include "../../TarnelFramework/systemview/paintrecorder.h"
#include "../../TarnelFramework/systemview/systemviewtestinstances.h"
#include "tarneltestplugins.h"

// Exercises the splitter through the same calls the framework offers: the plug-in manager finds
// the tool, the view makes and links instances, and the controller reports types and sizes. init()
// builds a fresh document with one class, "Pump", whose INTEGER and STRING outputs let the tests
// feed the splitter different types; cleanup() drops that document again. The tests therefore
// share only the loaded plug-ins and the font. makeSplitter() and makeAgent() add their instances
// to the current view, so they work only between init() and cleanup().
class TestSplitterTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pluginIsAToolOfGroupOne();
    void newSplitter();
    void outputFollowsTheResolvedInput();
    void sizes_data();
    void sizes();
    void painting_data();
    void painting();
    void splitPlacesASplitter();

private:
    SystemViewToolInstance* makeSplitter();
    SystemViewClassInstance* makeAgent(const QString& name);
    // Null when the instance carries another kind of controller; newSplitter() and
    // splitPlacesASplitter() check for that before using the result.
    static SplitterController* controllerOf(SystemViewToolInstance* splitter)
    {
        return qobject_cast<SplitterController*>(splitter->controller());
    }

    // Borrowed from the handler's document, so it is valid only until cleanup() clears that
    // document.
    SystemView* _view = nullptr;
    TestClassType* _type = nullptr;
};


void TestSplitterTool::initTestCase()
{
    // Has to come before the plug-ins load, so that standard paths asked for from then on lie in
    // Qt's test locations instead of the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_splittertool"));
    TarnelTestPlugins::ensureLoaded();
    // addApplicationFont() returns -1 on failure and 0 is a valid id, hence the comparison with >=
    // 0.
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(":/resources/fonts/orvtools-icons/font/orvtools-icons.ttf"))
            >= 0);
}


// Runs before each test function and each data row, so links and splitters made by one row are
// gone in the next. A failed check here keeps the test function from running.
void TestSplitterTool::init()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    _view = handler.document()->currentSystemView();
    QVERIFY(_view != nullptr);
    _type = new TestClassType(QStringLiteral("Pump"));
    _type->addIO(IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER);
    _type->addIO(IOType::OUTPUT, QStringLiteral("count"), IOValueType::INTEGER);
    _type->addIO(IOType::OUTPUT, QStringLiteral("label"), IOValueType::STRING);
    handler.document()->library()->addClass(_type);
}


void TestSplitterTool::cleanup()
{
    SystemDocumentHandler::instance().clearCurrentDocument();
    _view = nullptr;
    _type = nullptr;
}


// Creating and adding are two steps: the view first makes the instance from the plug-in, and it
// joins the view only through addInstance(). Returns null, with nothing added, when the result is
// not a tool instance, so callers check it before use.
SystemViewToolInstance* TestSplitterTool::makeSplitter()
{
    BaseTarnelSystemViewToolPlugin* plugin =
        PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::SPLITTER);
    auto* splitter = qobject_cast<SystemViewToolInstance*>(
        _view->createInstanceFromToolPlugin(plugin, QString(), true, QJsonObject()));
    if (splitter != nullptr)
        _view->addInstance(splitter);
    return splitter;
}


SystemViewClassInstance* TestSplitterTool::makeAgent(const QString& name)
{
    auto* agent = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
    agent->setname(name);
    agent->setisAgent(true);
    _view->addInstance(agent);
    return agent;
}


void TestSplitterTool::pluginIsAToolOfGroupOne()
{
    QStringList classNames;
    for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins())
        classNames.append(plugin.metaData().value(PluginInfo::METADATA_CLASSNAME).toString());
    // The splitter is expected two places after the requirement plug-in, so exactly one other
    // static plug-in sits between them. An unlisted SplitterPlugin gives -1, which cannot match
    // because the right side is at least 1.
    QCOMPARE(classNames.indexOf(QStringLiteral("SplitterPlugin")),
             classNames.indexOf(QStringLiteral("OrvRequirementPlugin")) + 2);

    auto* plugin = qobject_cast<SplitterPlugin*>(
        PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::SPLITTER));
    QVERIFY(plugin != nullptr);
    QCOMPARE(plugin->uuid(), QStringLiteral("com.orvalink.tarnel.tool.splitter"));
    QCOMPARE(plugin->type(), TarnelSystemViewPluginType::TOOL);
    QVERIFY(plugin->isInToolbar());
    QCOMPARE(plugin->toolbarGroup(), 1u);
    QCOMPARE(plugin->toolbarIndexInGroup(), 4);
    QCOMPARE(plugin->name(), QStringLiteral("Splitter"));
    QCOMPARE(plugin->toolbarIcon(), QUrl(QStringLiteral("image://orvtoolsfont/iconSplitter")));
    QCOMPARE(plugin->systemViewItemUrl(), QUrl(QStringLiteral("qrc:/qml/Splitter/SplitterSystemView.qml")));

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // QML may know the controller's type but must not create it: compiling this snippet has to
    // fail, and with the "Internal class" message, so that an unrelated error such as an unknown
    // import does not pass.
    component.setData("import Splitter 1.0\nSplitterController {}\n", QUrl());
    QVERIFY(component.isError());
    QVERIFY2(component.errorString().contains(QStringLiteral("Internal class")), qPrintable(component.errorString()));
}


void TestSplitterTool::newSplitter()
{
    SystemViewToolInstance* splitter = makeSplitter();
    QVERIFY(splitter != nullptr);
    SplitterController* controller = controllerOf(splitter);
    QVERIFY(controller != nullptr);

    SystemViewWildcardIO* input = controller->input();
    QVERIFY(input != nullptr);
    QCOMPARE(input->name(), QStringLiteral("input"));
    QCOMPARE(input->valueType(), IOValueType::WILDCARD_SINGLE_MAPPING);
    // The controller's property and the lookup by name must lead to the same object, not merely to
    // equal ones.
    QCOMPARE(splitter->getInput(QStringLiteral("input")), static_cast<SystemViewBaseIO*>(input));
    SystemViewIO* output = controller->output();
    QVERIFY(output != nullptr);
    QCOMPARE(output->name(), QStringLiteral("output"));
    // Nothing is linked yet, so the output has no type to take over from the wildcard input.
    QCOMPARE(output->valueType(), IOValueType::UNKNOWN);
    QCOMPARE(splitter->getOutput(QStringLiteral("output")), static_cast<SystemViewBaseIO*>(output));
    QCOMPARE(controller->inputsAsReference().count(), 1);
    QCOMPARE(controller->outputsAsReference().count(), 1);

    QCOMPARE(controller->instanceSize(), QSizeF(60, 60));
    QCOMPARE(controller->instanceMinimumSize(), QSizeF(30, 30));
    // Matches the two sizes above: 30 / 60 = 0.5.
    QCOMPARE(controller->instanceMinimumConentScale(), 0.5);
    QVERIFY(controller->instanceCornerResizingPreservesAspectRatio());
    QVERIFY(controller->hasCustomPaint());

    // The properties let go of IOs that are destroyed.
    QSignalSpy inputChanges(controller, &SplitterController::inputChanged);
    // The local pointer dangles after this call, so only the controller's property is read from
    // here on.
    controller->deleteIO(input);
    QCOMPARE(controller->input(), nullptr);
    QCOMPARE(inputChanges.count(), 1);
}


void TestSplitterTool::outputFollowsTheResolvedInput()
{
    SystemViewToolInstance* splitter = makeSplitter();
    QVERIFY(splitter != nullptr);
    SplitterController* controller = controllerOf(splitter);
    SystemViewClassInstance* counter = makeAgent(QStringLiteral("counter"));
    SystemViewClassInstance* labeller = makeAgent(QStringLiteral("labeller"));

    SystemViewLink* link =
        _view->createLink(counter, counter->getOutput(QStringLiteral("count")), splitter, controller->input());
    QVERIFY(link != nullptr);
    QCOMPARE(controller->output()->valueType(), IOValueType::INTEGER);

    // The first link goes before the second is made, so the input falls back to unresolved and can
    // then take a STRING instead of the INTEGER.
    QVERIFY(_view->deleteLink(link));
    QCOMPARE(controller->output()->valueType(), IOValueType::UNKNOWN);
    link = _view->createLink(labeller, labeller->getOutput(QStringLiteral("label")), splitter, controller->input());
    QVERIFY(link != nullptr);
    QCOMPARE(controller->output()->valueType(), IOValueType::STRING);

    QVERIFY(_view->deleteLink(link));
    // Without a link the input resolves to its own wildcard type, whereas the output reports
    // UNKNOWN; the two values differ on purpose.
    QCOMPARE(controller->input()->resolvedValueType(), IOValueType::WILDCARD_SINGLE_MAPPING);
    QCOMPARE(controller->output()->valueType(), IOValueType::UNKNOWN);
}


void TestSplitterTool::sizes_data()
{
    QTest::addColumn<QSizeF>("proposed");
    QTest::addColumn<double>("contentScale");
    QTest::addColumn<QSizeF>("size");

    // The expected side is 60 times the scale and the proposed size has no say: 60 * 0.75 = 45,
    // although 120 x 35 was asked for.
    QTest::newRow("wide at 0.75") << QSizeF(120, 35) << 0.75 << QSizeF(45, 45);
    QTest::newRow("tall at 2") << QSizeF(10, 500) << 2.0 << QSizeF(120, 120);
    QTest::newRow("square at 1") << QSizeF(60, 60) << 1.0 << QSizeF(60, 60);
}


void TestSplitterTool::sizes()
{
    QFETCH(QSizeF, proposed);
    QFETCH(double, contentScale);
    QFETCH(QSizeF, size);
    SystemViewToolInstance* splitter = makeSplitter();
    QVERIFY(splitter != nullptr);
    // The pair holds the corrected size and the scale; the scale must come back unchanged in all
    // three rows.
    const QPair<QSizeF, double> valid =
        controllerOf(splitter)->getValidSizeAndContentScale(proposed.width(), proposed.height(), contentScale);
    QCOMPARE(valid.first, size);
    QCOMPARE(valid.second, contentScale);
}


void TestSplitterTool::painting_data()
{
    QTest::addColumn<double>("contentScale");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 1.5") << 1.5;
}


void TestSplitterTool::painting()
{
    QFETCH(double, contentScale);
    SystemViewToolInstance* splitter = makeSplitter();
    QVERIFY(splitter != nullptr);
    SplitterController* controller = controllerOf(splitter);
    splitter->setposition(100, 50);
    splitter->setcontentScale(contentScale);
    // Keeps the size in step with the scale, as sizes() expects of a valid splitter: 90 x 90 at
    // scale 1.5.
    splitter->setsize(60 * contentScale, 60 * contentScale);
    const double side = 60 * contentScale;

    // Each role gets a colour of its own, so a recorded brush tells which palette entry was used;
    // an unlinked input painted as numeric would show up.
    SystemViewThemePalette palette;
    palette.settoolDefaultFillColor(QColor(20, 20, 20));
    palette.settextColor(QColor(240, 240, 240));
    palette.setioUnknown(QColor(6, 0, 0));
    palette.setioNumeric(QColor(1, 0, 0));
    PaintRecorder recorder;
    {
        // The inner scope ends the painter before the recorder is read.
        QPainter painter(&recorder);
        splitter->renderToPainter(painter, palette);
    }
    const QList<PaintedItem> ellipses = recorder.engine.ofKind(PaintedItem::Ellipse);
    // The order matters to the checks below: the body first, then the input on the left side, then
    // the output on the right.
    QCOMPARE(ellipses.size(), 3);
    QCOMPARE(ellipses.at(0).bounds, QRectF(100, 50, side, side));
    QCOMPARE(ellipses.at(0).brush, QColor(20, 20, 20));

    // The IOs on the middle of the sides, at their unscaled size.
    QCOMPARE(ellipses.at(1).bounds, QRectF(100 - 6, 50 + side / 2 - 6, 12, 12));
    // At scale 1.5 the side is 90, so the output's circle starts at x = 100 + 90 - 6 = 184 and y =
    // 50 + 45 - 6 = 89, still 12 wide.
    QCOMPARE(ellipses.at(2).bounds, QRectF(100 + side - 6, 50 + side / 2 - 6, 12, 12));
    QCOMPARE(ellipses.at(1).brush, palette.ioUnknown());
    QVERIFY(controller->input() != nullptr);

    const QList<PaintedItem> paths = recorder.engine.ofKind(PaintedItem::Path);
    QCOMPARE(paths.size(), 1);
    const PaintedItem& icon = paths.first();
    QCOMPARE(icon.brush, QColor(240, 240, 240));
    // An empty path would still have a centre, so the position check alone would not prove that an
    // icon was drawn.
    QVERIFY(!icon.bounds.isEmpty());
    // The icon sits left of the middle by 2 units times the scale: (128, 80) at scale 1, and (100
    // + 45 - 3, 50 + 45) = (142, 95) at scale 1.5.
    const QPointF expected = QPointF(100 + side / 2 - 2 * contentScale, 50 + side / 2);
    QVERIFY2(qAbs(icon.bounds.center().x() - expected.x()) < 1e-6
                 && qAbs(icon.bounds.center().y() - expected.y()) < 1e-6,
             qPrintable(QStringLiteral("icon centred on (%1, %2)").arg(icon.bounds.center().x()).arg(icon.bounds.center().y())));
}


void TestSplitterTool::splitPlacesASplitter()
{
    SystemViewClassInstance* source = makeAgent(QStringLiteral("source"));
    SystemViewClassInstance* first = makeAgent(QStringLiteral("first"));
    SystemViewClassInstance* second = makeAgent(QStringLiteral("second"));
    // This output identifies the split: both createSplit() calls start from it, and the splitter
    // is looked up by it.
    SystemViewBaseIO* count = source->getOutput(QStringLiteral("count"));

    QVERIFY(_view->createSplit(source, count, first, first->getInput(QStringLiteral("in"))));
    SystemViewToolInstance* splitter = _view->getSplitterFromSourceIO(count);
    QVERIFY(splitter != nullptr);
    QCOMPARE(splitter->toolUuid(), ReservedAgentAndToolFamilies::SPLITTER);
    SplitterController* controller = controllerOf(splitter);
    QVERIFY(controller != nullptr);
    // Shows that the source is linked to the splitter's input, since the output takes INTEGER only
    // from a resolved input.
    QCOMPARE(controller->output()->valueType(), IOValueType::INTEGER);
    // Counts the links to receivers only; the one from the source is not among them.
    QCOMPARE(_view->getDestinationLinksOfSplitter(splitter).size(), 1);

    // A second receiver joins the same splitter.
    QVERIFY(_view->createSplit(source, count, second, second->getInput(QStringLiteral("in"))));
    // The same instance must come back: a second splitter on this output would split the receivers
    // between two tools.
    QCOMPARE(_view->getSplitterFromSourceIO(count), splitter);
    QCOMPARE(_view->getDestinationLinksOfSplitter(splitter).size(), 2);
}

QTEST_MAIN(TestSplitterTool)
#include "tst_splittertool.moc"

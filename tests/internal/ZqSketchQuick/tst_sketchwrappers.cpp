/*
 * Checks the QML-facing types of ZqSketchQuick by building small snippets and reading the results
 * back through properties, mapped coordinates and signals. The snippets go through
 * createSketchObject and share one engine, so initTestCase has to register the types before any of
 * them is compiled; it also saves the picture that the inset test loads. Each test owns the
 * objects it creates and drops them at its end, while the engine lives on. Only the last test
 * opens a window, because it depends on items being polished by themselves.
 */
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "sketchtestregistration.h"

namespace {

// Puts the imports in front, so a snippet holds just its root object. On a compile or creation
// error the result is null and the errors are logged, so callers verify the pointer before use.
// The URL only gives the snippet a base and a name for messages.
std::unique_ptr<QObject> createSketchObject(QQmlEngine& engine, const QByteArray& qml)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15\nimport ZqSketchQuick 1.0\n" + qml, QUrl("qrc:/test.qml"));
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        qWarning() << component.errors();
    return object;
}

} // namespace

class TestSketchWrappers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void flipTransform();
    void flipTransformOnNonItemWarns();
    void multiplyAlpha_data();
    void multiplyAlpha();
    void queuedStateGroupAppliesLastChangeOnce();
    void imageInsets();
    void symbolInstanceSize();
    void shapesInAWindowFollowTheirProperties();

private:
    QQmlEngine m_engine;
    // The directory and the picture in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestSketchWrappers::initTestCase()
{
    registerSketchTestTypes();
    QVERIFY(m_dir.isValid());
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(m_dir.filePath("square.png")));
}

void TestSketchWrappers::flipTransform()
{
    // Ids cannot be reached from C++, so the root exposes the inner items as alias properties.
    auto root = createSketchObject(m_engine, R"(
        Item {
            property alias horizontal: horizontal
            property alias both: both
            Item { id: horizontal; width: 40; height: 20; SketchFlipTransform.horizontally: true }
            Item {
                id: both; width: 40; height: 20
                SketchFlipTransform.horizontally: true
                SketchFlipTransform.vertically: true
            }
        })");
    QVERIFY(root);
    auto* container = qobject_cast<QQuickItem*>(root.get());
    auto* horizontal = root->property("horizontal").value<QQuickItem*>();
    auto* both = root->property("both").value<QQuickItem*>();
    // Mirroring maps x to width - x: 0 becomes 40, and 60 once the width is 60. The second check
    // shows that the transform follows the size instead of keeping the first one.
    QCOMPARE(horizontal->mapToItem(container, QPointF(0, 5)), QPointF(40, 5));
    horizontal->setWidth(60);
    QCOMPARE(horizontal->mapToItem(container, QPointF(0, 5)), QPointF(60, 5));
    QCOMPARE(both->mapToItem(container, QPointF(0, 0)), QPointF(40, 20));
    both->setHeight(30);
    // Both axes are mirrored, and only the height has changed: x is 40 - 10 = 30 and y is 30 - 0 =
    // 30.
    QCOMPARE(both->mapToItem(container, QPointF(10, 0)), QPointF(30, 30));

    // Turning the flip off restores the identity.
    auto* transform = qobject_cast<SketchFlipTransform*>(
        qmlAttachedPropertiesObject<SketchFlipTransform>(horizontal, false));
    // The lookup above passes false and so creates nothing; a non-null result is the object that
    // the QML attached.
    QVERIFY(transform);
    QCOMPARE(transform->parentAsItem(), horizontal);
    transform->sethorizontally(false);
    QCOMPARE(horizontal->mapToItem(container, QPointF(0, 5)), QPointF(0, 5));
}

void TestSketchWrappers::flipTransformOnNonItemWarns()
{
    // Set before the object is created, because the warning comes during creation. A pattern is
    // used since the message may carry its source location in front.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("warning: ZqSketchFlipTransform must be attached to an Item"));
    auto object = createSketchObject(m_engine, "QtObject { SketchFlipTransform.horizontally: true }");
    QVERIFY(object);
    auto* transform = qobject_cast<SketchFlipTransform*>(
        qmlAttachedPropertiesObject<SketchFlipTransform>(object.get(), false));
    QVERIFY(transform);
    // The value is still stored although there is no item to apply it to.
    QVERIFY(transform->horizontally());
    QCOMPARE(transform->parentAsItem(), nullptr);
}

void TestSketchWrappers::multiplyAlpha_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<float>("value");
    QTest::addColumn<QColor>("expected");
    QColor half(10, 20, 30);
    half.setAlphaF(0.5f);
    QColor quarter(10, 20, 30);
    quarter.setAlphaF(0.25f);
    // The product of the alphas: 0.5 * 0.5 = 0.25. The other rows pin the limits: a factor of 1 or
    // more leaves the colour as it is, and 0 or less gives alpha 0 with the colour channels kept.
    QTest::newRow("half of half") << half << 0.5f << quarter;
    QTest::newRow("above 1: unchanged") << half << 1.2f << half;
    QTest::newRow("1: unchanged") << half << 1.0f << half;
    QTest::newRow("0: transparent") << half << 0.0f << QColor(10, 20, 30, 0);
    QTest::newRow("negative: transparent") << half << -3.0f << QColor(10, 20, 30, 0);
}

void TestSketchWrappers::multiplyAlpha()
{
    QFETCH(QColor, color);
    QFETCH(float, value);
    QFETCH(QColor, expected);
    SketchUtils utils;
    const QColor result = utils.multiplyAlpha(color, value);
    // rgb() reports an opaque value, so this compares the colour channels alone. Alpha is checked
    // apart with a tolerance, because QColor stores it as an integer and 0.5 has no exact form
    // there.
    QCOMPARE(result.rgb(), expected.rgb());
    QVERIFY(std::abs(result.alphaF() - expected.alphaF()) < 1e-3f);

    // The same from QML, through the singleton.
    auto object = createSketchObject(m_engine, "QtObject { property color c: SketchUtils.multiplyAlpha(Qt.rgba(0, 0, 1, 0.5), 0.5) }");
    QVERIFY(object);
    // The wider tolerance also leaves room for an alpha held in 8 bits, whose steps are 1/255 or
    // about 0.004.
    QVERIFY(std::abs(object->property("c").value<QColor>().alphaF() - 0.25f) < 1e-2f);
}

// Two changes are made without returning to the event loop. The state must stay empty until the
// loop runs and then go straight to "b"; a count of 1 proves that "a" was never applied in
// between.
void TestSketchWrappers::queuedStateGroupAppliesLastChangeOnce()
{
    auto group = createSketchObject(m_engine, R"(
        QueuedStateGroup {
            states: [ State { name: "a" }, State { name: "b" } ]
        })");
    QVERIFY(group);
    // The object is known here only as a QObject, so the signal is named by its string signature.
    QSignalSpy spy(group.get(), SIGNAL(stateChanged(QString)));
    group->setProperty("targetState", "a");
    group->setProperty("targetState", "b");
    QCOMPARE(group->property("state").toString(), QString());
    QTRY_COMPARE(group->property("state").toString(), QString("b"));
    QCOMPARE(spy.count(), 1);
}

void TestSketchWrappers::imageInsets()
{
    const QString source = QUrl::fromLocalFile(m_dir.filePath("square.png")).toString();
    for (const char* type : {"SketchImage", "SketchSimpleImage", "SketchBorderImage"}) {
        auto image = createSketchObject(
            m_engine, QStringLiteral("%1 { source: \"%2\"; leftInset: 2; rightInset: 2; topInset: 2; bottomInset: 2 }")
                          .arg(QLatin1String(type), source)
                          .toUtf8());
        QVERIFY2(image, type);
        auto* item = qobject_cast<QQuickItem*>(image.get());
        // The insets are taken off the 20 pixel picture: 20 - 2 - 2 = 16. The width is polled
        // because the source may load later; the height is read once the width is there.
        QTRY_COMPARE(item->implicitWidth(), 16.0);
        QCOMPARE(item->implicitHeight(), 16.0);
        // Shape overrides are accepted and ignored.
        QVERIFY(image->setProperty("borderWidth", 3));
    }

    // Default nine-slice borders: a third of the image, rounded.
    auto border = createSketchObject(m_engine, QStringLiteral("SketchBorderImage { source: \"%1\" }").arg(source).toUtf8());
    QVERIFY(border);
    QObject* grid = border->property("border").value<QObject*>();
    QVERIFY(grid);
    // 20 / 3 is 6.67, which rounds to 7; cutting off the fraction would give 6.
    QTRY_COMPARE(grid->property("left").toInt(), 7);
    QCOMPARE(grid->property("top").toInt(), 7);
}

// The implicit size comes from the content item, and with no padding it is passed on unchanged as
// 30 by 12.
void TestSketchWrappers::symbolInstanceSize()
{
    auto symbol = createSketchObject(m_engine, "SketchSymbolInstance { contentItem: Item { implicitWidth: 30; implicitHeight: 12 } }");
    QVERIFY(symbol);
    auto* item = qobject_cast<QQuickItem*>(symbol.get());
    QCOMPARE(item->implicitWidth(), 30.0);
    QCOMPARE(item->implicitHeight(), 12.0);
    QCOMPARE(item->property("leftPadding").toDouble(), 0.0);
}

void TestSketchWrappers::shapesInAWindowFollowTheirProperties()
{
    // Complete and visible items polish by themselves: outline and border are
    // built without being asked, and a change of a visible line shows at once.
    QQuickWindow window;
    window.resize(200, 100);
    auto root = createSketchObject(m_engine, R"(
        Item {
            property alias line: line
            property alias shadow: shadow
            SketchLine { id: line; width: 100; height: 10; borderWidth: 2 }
            SketchShadowRectanglePrimitive { id: shadow; x: 20; y: 20; width: 100; height: 50 }
        })");
    QVERIFY(root);
    auto* rootItem = qobject_cast<QQuickItem*>(root.get());
    rootItem->setParentItem(window.contentItem());
    window.show();
    auto* line = root->property("line").value<SketchLinePrimitive*>();
    auto* shadow = root->property("shadow").value<SketchShadowRectanglePrimitive*>();
    QTRY_VERIFY(!line->strokePath().isEmpty());
    QTRY_COMPARE(shadow->vertices().size(), 60);
    // With its default ends the line runs from corner to corner of the 100 by 10 item.
    QCOMPARE(line->length(), std::hypot(100.0, 10.0));

    QSignalSpy lengthSpy(line, &SketchShapePrimitive::lengthChanged);
    // Ends are given as fractions of the size: 0.5 of 100 puts the start at x 50. The length falls
    // from about 100.5 to about 51, hence one signal. The bound of 49 below leaves half the border
    // width of 2 to the left of that point.
    line->setstartX(0.5);
    QTRY_COMPARE(lengthSpy.count(), 1);
    QCOMPARE(line->fillPath().elementAt(0).x, 50.0);
    QVERIFY(line->strokePath().boundingRect().left() >= 49);

    // Hidden, nothing is rebuilt; shown again, the line is brought up to date.
    line->setVisible(false);
    line->setendX(0.5);
    // Runs the event loop long enough for a rebuild that must not happen.
    QTest::qWait(20);
    QCOMPARE(lengthSpy.count(), 1);
    line->setVisible(true);
    QTRY_COMPARE(lengthSpy.count(), 2);
    // Start and end now both lie at x 50. Half the border adds 1, and the remaining 0.5 is slack.
    QVERIFY(line->strokePath().boundingRect().right() <= 51.5);
}

QTEST_MAIN(TestSketchWrappers)
#include "tst_sketchwrappers.moc"

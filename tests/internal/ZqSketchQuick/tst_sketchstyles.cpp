/*
 * Checks how layer styles and text styles hand values down a chain of parents, and how QML shapes
 * and texts follow them. A getter gives the style's own value, else that of the nearest style up
 * the chain, else a default, and changes further up are announced by the styles below. The first
 * tests build chains in C++ and count signals; the later ones load QML snippets to see the
 * bindings between styles and items. SketchTextMetrics is tested by itself for eliding and signal
 * order. The QML tests share one engine and depend on the types registered at the start.
 */
#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "sketchtestregistration.h"

namespace {

std::unique_ptr<QObject> createFromQml(QQmlEngine& engine, const QByteArray& qml)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15\nimport ZqSketchQuick 1.0\n" + qml, QUrl("qrc:/test.qml"));
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        qWarning() << component.errors();
    return object;
}

} // namespace

class TestSketchStyles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void cascade();
    void changesUpTheChainReachEveryChild();
    void destroyedParentEndsTheChain();
    void resetBindingsDropsLocalSettings();
    void normalisation();
    void loopsAreRefused();
    void textStyleCascades();

    void styledShapes();

    void textMetrics();
    void textBehaviours_data();
    void textBehaviours();
    void textFollowsStyleAgainAfterReset();

private:
    // As a member it outlives the objects that the tests hold in local pointers, which need their
    // engine for their bindings.
    QQmlEngine m_engine;
};

// QTest calls this once before the first test, so the types are registered before any QML is
// loaded.
void TestSketchStyles::initTestCase()
{
    registerSketchTestTypes();
}

void TestSketchStyles::cascade()
{
    SketchLayerStyle parent;
    SketchLayerStyle child;
    child.setlayerStyle(&parent);
    parent.setborderWidth(2);
    QCOMPARE(child.borderWidth(), 2.0);
    child.setborderWidth(3);
    QCOMPARE(child.borderWidth(), 3.0);
    QSignalSpy spy(&child, &SketchLayerStyle::borderWidthChanged);
    // Dropping the local value uncovers the parent's. The effective width goes from 3 to 2, so the
    // child has to announce a change although its parent did not change.
    child.resetborderWidth();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(child.borderWidth(), 2.0);

    // A value equal to the inherited one still detaches the attribute.
    child.setfillColor(Qt::white);
    // The child's white matches what it would have inherited so far, yet it does not follow the
    // parent to red. Being set is what counts, not being different.
    parent.setfillColor(Qt::red);
    QCOMPARE(child.fillColor(), QColor(Qt::white));

    // Defaults at the end of the chain differ from a bare primitive's.
    SketchLayerStyle root;
    QCOMPARE(root.borderPosition(), SketchBorderPosition::Inside);
    QCOMPARE(root.borderColor(), QColor(Qt::black));
    QCOMPARE(root.fillColor(), QColor(Qt::white));
    QCOMPARE(root.borderLineJoin(), Qt::SvgMiterJoin);
    QCOMPARE(root.fillRule(), Qt::OddEvenFill);
}

void TestSketchStyles::changesUpTheChainReachEveryChild()
{
    SketchLayerStyle grandparent;
    SketchLayerStyle parent;
    SketchLayerStyle child;
    parent.setlayerStyle(&grandparent);
    child.setlayerStyle(&parent);
    QSignalSpy parentSpy(&parent, &SketchLayerStyle::fillColorChanged);
    QSignalSpy childSpy(&child, &SketchLayerStyle::fillColorChanged);
    // The change passes through the middle style, and each style below announces it once, not once
    // for each level.
    grandparent.setfillColor(Qt::green);
    QCOMPARE(parentSpy.count(), 1);
    QCOMPARE(childSpy.count(), 1);
    QCOMPARE(child.fillColor(), QColor(Qt::green));

    // Re-parenting announces the attributes the child does not set.
    child.setborderWidth(5);
    SketchLayerStyle other;
    QSignalSpy layerSpy(&child, &SketchLayerStyle::layerStyleChanged);
    QSignalSpy widthSpy(&child, &SketchLayerStyle::borderWidthChanged);
    QSignalSpy opacitySpy(&child, &SketchLayerStyle::opacityChanged);
    child.setlayerStyle(&other);
    QCOMPARE(layerSpy.count(), 1);
    // The child has its own width of 5, so the new parent cannot change it. Opacity is not set
    // locally and is announced, even though it is 1 under both parents.
    QCOMPARE(widthSpy.count(), 0);
    QCOMPARE(opacitySpy.count(), 1);
    // The former chain no longer reaches the child.
    grandparent.setfillColor(Qt::blue);
    // One signal came from green and one from the change of parent. The blue set on the former
    // grandparent adds none.
    QCOMPARE(childSpy.count(), 2);
    QCOMPARE(child.fillColor(), QColor(Qt::white));
}

void TestSketchStyles::destroyedParentEndsTheChain()
{
    SketchLayerStyle child;
    auto parent = std::make_unique<SketchLayerStyle>();
    parent->setborderPosition(SketchBorderPosition::Center);
    child.setlayerStyle(parent.get());
    QCOMPARE(child.borderPosition(), SketchBorderPosition::Center);
    QSignalSpy layerSpy(&child, &SketchLayerStyle::layerStyleChanged);
    QSignalSpy positionSpy(&child, &SketchLayerStyle::borderPositionChanged);
    // The child outlives its parent here. It must drop the pointer and announce the inherited
    // values, otherwise the next getter would read a destroyed style.
    parent.reset();
    QCOMPARE(layerSpy.count(), 1);
    QCOMPARE(positionSpy.count(), 1);
    QCOMPARE(child.layerStyle(), nullptr);
    QCOMPARE(child.borderPosition(), SketchBorderPosition::Inside);

    // Same for text styles.
    SketchTextStyle textChild;
    auto textParent = std::make_unique<SketchTextStyle>();
    textParent->setcolor(Qt::red);
    textChild.settextStyle(textParent.get());
    QSignalSpy colorSpy(&textChild, &SketchTextStyle::colorChanged);
    textParent.reset();
    QCOMPARE(colorSpy.count(), 1);
    QCOMPARE(textChild.textStyle(), nullptr);
    QCOMPARE(textChild.color(), QColor(Qt::black));
}

// Writing the property is the trigger and the value does not matter: both true and false drop the
// local settings. Width returns to the parent's 2, the other attributes to their defaults.
void TestSketchStyles::resetBindingsDropsLocalSettings()
{
    SketchLayerStyle parent;
    parent.setborderWidth(2);
    SketchLayerStyle child;
    child.setlayerStyle(&parent);
    for (bool value : {true, false}) {
        child.setborderWidth(7);
        child.setfillColor(Qt::red);
        child.setopacity(0.5);
        QSignalSpy widthSpy(&child, &SketchLayerStyle::borderWidthChanged);
        QSignalSpy ruleSpy(&child, &SketchLayerStyle::fillRuleChanged);
        child.setresetBindings(value);
        QCOMPARE(child.resetBindings(), value);
        QCOMPARE(child.borderWidth(), 2.0);
        QCOMPARE(child.fillColor(), QColor(Qt::white));
        QCOMPARE(child.opacity(), 1.0);
        QCOMPARE(widthSpy.count(), 1);
        // The fill rule was never set locally and is announced all the same, so a listener may get
        // a signal without a change of value.
        QCOMPARE(ruleSpy.count(), 1);
    }

    SketchTextStyle text;
    text.setlineHeight(2);
    text.setresetBindings(true);
    QCOMPARE(text.lineHeight(), 1.0);
}

// Setters bring values into range instead of ignoring them: opacities end up within 0 to 1, widths
// and miter limits at 0 or above. An opacity of 1.5 is stored as 1, and -0.2 as 0.
void TestSketchStyles::normalisation()
{
    SketchLayerStyle style;
    style.setopacity(1.5);
    QCOMPARE(style.opacity(), 1.0);
    style.setopacity(-0.2);
    QCOMPARE(style.opacity(), 0.0);
    style.setborderMiterLimit(-1);
    QCOMPARE(style.borderMiterLimit(), 0.0);
    style.setborderWidth(-3);
    QCOMPARE(style.borderWidth(), 0.0);
    style.setfillOpacity(2);
    QCOMPARE(style.fillOpacity(), 1.0);
    SketchTextStyle text;
    text.setopacity(-1);
    QCOMPARE(text.opacity(), 0.0);
}

// Getters walk up the chain, so a loop would keep them from ending. The setter has to find it
// first: c follows b and b follows a, so a must not follow c.
void TestSketchStyles::loopsAreRefused()
{
    SketchLayerStyle a;
    SketchLayerStyle b;
    SketchLayerStyle c;
    b.setlayerStyle(&a);
    c.setlayerStyle(&b);
    const QRegularExpression warning("cannot inherit from itself");
    // This has to come before the call that warns, and it covers one message. The test also fails
    // if the expected warning does not appear, hence the repetition before each refused call.
    QTest::ignoreMessage(QtWarningMsg, warning);
    a.setlayerStyle(&c);
    QCOMPARE(a.layerStyle(), nullptr);
    QTest::ignoreMessage(QtWarningMsg, warning);
    a.setlayerStyle(&a);
    QCOMPARE(a.layerStyle(), nullptr);
    // A refused parent keeps the former one.
    SketchLayerStyle d;
    b.setlayerStyle(&d);
    QTest::ignoreMessage(QtWarningMsg, warning);
    // c already follows b, so b must not follow c. The parent stays d, set just before, and is not
    // cleared.
    b.setlayerStyle(&c);
    QCOMPARE(b.layerStyle(), &d);
    QCOMPARE(c.borderWidth(), 1.0); // getters still end

    SketchTextStyle t1;
    SketchTextStyle t2;
    t2.settextStyle(&t1);
    QTest::ignoreMessage(QtWarningMsg, warning);
    t1.settextStyle(&t2);
    QCOMPARE(t1.textStyle(), nullptr);
    QCOMPARE(t2.color(), QColor(Qt::black));
}

void TestSketchStyles::textStyleCascades()
{
    SketchTextStyle parent;
    SketchTextStyle child;
    child.settextStyle(&parent);
    QFont font("Sans", 17);
    QSignalSpy fontSpy(&child, &SketchTextStyle::fontChanged);
    // The child has no font of its own, so its effective font changes and it has to announce that.
    parent.setfont(font);
    QCOMPARE(fontSpy.count(), 1);
    QCOMPARE(child.font(), font);
    child.sethorizontalAlignment(Qt::AlignRight);
    QCOMPARE(child.horizontalAlignment(), int(Qt::AlignRight));
    child.resethorizontalAlignment();
    QCOMPARE(child.horizontalAlignment(), int(Qt::AlignLeft));
    QCOMPARE(child.verticalAlignment(), int(Qt::AlignTop));
    // The behaviour is the style's own.
    parent.settextBehaviour(SketchTextBehaviour::FixedSize);
    // The parent's FixedSize does not reach the child, which keeps its own default.
    QCOMPARE(child.textBehaviour(), SketchTextBehaviour::AutoWidth);
}

void TestSketchStyles::styledShapes()
{
    // Without a style: an inside black border of 1 and a white fill.
    auto bare = createFromQml(m_engine, "SketchRectangle { width: 100; height: 40 }");
    QVERIFY(bare);
    auto* rectangle = qobject_cast<SketchRectanglePrimitive*>(bare.get());
    QVERIFY(rectangle);
    QCOMPARE(rectangle->borderPosition(), SketchBorderPosition::Inside);
    QCOMPARE(rectangle->borderColor(), QColor(Qt::black));
    QCOMPARE(rectangle->borderWidth(), 1.0);
    QCOMPARE(rectangle->fillColor(), QColor(Qt::white));
    // The miter limit is checked here as well because the defaults seen through the QML type come
    // from the styles and may differ from a bare primitive's.
    QCOMPARE(rectangle->borderMiterLimit(), 4.0);
    rectangle->updatePolish();
    // An inside border adds nothing to the outer bounds, so they equal the item's rectangle.
    QCOMPARE(rectangle->strokePath().boundingRect(), QRectF(0, 0, 100, 40));

    // With a style, and a direct assignment replacing one binding only.
    auto styled = createFromQml(m_engine, R"(
        Item {
            property alias oval: oval
            property alias line: line
            SketchLayerStyle { id: base; borderWidth: 3; fillColor: "red"; opacity: 0.5 }
            SketchLayerStyle { id: derived; layerStyle: base; borderColor: "blue" }
            SketchOval { id: oval; layerStyle: derived; fillColor: "green" }
            SketchLine { id: line; layerStyle: derived }
        })");
    QVERIFY(styled);
    // The aliases lead to objects that belong to the root item, so these pointers are valid while
    // styled lives.
    auto* oval = styled->property("oval").value<SketchOvalPrimitive*>();
    auto* line = styled->property("line").value<SketchLinePrimitive*>();
    QVERIFY(oval && line);
    // The width of 3 and the opacity of 0.5 come from base through derived, the blue from derived
    // itself, and the fill from the oval's own assignment.
    QCOMPARE(oval->borderWidth(), 3.0);
    QCOMPARE(oval->borderColor(), QColor(Qt::blue));
    QCOMPARE(oval->opacity(), 0.5);
    // The name "green" means a darker green than Qt::green, so the expected colour is built from
    // the same name.
    QCOMPARE(oval->fillColor(), QColor("green"));
    QCOMPARE(line->borderWidth(), 3.0);
    // The line's inert fill accepts overrides meant for any shape.
    QCOMPARE(line->property("fillColor").value<QColor>(), QColor(Qt::transparent));

    // Picks base because it is declared first; another style above it in the snippet would be
    // picked instead. value(0) gives null for an empty list, which the next check catches.
    auto* base = styled->findChildren<SketchLayerStyle*>().value(0);
    QVERIFY(base);
    // The change has to pass from base through derived to both shapes, which shows that their
    // bindings are live and not copies made at creation.
    base->setborderWidth(6);
    QCOMPARE(oval->borderWidth(), 6.0);
    QCOMPARE(line->borderWidth(), 6.0);
}

void TestSketchStyles::textMetrics()
{
    SketchTextMetrics metrics;
    metrics.settext("A rather long line of text");
    metrics.setelide(Qt::ElideRight);
    metrics.setelideWidth(30);
    // Nothing before the component is complete.
    QCOMPARE(metrics.truncated(), false);
    QCOMPARE(metrics.elidedText(), QString());
    // QML would call this after setting the properties. Here it has to be called by hand, since
    // the results stay empty until then.
    metrics.componentComplete();
    QVERIFY(metrics.truncated());
    // The character is the ellipsis, which ElideRight puts at the end of the shortened text.
    QVERIFY(metrics.elidedText().endsWith(QChar(0x2026)));

    // The results change before the setter's own signal.
    QStringList order;
    connect(&metrics, &SketchTextMetrics::truncatedChanged, this, [&] { order << "truncated"; });
    connect(&metrics, &SketchTextMetrics::elidedTextChanged, this, [&] { order << "elidedText"; });
    connect(&metrics, &SketchTextMetrics::elideWidthChanged, this, [&] { order << "elideWidth"; });
    const double advance = QFontMetricsF(metrics.font()).horizontalAdvance(metrics.text());
    // One pixel more than the measured width lets the whole text fit despite rounding.
    metrics.setelideWidth(advance + 1);
    // A handler of elideWidthChanged can therefore already read the new truncated and elidedText.
    QCOMPARE(order, QStringList({"truncated", "elidedText", "elideWidth"}));
    QVERIFY(!metrics.truncated());
    QCOMPARE(metrics.elidedText(), metrics.text());

    metrics.setelideWidth(10);
    QVERIFY(metrics.truncated());
    // Without an elide mode the width of 10 no longer matters and the full text returns.
    metrics.setelide(Qt::ElideNone);
    QVERIFY(!metrics.truncated());
    QCOMPARE(metrics.elidedText(), metrics.text());

    // An empty text is never truncated, whatever the width.
    metrics.setelide(Qt::ElideLeft);
    for (double width : {10.0, 0.0, -5.0}) {
        metrics.setelideWidth(width);
        metrics.settext(QString());
        QVERIFY(!metrics.truncated());
        QCOMPARE(metrics.elidedText(), QString());
        metrics.settext("x");
        // A single x fits into 10 pixels but not into a width of 0 or less, so it counts as
        // truncated for 0 and -5. The text is emptied first in each round to test both cases at
        // the same width.
        QCOMPARE(metrics.truncated(), width <= 0);
    }
}

// A fixed size wraps and elides, as the text may run out of room. Auto height wraps and can grow,
// and auto width does neither.
void TestSketchStyles::textBehaviours_data()
{
    QTest::addColumn<QString>("behaviour");
    QTest::addColumn<int>("wrapMode");
    QTest::addColumn<int>("elide");
    QTest::newRow("fixed size") << "FixedSize" << 4 /*Text.Wrap*/ << int(Qt::ElideRight);
    QTest::newRow("auto height") << "AutoHeight" << 4 << int(Qt::ElideNone);
    QTest::newRow("auto width") << "AutoWidth" << 0 /*Text.NoWrap*/ << int(Qt::ElideNone);
}

void TestSketchStyles::textBehaviours()
{
    QFETCH(QString, behaviour);
    QFETCH(int, wrapMode);
    QFETCH(int, elide);
    // The row's string becomes part of the QML source, so it has to be spelled like an enum key of
    // SketchTextBehaviour.
    auto text = createFromQml(m_engine, QStringLiteral("SketchText { textBehaviour: SketchTextBehaviour.%1 }")
                                            .arg(behaviour)
                                            .toUtf8());
    QVERIFY(text);
    // The properties are read by name through the meta-object, so no C++ class of the QML text
    // type is needed here.
    QCOMPARE(text->property("wrapMode").toInt(), wrapMode);
    QCOMPARE(text->property("elide").toInt(), elide);
    QCOMPARE(text->property("color").value<QColor>(), QColor(Qt::black));
}

void TestSketchStyles::textFollowsStyleAgainAfterReset()
{
    auto text = createFromQml(m_engine, R"(
        SketchText {
            id: label
            text: "label"
            textStyle: SketchTextStyle { color: "red"; lineHeight: 1.5 }
            states: State { name: "hot"; PropertyChanges { target: label; color: "blue" } }
        })");
    QVERIFY(text);
    QCOMPARE(text->property("color").value<QColor>(), QColor(Qt::red));
    QCOMPARE(text->property("lineHeight").toDouble(), 1.5);
    // Entering the state puts blue in place of the value bound to the style.
    text->setProperty("state", "hot");
    QCOMPARE(text->property("color").value<QColor>(), QColor(Qt::blue));
    // The reset binds the colour to the style again although the state "hot" is still active.
    text->setProperty("resetBindings", true);
    QCOMPARE(text->property("color").value<QColor>(), QColor(Qt::red));
    auto* style = text->property("textStyle").value<SketchTextStyle*>();
    QVERIFY(style);
    // Red could also have been copied once by the reset. A later change of the style shows that
    // the binding works again.
    style->setcolor(Qt::green);
    QCOMPARE(text->property("color").value<QColor>(), QColor(Qt::green));
}

// QTEST_MAIN creates the application object that fonts and QML items need before the tests run.
QTEST_MAIN(TestSketchStyles)
#include "tst_sketchstyles.moc"

// The vector SVG items: the file cache that parses a document once, the vector item
// that builds group, shape, image and text items from it, and the group items that
// place themselves at their content and hit-test it.

#include <memory>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QtQuick/private/qquickimage_p.h>
#include <QtQuick/private/qquicktext_p.h>
#include <QtQuick/private/qquickwindow_p.h>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/graphics/svg/zqsimplesvgitemmodel.h>
#include <ZqQuick/graphics/svg/zqsimplesvgparser.h>
#include <ZqQuick/graphics/svg/zqsvgutils.h>
#include <ZqQuick/graphics/svg/zqsvgvectorbasicshapeitems.h>
#include <ZqQuick/graphics/svg/zqsvgvectorfilecache.h>
#include <ZqQuick/graphics/svg/zqsvgvectorgroupitem.h>
#include <ZqQuick/graphics/svg/zqsvgvectoritem.h>
#include <ZqQuick/graphics/svg/zqsvgvectorpathitems.h>
#include <ZqQuick/graphics/svg/zqsvgvectorsubitemalias.h>

namespace {

QUrl s_svgvectorFixture(const char* name)
{
    // ZQ_TEST_SVG_DIR is a macro holding a string literal, which the compiler joins with the slash
    // after it.
    return QUrl::fromLocalFile(QStringLiteral(ZQ_TEST_SVG_DIR "/") + QLatin1String(name));
}

// A cache on @p fixture and a vector item showing the whole file, or @p elementId.
struct ShownSvg
{
    std::unique_ptr<ZqSvgVectorFileCache> cache = std::make_unique<ZqSvgVectorFileCache>();
    std::unique_ptr<ZqSvgVectorItem> item = std::make_unique<ZqSvgVectorItem>();

    // Turns the fixture's name into a URL and leaves the rest to the other constructor, which also
    // takes files that a test has written itself.
    explicit ShownSvg(const char* fixture, const QString& elementId = QString())
        : ShownSvg(s_svgvectorFixture(fixture), elementId)
    {
    }
    explicit ShownSvg(const QUrl& file, const QString& elementId = QString())
    {
        // The file is loaded before the item knows the cache, and the cache is handed over last,
        // so the item already knows what to show when it meets the document.
        cache->setsvgFile(file);
        if (elementId.isEmpty())
            item->setdisplayWholeSvgFile(true);
        else
            item->setsvgElementId(elementId);
        item->setsvgVectorFileCache(cache.get());
    }
    ~ShownSvg()
    {
        // The item goes first because it uses the cache. The other way round it would still react
        // to the loss of its cache by emptying itself.
        item.reset();
        cache.reset();
        // Old content and parsed documents go through deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Returns null both when the id is not found and when the item is of another type, so a check
    // for null covers the type as well.
    template <typename T = QQuickItem>
    T* element(const char* id) const
    {
        return qobject_cast<T*>(item->getSvgElement(QLatin1String(id)));
    }
    // Where @p element lies in the vector item, its transforms included.
    QRectF placeOf(const QQuickItem* element) const
    {
        // The item's own rectangle is mapped, so its position and the transforms of all the groups
        // above it are part of the result.
        return element->mapRectToItem(item.get(), QRectF(0, 0, element->width(), element->height()));
    }
};

template <typename T>
int s_svgvectorCount(const QQuickItem* root)
{
    // Counts the root as well as its descendants. Derived types match too, so T = QQuickItem
    // counts all items of the tree.
    int count = qobject_cast<const T*>(root) != nullptr ? 1 : 0;
    for (const QQuickItem* child : root->childItems())
        count += s_svgvectorCount<T>(child);
    return count;
}

} // namespace

// Each slot works on its own cache and item. No event loop runs inside a slot, so objects given to
// deleteLater() stay alive until a test or ShownSvg sends the DeferredDelete events itself.
class tst_ZqSvgVector : public QObject
{
    Q_OBJECT

private slots:
    void fileCacheLoadsOnce();
    void fileCacheSignalOrder();
    // Supplies the rows for fileCacheFailuresServeNothing, which Qt Test pairs with it by the
    // _data suffix.
    void fileCacheFailuresServeNothing_data();
    void fileCacheFailuresServeNothing();
    void fileCacheViewBoxRounding();

    void groupPlacedAtItsContent();
    void rootGroupKeepsTheOrigin();
    void groupHitTestFollowsShapes();
    void groupMarginClampedAndPassedDown();

    void noElementRequested();
    void missingElement();
    void elementTakesOnlyItsOwnTransformAndOpacity();
    void usesAndDefs();
    void useOfSymbolStretches();
    void groupsWithAndWithoutIds();
    void textPlacedOnItsBaseline();
    void lookups();
    void sameIdRebuildsNothing();
    void destroyedPointersAreCleared();
    void deletedCacheEmptiesTheItem();
    void useCyclesAreSkipped();
    void imagesNeverReachTheNetwork();
    void hostileFilesAreBounded_data();
    void hostileFilesAreBounded();
    void rootTransformGivesSizeAndHitTest();
};

void tst_ZqSvgVector::fileCacheLoadsOnce()
{
    ZqSvgVectorFileCache cache;
    cache.setsvgFile(s_svgvectorFixture("group_of_two_shapes_with_gap.svg"));
    QVERIFY(cache.svgFileLoaded());
    ZqSimpleSvgRootModel* root = cache.getSvgRoot();
    QVERIFY(root != nullptr);
    QVERIFY(cache.getSvgElement(QStringLiteral("left")) != nullptr);
    QVERIFY(cache.containsSvgElement(QStringLiteral("pair")));
    QVERIFY(cache.svgElementsIDs().contains(QStringLiteral("right")));
    QCOMPARE(cache.viewboxWidth(), 100);

    // The spies are created after the first load, so they count what setting the same file again
    // causes.
    QSignalSpy fileChanged(&cache, &ZqSvgVectorFileCache::svgFileChanged);
    QSignalSpy loadedChanged(&cache, &ZqSvgVectorFileCache::svgFileLoadedChanged);
    cache.setsvgFile(s_svgvectorFixture("group_of_two_shapes_with_gap.svg"));
    QCOMPARE(fileChanged.count(), 0);
    QCOMPARE(loadedChanged.count(), 0);
    // Not parsed again: a new parse would hold a new root.
    QCOMPARE(cache.getSvgRoot(), root);
}

void tst_ZqSvgVector::fileCacheSignalOrder()
{
    ZqSvgVectorFileCache cache;
    cache.setsvgFile(s_svgvectorFixture("group_of_two_shapes_with_gap.svg"));

    QStringList order;
    QList<bool> loadedValues;
    // All four signals write into one list, since separate spies could count them but not tell
    // their order. The loaded value is read inside the slot to see what a listener sees at that
    // moment.
    connect(&cache, &ZqSvgVectorFileCache::svgFileLoadedChanged, this, [&] {
        order.append(QStringLiteral("loaded"));
        loadedValues.append(cache.svgFileLoaded());
    });
    connect(&cache, &ZqSvgVectorFileCache::viewboxWidthChanged, this, [&] { order.append(QStringLiteral("width")); });
    connect(&cache, &ZqSvgVectorFileCache::viewboxHeightChanged, this,
            [&] { order.append(QStringLiteral("height")); });
    connect(&cache, &ZqSvgVectorFileCache::svgFileChanged, this, [&] { order.append(QStringLiteral("file")); });

    cache.setsvgFile(s_svgvectorFixture("transforms_and_opacities.svg")); // 200 x 100
    // The cache reports unloaded, then loaded, then the new width, and the file last, so a
    // listener to svgFileChanged finds the new document in place. The height has no entry because
    // it is 100 in both files.
    QCOMPARE(order, QStringList({"loaded", "loaded", "width", "file"}));
    QCOMPARE(loadedValues, QList<bool>({false, true}));
    QCOMPARE(cache.viewboxWidth(), 200);
    QCOMPARE(cache.viewboxHeight(), 100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_ZqSvgVector::fileCacheFailuresServeNothing_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("parserWarning");
    // The host's bracket is left open, which strict parsing rejects. The check below keeps the row
    // from testing a valid URL unnoticed.
    const QUrl invalid(QStringLiteral("http://[::1"), QUrl::StrictMode);
    QVERIFY(!invalid.isValid());
    QTest::newRow("missing file") << s_svgvectorFixture("no_such_file.svg") << QStringLiteral("can not open");
    QTest::newRow("broken file") << s_svgvectorFixture("unclosed_tag.svg") << QStringLiteral("parsing failed");
    // An empty warning means that none is expected: this URL does not get as far as the parser.
    QTest::newRow("invalid URL") << invalid << QString();
}

void tst_ZqSvgVector::fileCacheFailuresServeNothing()
{
    QFETCH(QUrl, url);
    QFETCH(QString, parserWarning);
    ZqSvgVectorFileCache cache;
    // A good document is loaded first, so that there is something a failed load could wrongly go
    // on serving.
    cache.setsvgFile(s_svgvectorFixture("group_of_two_shapes_with_gap.svg"));
    QVERIFY(cache.getSvgRoot() != nullptr);

    QSignalSpy fileChanged(&cache, &ZqSvgVectorFileCache::svgFileChanged);
    // An empty pattern would match any message, so the row without a warning must register none.
    if (!parserWarning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(parserWarning));
    cache.setsvgFile(url);
    // The URL did change, so svgFileChanged comes even though the load fails.
    QCOMPARE(fileChanged.count(), 1);
    QVERIFY(!cache.svgFileLoaded());
    // After a failure the view box falls back to 1 x 1 at the origin, so its width and height are
    // not zero.
    QCOMPARE(QRect(cache.viewboxX(), cache.viewboxY(), cache.viewboxWidth(), cache.viewboxHeight()),
             QRect(0, 0, 1, 1));
    // The previous document is never served again.
    QVERIFY(cache.getSvgRoot() == nullptr);
    QVERIFY(cache.getSvgElement(QStringLiteral("left")) == nullptr);
    QVERIFY(!cache.containsSvgElement(QStringLiteral("left")));
    QVERIFY(cache.svgElementsIDs().isEmpty());
    QCOMPARE(cache.numberOfDuplicatesForSvgElement(QStringLiteral("left")), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_ZqSvgVector::fileCacheViewBoxRounding()
{
    ZqSvgVectorFileCache cache;
    cache.setsvgFile(s_svgvectorFixture("viewbox_fractions.svg")); // -0.5 2.7 10.2 0.3
    QVERIFY(cache.svgFileLoaded());
    // The origin is rounded down, -0.5 to -1 and 2.7 to 2, and the size comes out as 11 x 1. The
    // whole-number box from -1 to 10 and from 2 to 3 covers the fractional one, and a height of
    // 0.3 does not become 0.
    QCOMPARE(QRect(cache.viewboxX(), cache.viewboxY(), cache.viewboxWidth(), cache.viewboxHeight()),
             QRect(-1, 2, 11, 1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_ZqSvgVector::groupPlacedAtItsContent()
{
    const ShownSvg shown("group_of_two_shapes_with_gap.svg");
    auto* pair = shown.element<ZqSvgVectorGroupItem>("pair");
    QVERIFY(pair != nullptr);
    // The left shape starts at (10, 20) and the right one ends at x 50 and y 80, so the group lies
    // at (10, 20) and measures 40 x 60.
    QCOMPARE(pair->position(), QPointF(10, 20));
    QCOMPARE(QSizeF(pair->implicitWidth(), pair->implicitHeight()), QSizeF(40, 60));
    // The content item moves back by the group's own position. The two cancel out, which is what
    // lets the children stay at their SVG coordinates.
    QCOMPARE(pair->contentItem()->position(), QPointF(-10, -20));
    // The children keep their SVG coordinates.
    QCOMPARE(shown.placeOf(shown.element("left")), QRectF(10, 20, 10, 60));
    QCOMPARE(shown.element("right")->parentItem(), pair->contentItem());
}

void tst_ZqSvgVector::rootGroupKeepsTheOrigin()
{
    const ShownSvg shown("content_left_of_origin.svg"); // a rectangle from (-5, -5) to (30, 40)
    ZqSvgVectorGroupItem* root = shown.item->item();
    QVERIFY(root != nullptr);
    QCOMPARE(root->position(), QPointF(0, 0));
    // The root group is not moved to its content, so its size counts from the origin to the far
    // edges, 30 and 40. The part left of and above the origin lies outside it.
    QCOMPARE(QSizeF(root->implicitWidth(), root->implicitHeight()), QSizeF(30, 40));
    QCOMPARE(QSizeF(shown.item->implicitWidth(), shown.item->implicitHeight()), QSizeF(30, 40));
    // The full bounds, with the part at negative coordinates, are reported separately: from -5 to
    // 30 is 35 and from -5 to 40 is 45.
    QCOMPARE(QRectF(shown.item->svgX(), shown.item->svgY(), shown.item->svgWidth(), shown.item->svgHeight()),
             QRectF(-5, -5, 35, 45));
    // The root group fills the item.
    shown.item->setSize(QSizeF(70, 90));
    QCOMPARE(root->size(), QSizeF(70, 90));
}

void tst_ZqSvgVector::groupHitTestFollowsShapes()
{
    // A window is needed here because polishItems() works on the items of a window.
    QQuickWindow window;
    ShownSvg shown("group_of_two_shapes_with_gap.svg");
    shown.item->setParentItem(window.contentItem());
    // The shapes build their hit-test outlines when polished; turning the advanced test on
    // after the margin must rebuild them with it.
    shown.item->sethitTestAreaMargin(1);
    // This first polish builds the outlines while the advanced test is off, so the second one has
    // old outlines to replace.
    QQuickWindowPrivate::get(&window)->polishItems();
    shown.item->setuseAdvancedContains(true);
    QQuickWindowPrivate::get(&window)->polishItems();
    auto* pair = shown.element<ZqSvgVectorGroupItem>("pair");
    QVERIFY(pair->useAdvancedContains());
    QCOMPARE(pair->hitTestAreaMargin(), 1.0);

    // The right shape is an unfilled outline from x 40 to 50 stroked 6 wide; its hit band
    // reaches 6 / 2 + 1 on each side of the outline. Points in vector item coordinates.
    const QList<std::pair<QPointF, bool>> samples = {
        {{15, 50}, true},  // in the filled left rectangle
        {{30, 50}, false}, // the gap between the two shapes
        {{45, 50}, false}, // inside the unfilled outline
        {{53.5, 50}, true}, // within the band outside the outline
        {{50, 83.5}, true}, // the same below
        {{55, 50}, false},  // beyond the band
    };
    for (const auto& [point, inside] : samples) {
        QVERIFY2(shown.item->contains(point) == inside,
                 qPrintable(QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y())));
        // The group has its origin at its content, so the point is mapped into its coordinates
        // before it is asked.
        QCOMPARE(pair->contains(shown.item->mapToItem(pair, point)), inside);
    }
    // Without the advanced test the bounding rectangles decide.
    shown.item->setuseAdvancedContains(false);
    QVERIFY(!pair->useAdvancedContains());
    // x 30 lies in the gap but within the group's bounds of 10 to 50.
    QVERIFY(shown.item->contains(QPointF(30, 50)));
    QVERIFY(pair->contains(shown.item->mapToItem(pair, QPointF(30, 50))));
    shown.item->setParentItem(nullptr);
}

void tst_ZqSvgVector::groupMarginClampedAndPassedDown()
{
    ShownSvg shown("group_of_two_shapes_with_gap.svg");
    shown.item->sethitTestAreaMargin(4);
    auto* pair = shown.element<ZqSvgVectorGroupItem>("pair");
    auto* left = shown.element<ZqSvgVectorShapeItem>("left");
    auto* right = shown.element<ZqSvgVectorShapeItem>("right");
    // The margin set on the vector item has come down through the groups to the shape.
    QCOMPARE(left->hitTestAreaMargin(), 4.0);

    QSignalSpy marginChanged(pair, &ZqSvgVectorGroupItem::hitTestAreaMarginChanged);
    // A negative margin is clamped to 0 before it is passed on, so the content item and both
    // shapes get 0 and not -3.
    pair->sethitTestAreaMargin(-3);
    QCOMPARE(pair->hitTestAreaMargin(), 0.0);
    QCOMPARE(pair->contentItem()->hitTestAreaMargin(), 0.0);
    QCOMPARE(left->hitTestAreaMargin(), 0.0);
    QCOMPARE(right->hitTestAreaMargin(), 0.0);
    QCOMPARE(marginChanged.count(), 1);
    // This is clamped to 0 as well, which is the value already set, so no further signal comes.
    pair->sethitTestAreaMargin(-1);
    QCOMPARE(marginChanged.count(), 1);

    // Antialiasing reaches the shapes through the content item.
    pair->setAntialiasing(true);
    QVERIFY(left->antialiasing() && right->antialiasing());
}

void tst_ZqSvgVector::noElementRequested()
{
    // Only warnings that match the pattern fail the test. An item that was given no id must not
    // complain about a missing element.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("does not exist")));
    ZqSvgVectorFileCache cache;
    cache.setsvgFile(s_svgvectorFixture("group_of_two_shapes_with_gap.svg"));
    // Declared after the cache, so it is destroyed before the cache it points to.
    ZqSvgVectorItem item;
    item.setsvgVectorFileCache(&cache);
    QVERIFY(item.item() == nullptr);
    QVERIFY(!item.svgElementIdExists());
    QCOMPARE(item.implicitWidth(), 0.0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_ZqSvgVector::missingElement()
{
    ShownSvg shown("group_of_two_shapes_with_gap.svg", QStringLiteral("left"));
    QVERIFY(shown.item->svgElementIdExists());
    QVERIFY(shown.item->item() != nullptr);
    // A single element is measured from the origin like the whole file: the rectangle from (10,
    // 20) to (20, 80) gives 20 x 80.
    QCOMPARE(QSizeF(shown.item->implicitWidth(), shown.item->implicitHeight()), QSizeF(20, 80));

    QSignalSpy existsChanged(shown.item.get(), &ZqSvgVectorItem::svgElementIdExistsChanged);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("warning: element \"nowhere\" does not exist in SVG "
                                                           "QUrl\\(\".*group_of_two_shapes_with_gap.svg\"\\)")));
    shown.item->setsvgElementId(QStringLiteral("nowhere"));
    QVERIFY(!shown.item->svgElementIdExists());
    QCOMPARE(existsChanged.count(), 1);
    QVERIFY(shown.item->item() == nullptr);
    QCOMPARE(QSizeF(shown.item->implicitWidth(), shown.item->implicitHeight()), QSizeF(0, 0));
    QCOMPARE(shown.item->svgWidth(), 0.0);
    // The document still contains "left", but the lookup searches the items that were built, and
    // these are gone.
    QVERIFY(shown.item->getSvgElement(QStringLiteral("left")) == nullptr);
}

void tst_ZqSvgVector::elementTakesOnlyItsOwnTransformAndOpacity()
{
    {
        // Shown alone, "inner" keeps its translation by 10 and opacity 0.8, not the outer group's.
        const ShownSvg shown("transforms_and_opacities.svg", QStringLiteral("inner"));
        auto* inner = shown.element("inner");
        QVERIFY(inner != nullptr);
        QCOMPARE(inner->opacity(), 0.8);
        // The opacity belongs to the item of the element itself. The root group around it stays at
        // 1, or the two would multiply.
        QCOMPARE(shown.item->item()->opacity(), 1.0);
        QCOMPARE(shown.placeOf(shown.element("square")), QRectF(10, 0, 10, 10));
        // Nothing outside the requested element is built.
        QVERIFY(shown.element("loose") == nullptr);
    }
    {
        // In a block of its own, so the first item and its deferred deletions are finished before
        // this one is built.
        const ShownSvg shown("transforms_and_opacities.svg");
        QCOMPARE(shown.element("outer")->opacity(), 0.5);
        // QQuickItem::opacity() is the item's own factor, not the product with its parents, so 0.8
        // stays 0.8 inside a group of 0.5.
        QCOMPARE(shown.element("inner")->opacity(), 0.8);
        // The inner translation of 10 plus the outer one of 100 gives x 110.
        QCOMPARE(shown.placeOf(shown.element("square")), QRectF(110, 0, 10, 10));
        // In a group without id: its own scale by 2, then the outer translation.
        auto* loose = shown.element("loose");
        QCOMPARE(loose->opacity(), 0.5);
        // Going backwards, (160 - 100) / 2 = 30, 80 / 2 = 40 and 20 / 2 = 10: the element is 10 x
        // 10 at (30, 40) before the scale and the translation. In the opposite order x would be
        // (30 + 100) * 2 = 260.
        QCOMPARE(shown.placeOf(loose), QRectF(160, 80, 20, 20));
    }
}

void tst_ZqSvgVector::usesAndDefs()
{
    const ShownSvg shown("defs_reached_through_uses.svg");
    // The circle in defs exists once: through its use.
    QCOMPARE(s_svgvectorCount<ZqSvgVectorCircleItem>(shown.item.get()), 1);
    auto* dot = shown.element<ZqSvgVectorCircleItem>("dotUse");
    QVERIFY(dot != nullptr);
    // The id of the use and the id of the element it refers to both lead to the one item, which is
    // named after the use.
    QCOMPARE(shown.element("dot"), dot);
    QCOMPARE(dot->objectName(), QStringLiteral("dotUse"));
    QCOMPARE(shown.placeOf(dot), QRectF(20, 0, 10, 10));
    // What the circle sets stays; the rest comes from the use.
    QCOMPARE(dot->fill(), QColor(Qt::red));
    QCOMPARE(dot->strokeWidth(), 2.0);
    QCOMPARE(dot->stroke(), QColor(Qt::blue));
    QCOMPARE(dot->strokeDashArray(), QStringLiteral("1 1"));

    // A group reached through a use takes nothing from it.
    auto* group = shown.element<ZqSvgVectorGroupItem>("grpUse");
    QVERIFY(group != nullptr);
    auto* plain = shown.element<ZqSvgVectorRectangleItem>("plain");
    QCOMPARE(plain->parentItem(), group->contentItem());
    // Had the group taken over the paint of its use, the rectangle would show it here. It has the
    // defaults instead.
    QCOMPARE(plain->fill(), ZqSvgUtils::DEFAULT_FILL);
    QCOMPARE(plain->stroke(), ZqSvgUtils::DEFAULT_STROKE);
    QCOMPARE(shown.placeOf(plain), QRectF(0, 30, 4, 4));
}

void tst_ZqSvgVector::useOfSymbolStretches()
{
    // The symbol's view box (2, 4, 10 x 20) onto the use's 30 x 40 at (5, 7): no aspect ratio kept.
    const ShownSvg shown("use_of_symbol.svg");
    auto* box = shown.element("box");
    QVERIFY(box != nullptr);
    // The scales are 30 / 10 = 3 across and 40 / 20 = 2 down, and the corner (2, 4) of the view
    // box lands on (5, 7). With the aspect ratio kept, both scales would be 2 and the box 20 wide.
    QCOMPARE(shown.placeOf(box), QRectF(5, 7, 30, 40));
    QCOMPARE(shown.element("stretched"), shown.element("tall"));
}

void tst_ZqSvgVector::groupsWithAndWithoutIds()
{
    const ShownSvg shown("group_with_and_without_ids.svg");
    // The root group and "named"; the group without id leaves no item.
    QCOMPARE(s_svgvectorCount<ZqSvgVectorGroupItem>(shown.item.get()), 2);
    auto* named = shown.element<ZqSvgVectorGroupItem>("named");
    QVERIFY(named != nullptr);
    QCOMPARE(named->contentItem()->childItems().size(), 1);
    // The child of the dropped group hangs directly in the content item of the next group above,
    // here the root's.
    QCOMPARE(shown.element("orphan")->parentItem(), shown.item->item()->contentItem());
}

void tst_ZqSvgVector::textPlacedOnItsBaseline()
{
    const ShownSvg shown("text_on_baseline.svg");
    auto* label = shown.element<QQuickText>("label");
    QVERIFY(label != nullptr);
    QCOMPARE(label->text(), QStringLiteral("Label"));
    QCOMPARE(label->color(), QColor(Qt::blue));
    // Makes sure that the check below means something: with an offset of 0 it would also pass for
    // a text placed with its top at y 20.
    QVERIFY(label->baselineOffset() > 5);
    // The SVG y (20) is the baseline.
    QCOMPARE(label->x(), 10.0);
    // A text item is placed by its top edge, so y has to be the baseline minus the offset of the
    // font's baseline from the top.
    QCOMPARE(label->y() + label->baselineOffset(), 20.0);
}

void tst_ZqSvgVector::lookups()
{
    const ShownSvg shown("ids_with_duplicate_suffix.svg");
    QQuickItem* xyz = shown.item->getSvgElement(QStringLiteral("xyz"));
    QVERIFY(xyz != nullptr);
    // Spaces around an id are ignored.
    QCOMPARE(shown.item->getSvgElement(QStringLiteral(" xyz ")), xyz);
    QQuickItem* abc = shown.item->getSvgElement(QStringLiteral("abc_3_"));
    QVERIFY(abc != nullptr);
    // An id that ends in a number between underscores is also found without that ending.
    QCOMPARE(shown.item->getSvgElement(QStringLiteral("abc")), abc);
    QVERIFY(shown.item->getSvgElement(QStringLiteral("  ")) == nullptr);
    // The beginning of an id is not enough: dropping the suffix is not a search by prefix.
    QVERIFY(shown.item->getSvgElement(QStringLiteral("ab")) == nullptr);
}

void tst_ZqSvgVector::sameIdRebuildsNothing()
{
    ShownSvg shown("group_of_two_shapes_with_gap.svg", QStringLiteral("pair"));
    ZqSvgVectorGroupItem* built = shown.item->item();
    QSignalSpy idChanged(shown.item.get(), &ZqSvgVectorItem::svgElementIdChanged);
    QSignalSpy itemChanged(shown.item.get(), &ZqSvgVectorItem::itemChanged);
    shown.item->setsvgElementId(QStringLiteral("pair"));
    QCOMPARE(idChanged.count(), 0);
    QCOMPARE(itemChanged.count(), 0);
    QCOMPARE(shown.item->item(), built);

    // Another id rebuilds: the old tree is hidden at once and deleted later.
    QPointer<ZqSvgVectorGroupItem> old = built;
    shown.item->setsvgElementId(QStringLiteral("left"));
    QCOMPARE(itemChanged.count(), 2); // cleared, then built
    // The old group is still alive here, so the new one can not have received the same address by
    // chance.
    QVERIFY(shown.item->item() != built);
    QVERIFY(!old.isNull() && !old->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
}

void tst_ZqSvgVector::destroyedPointersAreCleared()
{
    ShownSvg shown("group_of_two_shapes_with_gap.svg");
    auto* pair = shown.element<ZqSvgVectorGroupItem>("pair");
    QSignalSpy contentChanged(pair, &ZqSvgVectorGroupItem::contentItemChanged);
    // Deleted from outside, behind the group's back. The group has to notice it, clear its pointer
    // and tell its bindings.
    delete pair->contentItem();
    QVERIFY(pair->contentItem() == nullptr);
    QCOMPARE(contentChanged.count(), 1);
    QCOMPARE(pair->contentBoundingBox(), QRectF());
    // Setting and hit testing still work without content item.
    pair->setuseAdvancedContains(true);
    pair->sethitTestAreaMargin(1);
    // With the advanced test on and no content left, no point is hit.
    QVERIFY(!pair->contains(QPointF(1, 1)));

    ZqSvgVectorSubItemAlias alias;
    alias.setsvgElementId(QStringLiteral("left"));
    alias.setsource(shown.item.get());
    // The shape has outlived the content item that was deleted above, so the alias still finds it
    // through its source.
    QVERIFY(alias.svgElementIdExists());
    QSignalSpy aliasItemChanged(&alias, &ZqSvgVectorSubItemAlias::itemChanged);
    QSignalSpy aliasExistsChanged(&alias, &ZqSvgVectorSubItemAlias::svgElementIdExistsChanged);
    // Both the pointer and the exists flag of the alias have to follow the destroyed item, with
    // one signal each.
    delete alias.item();
    QVERIFY(alias.item() == nullptr);
    QCOMPARE(aliasItemChanged.count(), 1);
    QVERIFY(!alias.svgElementIdExists());
    QCOMPARE(aliasExistsChanged.count(), 1);

    QSignalSpy itemChanged(shown.item.get(), &ZqSvgVectorItem::itemChanged);
    // The whole tree loses its root group. The ids the vector item has collected for lookups must
    // not lead to its former members any more.
    delete shown.item->item();
    QVERIFY(shown.item->item() == nullptr);
    QCOMPARE(itemChanged.count(), 1);
    // Nothing of the destroyed tree is handed out, to the alias neither.
    QVERIFY(shown.item->getSvgElement(QStringLiteral("left")) == nullptr);
    QVERIFY(shown.item->getSvgElement(QStringLiteral("right")) == nullptr);
    QVERIFY(alias.item() == nullptr);
}

void tst_ZqSvgVector::deletedCacheEmptiesTheItem()
{
    ShownSvg shown("group_of_two_shapes_with_gap.svg");
    QSignalSpy cacheChanged(shown.item.get(), &ZqSvgVectorItem::svgVectorFileCacheChanged);
    // The cache goes before the item, against the usual order. The item must drop its pointer and
    // the content built from the document, or a later lookup would use freed memory.
    shown.cache.reset();
    QVERIFY(shown.item->svgVectorFileCache() == nullptr);
    QCOMPARE(cacheChanged.count(), 1);
    QVERIFY(shown.item->item() == nullptr);
    QCOMPARE(shown.item->implicitWidth(), 0.0);
    QVERIFY(shown.item->getSvgElement(QStringLiteral("left")) == nullptr);
}

void tst_ZqSvgVector::useCyclesAreSkipped()
{
    const QRegularExpression cycle(QStringLiteral("leads back to itself"));
    // "self", "backToLoop", and each of "ping" and "pong" once at the other's end.
    for (int i = 0; i < 4; ++i)
        QTest::ignoreMessage(QtWarningMsg, cycle);
    // Created after the expected messages are registered, because the warnings come while the
    // items are built.
    const ShownSvg shown("use_cycles.svg");
    QVERIFY(shown.element("kept") != nullptr);
    QCOMPARE(shown.placeOf(shown.element("kept")), QRectF(50, 50, 10, 10));
    QCOMPARE(s_svgvectorCount<ZqSvgVectorRectangleItem>(shown.item.get()), 2);
    QVERIFY(shown.element("self") == nullptr);
    QVERIFY(shown.element("backToLoop") == nullptr);
}

void tst_ZqSvgVector::imagesNeverReachTheNetwork()
{
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("image source QUrl\\(\"https://127.0.0.1:9/remote.png\"\\)")));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("image source QUrl\\(\"ftp://127.0.0.1:9/remote.png\"\\)")));
    // The file beside the drawing does not exist: Qt Quick says so.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("beside.png")));
    const ShownSvg shown("image_sources.svg");
    // The image item still exists and can be looked up; only its source stays empty, so there is
    // nothing to fetch.
    QCOMPARE(shown.element<QQuickImage>("remote")->source(), QUrl());
    QCOMPARE(shown.element<QQuickImage>("ftp")->source(), QUrl());
    QCOMPARE(shown.element<QQuickImage>("inline")->source().scheme(), QStringLiteral("data"));
    // A relative reference is relative to the drawing.
    QCOMPARE(shown.element<QQuickImage>("beside")->source(), s_svgvectorFixture("beside.png"));
    QCOMPARE(shown.placeOf(shown.element("beside")), QRectF(40, 0, 10, 10));
}

void tst_ZqSvgVector::hostileFilesAreBounded_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("warning");
    // Written by the test: nesting only (no shape), too large to commit.
    QTest::addColumn<int>("generatedNesting");
    // Whether the cache accepts the file. Limits that apply while items are built leave it true,
    // limits of the parser make it false.
    QTest::addColumn<bool>("loaded");

    QTest::newRow("stroke 1e8 wide") << "huge_stroke.svg" << "has a stroke beyond" << 0 << true;
    QTest::newRow("circle of radius 1e8") << "huge_circle.svg" << "has an outline beyond" << 0 << true;
    // 2^17 - 1 rectangles and 2^20 - 1 through doubling uses.
    QTest::newRow("16 levels of doubling uses") << "use_doubling_16.svg" << "more than 10000 elements" << 0 << true;
    QTest::newRow("20 levels of doubling uses") << "use_doubling_20.svg" << "more than 10000 elements" << 0 << true;
    QTest::newRow("50 000 nested groups") << QString() << "nested deeper than 512 levels\\\" at line 513$" << 50000
                                          << false;
    QTest::newRow("100 000 nested groups") << QString() << "nested deeper than 512 levels\\\" at line 513$" << 100000
                                           << false;
    // 400 levels, a use at the bottom of each reaching the next chain: 1 600 levels built.
    QTest::newRow("uses nesting deep chains") << QString() << "elements nested deeper than 512 levels in" << -400
                                              << true;
}

void tst_ZqSvgVector::hostileFilesAreBounded()
{
    QFETCH(QString, fixture);
    QFETCH(QString, warning);
    QFETCH(int, generatedNesting);
    QFETCH(bool, loaded);

    // Declared before the shown drawing, so the folder and the generated file outlive the items
    // that refer to them.
    QTemporaryDir folder;
    QUrl file = fixture.isEmpty() ? QUrl() : s_svgvectorFixture(qPrintable(fixture));
    if (generatedNesting != 0) {
        QByteArray text = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n";
        if (generatedNesting > 0) {
            text += QByteArray("<g>\n").repeated(generatedNesting) + QByteArray("</g>").repeated(generatedNesting);
        } else {
            const int levels = -generatedNesting;
            text += "<defs>\n";
            // Chain 0 refers to chain 1 and so on up to chain 3, which has no use and ends the
            // sequence. There is no cycle, so the depth limit is what stops the building.
            for (int chain = 0; chain < 4; ++chain) {
                text += QByteArray("<g id=\"c") + QByteArray::number(chain) + "\">";
                text += QByteArray("<g>").repeated(levels);
                text += "<rect width=\"1\" height=\"1\"/>";
                if (chain < 3)
                    text += QByteArray("<use xlink:href=\"#c") + QByteArray::number(chain + 1) + "\"/>";
                text += QByteArray("</g>").repeated(levels) + "</g>\n";
            }
            // The chains lie in defs and draw nothing by themselves. This use is the one way into
            // them.
            text += "</defs>\n<use id=\"top\" xlink:href=\"#c0\"/>\n";
        }
        text += "</svg>\n";
        QFile out(folder.filePath(QStringLiteral("generated.svg")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text);
        // Closing writes out the buffered text before the cache reads the file.
        out.close();
        file = QUrl::fromLocalFile(out.fileName());
    }

    // Registered before the drawing is created, because loading and building can already give the
    // warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QQuickWindow window;
    window.resize(100, 100);
    ShownSvg shown(file);
    QCOMPARE(shown.cache->svgFileLoaded(), loaded);
    shown.item->setParentItem(window.contentItem());
    shown.item->setuseAdvancedContains(true);
    // Outlines are built when polished and triangulated when the scene graph syncs.
    window.grabWindow();
    // The result does not matter. The call has to return on such content.
    shown.item->contains(QPointF(20, 20));
    if (!loaded) {
        QVERIFY(shown.item->item() == nullptr);
        return;
    }
    // Twice the limit, because an element can take more than one item: a group comes with its
    // content item.
    QVERIFY(s_svgvectorCount<QQuickItem>(shown.item.get()) <= 2 * ZqSvgVectorItem::MAXIMUM_INSTANTIATED_ELEMENTS);
    if (fixture.startsWith(QLatin1String("huge_"))) {
        // The rest of the drawing is still there.
        QVERIFY(shown.element("huge") != nullptr);
        QCOMPARE(shown.placeOf(shown.element("kept")), QRectF(10, 10, 20, 20));
    }
    shown.item->setParentItem(nullptr);
}

void tst_ZqSvgVector::rootTransformGivesSizeAndHitTest()
{
    // The root group scales content of 240 x 168 units, from (-4, -152), to 1000 x 700.
    QQuickWindow window;
    ShownSvg shown("diagram_root_transform.svg");
    shown.item->setParentItem(window.contentItem());
    shown.item->setuseAdvancedContains(true);
    QQuickWindowPrivate::get(&window)->polishItems();
    // Both directions have the same scale, 1000 / 240 = 700 / 168 = 4.17. The tolerance of 1
    // leaves room for the fractions.
    QVERIFY(std::abs(shown.item->implicitWidth() - 1000) <= 1);
    QVERIFY(std::abs(shown.item->implicitHeight() - 700) <= 1);
    // The diagonal follows y = 0.7 x: it passes (500, 350) and (100, 70). At x 800 it is at y 560
    // and at x 200 at y 140, so the last two points are far from it. The points half a unit inside
    // the frame's edges show that hits still work after the scaling.
    const QList<std::pair<QPointF, bool>> samples = {
        {{500, 350}, true},  // the middle of the diagonal
        {{100, 70}, true},   // on the diagonal, near its start
        {{999.5, 350}, true}, // the frame's right side
        {{500, 699.5}, true}, // its bottom
        {{500, 0.5}, true},  // its top
        {{483, 350}, true},  // inside the filled circle, off the diagonal
        {{800, 100}, false}, // empty: above the diagonal, inside the frame
        {{200, 600}, false}, // empty: below it
    };
    for (const auto& [point, inside] : samples) {
        QVERIFY2(shown.item->contains(point) == inside,
                 qPrintable(QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y())));
    }
    shown.item->setParentItem(nullptr);
}

QTEST_MAIN(tst_ZqSvgVector)
#include "tst_zqsvgvector.moc"

// The object association registry, its attached association and queries,
// and the drag objects that the drop areas hand to QML.

#include <QMimeData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include <ZqQuick/dragndrop/zqdropareadrag.h>
#include <ZqQuick/dragndrop/zqdropareaevent.h>
#include <ZqQuick/graphics/misc/zqobjectassociation.h>
#include <ZqQuick/zqquick.h>

namespace {

// An item that represents @p object, registered at once (enabled by default).
struct AssociatedItem
{
    explicit AssociatedItem(QObject* object, const QString& tag = QString())
        : item(std::make_unique<QQuickItem>())
        , association(new ZqObjectAssociationAttachedProperty(item.get()))
    {
        association->settag(tag);
        association->setassociatedObject(object);
    }

    std::unique_ptr<QQuickItem> item;
    ZqObjectAssociationAttachedProperty* association;
};

// A completed query of @p object.
std::unique_ptr<ZqObjectAssociationQuery> completedQuery(QObject* object, const QString& tag = QString(),
                                                         bool tagIsRequired = true)
{
    auto query = std::make_unique<ZqObjectAssociationQuery>();
    query->classBegin();
    query->setrequiredObject(object);
    query->settag(tag);
    query->settagIsRequired(tagIsRequired);
    query->componentComplete();
    return query;
}

} // namespace

class tst_ZqObjectAssociation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void latestRepresentationWins();
    void tagsOfQueriesAndLookUps();
    void queryRegistersAtCompletion();
    void destroyedRequiredObjectClearsTheQuery();
    void attachedToANonItemNeverRegisters();
    void qmlAttachedAssociationAndQuery();

    void dragObjectForgetsDestroyedSourceAndData();
    void syntheticEventAnswers();

private:
    QQmlEngine _engine;
};

void tst_ZqObjectAssociation::initTestCase()
{
    ZqQuick::init(&_engine);
}

void tst_ZqObjectAssociation::latestRepresentationWins()
{
    QObject object;
    AssociatedItem first(&object);
    auto second = std::make_unique<AssociatedItem>(&object);
    auto queryA = completedQuery(&object);
    auto queryB = completedQuery(&object);
    QCOMPARE(queryA->item(), second->item.get());
    QCOMPARE(ZqObjectAssociation::instance().quickitemForObject(&object), second->item.get());

    QSignalSpy changedA(queryA.get(), &ZqObjectAssociationQuery::itemChanged);
    QSignalSpy changedB(queryB.get(), &ZqObjectAssociationQuery::itemChanged);
    second->association->setenabled(false);
    QCOMPARE(queryA->item(), first.item.get());
    QCOMPARE(queryB->item(), first.item.get());
    QCOMPARE(changedA.count(), 1);
    QCOMPARE(changedB.count(), 1);

    // Re-enabled, it is the latest again; the first one, re-enabled after
    // it, then wins in turn.
    second->association->setenabled(true);
    QCOMPARE(queryA->item(), second->item.get());
    first.association->setenabled(false);
    first.association->setenabled(true);
    QCOMPARE(queryA->item(), first.item.get());
    second->association->setenabled(false);
    second->association->setenabled(true);
    QCOMPARE(queryA->item(), second->item.get());

    // Destroying the found item: first no item, then the other one.
    QList<QQuickItem*> seen;
    const QMetaObject::Connection recording =
        connect(queryA.get(), &ZqObjectAssociationQuery::itemChanged, this, [&] { seen.append(queryA->item()); });
    changedB.clear();
    second.reset();
    disconnect(recording);
    QCOMPARE(seen, (QList<QQuickItem*>{nullptr, first.item.get()}));
    QCOMPARE(changedB.count(), 2);
    QCOMPARE(queryB->item(), first.item.get());
}

void tst_ZqObjectAssociation::tagsOfQueriesAndLookUps()
{
    QObject object;
    AssociatedItem tagged(&object, QStringLiteral("instance"));
    AssociatedItem untagged(&object);
    AssociatedItem other(&object, QStringLiteral("label"));

    auto required = completedQuery(&object, QStringLiteral("instance"), true);
    QCOMPARE(required->item(), tagged.item.get());
    auto missing = completedQuery(&object, QStringLiteral("port"), true);
    QCOMPARE(missing->item(), nullptr);
    // Not required: the latest association of any tag.
    auto fallback = completedQuery(&object, QStringLiteral("port"), false);
    QCOMPARE(fallback->item(), other.item.get());

    ZqObjectAssociation& registry = ZqObjectAssociation::instance();
    QCOMPARE(registry.quickitemForObject(&object), other.item.get());
    QCOMPARE(registry.quickitemForObject(&object, QStringLiteral("instance")), tagged.item.get());
    QCOMPARE(registry.quickitemForObject(&object, QStringLiteral("port")), nullptr);

    // A tag changed while registered keeps the association's place and
    // re-evaluates the queries at once.
    tagged.association->settag(QStringLiteral("port"));
    QCOMPARE(required->item(), nullptr);
    QCOMPARE(missing->item(), tagged.item.get());
    QCOMPARE(registry.quickitemForObject(&object), other.item.get());

    // The query's own tag can change too.
    required->settag(QStringLiteral("label"));
    QCOMPARE(required->item(), other.item.get());
}

void tst_ZqObjectAssociation::queryRegistersAtCompletion()
{
    QObject object;
    AssociatedItem representation(&object);

    ZqObjectAssociationQuery query;
    query.classBegin();
    query.setrequiredObject(&object);
    QCOMPARE(query.item(), nullptr);
    QSignalSpy changed(&query, &ZqObjectAssociationQuery::itemChanged);
    query.componentComplete();
    QCOMPARE(query.item(), representation.item.get());
    QCOMPARE(changed.count(), 1);

    query.setenabled(false);
    QCOMPARE(query.item(), nullptr);
    query.setenabled(true);
    QCOMPARE(query.item(), representation.item.get());
}

void tst_ZqObjectAssociation::destroyedRequiredObjectClearsTheQuery()
{
    auto object = std::make_unique<QObject>();
    AssociatedItem representation(object.get());
    auto query = completedQuery(object.get());
    QCOMPARE(query->item(), representation.item.get());

    QSignalSpy requiredChanged(query.get(), &ZqObjectAssociationQuery::requiredObjectChanged);
    QSignalSpy associationChanged(representation.association,
                                  &ZqObjectAssociationAttachedProperty::associatedObjectChanged);
    object.reset();
    QCOMPARE(query->requiredObject(), nullptr);
    QCOMPARE(query->item(), nullptr);
    QCOMPARE(requiredChanged.count(), 1);
    QCOMPARE(representation.association->associatedObject(), nullptr);
    QCOMPARE(associationChanged.count(), 1);

    // A new object at the same address finds nothing left over.
    QObject successor;
    QCOMPARE(ZqObjectAssociation::instance().quickitemForObject(&successor), nullptr);
}

void tst_ZqObjectAssociation::attachedToANonItemNeverRegisters()
{
    QObject object;
    QObject notAnItem;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "warning: ZqObjectAssociation must be attached to an Item")));
    std::unique_ptr<ZqObjectAssociationAttachedProperty> association(
        ZqObjectAssociationAttachedProperty::qmlAttachedProperties(&notAnItem));
    QCOMPARE(association->parent(), &notAnItem);
    association->setassociatedObject(&object);
    auto query = completedQuery(&object);
    QCOMPARE(query->item(), nullptr);
    QCOMPARE(ZqObjectAssociation::instance().quickitemForObject(&object), nullptr);
    association.reset();
}

void tst_ZqObjectAssociation::qmlAttachedAssociationAndQuery()
{
    QQmlComponent component(&_engine);
    component.setData(R"(
import QtQuick
import ZqQuick 1.0
Item {
    id: root
    property QtObject model: QtObject {}
    property alias found: query.item
    Item { objectName: "view"; ZqObjectAssociation.associatedObject: root.model; ZqObjectAssociation.tag: "instance" }
    ZqObjectAssociationQuery { id: query; requiredObject: root.model; tag: "instance" }
}
)",
                      QUrl(QStringLiteral("qrc:/association-test.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root != nullptr, qPrintable(component.errorString()));
    auto* found = root->property("found").value<QQuickItem*>();
    QVERIFY(found != nullptr);
    QCOMPARE(found->objectName(), QStringLiteral("view"));
}

void tst_ZqObjectAssociation::dragObjectForgetsDestroyedSourceAndData()
{
    ZqDropAreaDrag drag;
    auto source = std::make_unique<QObject>();
    auto mimeData = std::make_unique<QMimeData>();
    mimeData->setText(QStringLiteral("text"));
    drag.setsource(source.get());
    drag.setmimeData(mimeData.get());
    QVERIFY(drag.hasMimeData());

    QSignalSpy sourceChanged(&drag, &ZqDropAreaDrag::sourceChanged);
    QSignalSpy hasMimeDataChanged(&drag, &ZqDropAreaDrag::hasMimeDataChanged);
    QSignalSpy mimeDataChanged(&drag, &ZqDropAreaDrag::mimeDataChanged);
    source.reset();
    QCOMPARE(drag.source(), nullptr);
    QCOMPARE(sourceChanged.count(), 1);
    mimeData.reset();
    QCOMPARE(drag.mimeData(), nullptr);
    QVERIFY(!drag.hasMimeData());
    QCOMPARE(hasMimeDataChanged.count(), 1);
    QCOMPARE(mimeDataChanged.count(), 1);

    // Data without any format does not count as MIME data.
    QMimeData empty;
    drag.setmimeData(&empty);
    QVERIFY(!drag.hasMimeData());
    QCOMPARE(drag.mimeData(), &empty);
}

void tst_ZqObjectAssociation::syntheticEventAnswers()
{
    QObject source;
    ZqDropAreaEvent event(&source, QPointF(3, 4));
    QCOMPARE(event.source(), &source);
    QVERIFY(!event.accepted());
    QVERIFY(!event.hasMimeData());
    QVERIFY(event.keys().isEmpty());
    QCOMPARE(event.action(), Qt::IgnoreAction);

    // Accepting the proposed action that is already the action changes
    // only the accepted flag.
    QSignalSpy actionChanged(&event, &ZqDropAreaEvent::actionChanged);
    QSignalSpy acceptedChanged(&event, &ZqDropAreaEvent::acceptedChanged);
    event.acceptProposedAction();
    QCOMPARE(actionChanged.count(), 0);
    QCOMPARE(acceptedChanged.count(), 1);

    // Coordinates: 0 differs from any other value, tiny relative steps are equal.
    QSignalSpy xChanged(&event, &ZqDropAreaEvent::xChanged);
    event.setx(3.0 + 1e-14);
    QCOMPARE(xChanged.count(), 0);
    event.setx(0.0);
    QCOMPARE(xChanged.count(), 1);
    event.setx(1e-300);
    QCOMPARE(xChanged.count(), 2);
}

QTEST_MAIN(tst_ZqObjectAssociation)

#include "tst_zqobjectassociation.moc"

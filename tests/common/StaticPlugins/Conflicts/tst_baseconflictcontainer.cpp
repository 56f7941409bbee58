// The container of a conflicts report block: the content made from its source
// with the module and the conflict as initial properties, its height, and
// sources that give no content.

#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <TarnelFramework/document/library/conflict.h>

#include <StaticPlugins/Conflicts/baseconflictcontainer.h>
#include <StaticPlugins/Conflicts/conflictsmodule.h>

// Writes small QML files to a temporary folder and loads them through a BaseConflictContainer that
// is itself created from QML. initTestCase() must run first, since it registers the type that the
// QML text in container() imports. Each test then puts testModule and testConflict into the root
// context of its own engine before calling container(), because the bindings look these names up
// when the object is created. The module and conflict behind them are fields shared by the tests,
// so they outlive the engines and containers.
class TestBaseConflictContainer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void contentReceivesModuleAndConflict();
    void sourcesWithoutContent_data();
    void sourcesWithoutContent();

private:
    QUrl write(const char* name, const char* qml)
    {
        // WriteOnly truncates, so the data rows can each rewrite Good.qml. The file is closed when
        // this function returns, which puts the text on disk before QML loads it.
        QFile file(_folder.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", name);
        file.write(qml);
        return QUrl::fromLocalFile(file.fileName());
    }
    // A container made by QML in @p engine, as the report makes its blocks.
    std::unique_ptr<BaseConflictContainer> container(QQmlEngine& engine, const QUrl& source)
    {
        // The QML text below is fixed, so the source reaches it as a context property, which has
        // to be set before create() evaluates the bindings.
        engine.rootContext()->setContextProperty(QStringLiteral("blockSource"), source);
        QQmlComponent component(&engine);
        component.setData(R"(import QtQuick
            import Tarnel.Conflicts
            BaseConflictContainer { conflictsModule: testModule; conflict: testConflict; source: blockSource; width: 200 })",
                          QUrl());
        // create() gives the caller an object without a parent, hence the unique_ptr. On failure
        // the result is null and callers must check it.
        auto* made = qobject_cast<BaseConflictContainer*>(component.create());
        if (made == nullptr)
            qWarning() << component.errors();
        return std::unique_ptr<BaseConflictContainer>(made);
    }

    QTemporaryDir _folder;
    ConflictsModule _module;
    VersionConflict _conflict;
};


void TestBaseConflictContainer::initTestCase()
{
    QVERIFY(_folder.isValid());
    qmlRegisterType<BaseConflictContainer>("Tarnel.Conflicts", 1, 0, "BaseConflictContainer");
}


void TestBaseConflictContainer::contentReceivesModuleAndConflict()
{
    const QUrl block = write("Block.qml", R"(import QtQuick
        Item { property QtObject conflictsModule; property QtObject conflict; implicitHeight: 42 })");
    // Other.qml declares no conflictsModule, so switching to it also shows that content lacking
    // that property is still made and still gets its conflict.
    const QUrl other = write("Other.qml", R"(import QtQuick
        Item { property QtObject conflict; implicitHeight: 7 })");
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("testModule"), &_module);
    engine.rootContext()->setContextProperty(QStringLiteral("testConflict"), &_conflict);
    std::unique_ptr<BaseConflictContainer> made = container(engine, block);
    QVERIFY(made != nullptr);

    QQuickItem* content = made->item();
    QVERIFY(content != nullptr);
    QCOMPARE(content->property("conflictsModule").value<QObject*>(), &_module);
    QCOMPARE(content->property("conflict").value<QObject*>(), &_conflict);
    QCOMPARE(content->parentItem(), made.get());
    QCOMPARE(made->height(), 42.0);
    QCOMPARE(content->width(), 200.0);
    // Height follows the content (42, then 60 without a reload), while width goes the other way,
    // from the container's 200 to the content.
    content->setImplicitHeight(60);
    QCOMPARE(made->height(), 60.0);

    // Another conflict keeps the content; another source makes a new one.
    VersionConflict later;
    // The conflict is handed over only when content is made: the present item keeps _conflict, and
    // the one made by setsource() below gets later.
    made->setconflict(&later);
    QCOMPARE(made->item(), content);
    QCOMPARE(content->property("conflict").value<QObject*>(), &_conflict);
    QSignalSpy itemSpy(made.get(), &ConflictView::itemChanged);
    made->setsource(other);
    QVERIFY(made->item() != nullptr);
    QVERIFY(made->item() != content);
    QCOMPARE(made->item()->property("conflict").value<QObject*>(), &later);
    QCOMPARE(made->height(), 7.0);
    QVERIFY(itemSpy.count() >= 1);
    // later is declared after made and so is destroyed first; the container must let go of it
    // before that.
    made->setconflict(nullptr);
}


void TestBaseConflictContainer::sourcesWithoutContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<bool>("hasErrors");

    // An empty name makes the test use an empty QUrl and write no file.
    QTest::newRow("empty URL") << QString() << QByteArray() << false;
    QTest::newRow("QML errors") << "Broken.qml"
                                << QByteArray("import QtQuick\nItem { notAProperty: 1; alsoNot: 2 }\n") << true;
    // This file loads without QML errors, but a QtObject root cannot serve as a QQuickItem.
    QTest::newRow("root is not an item") << "Plain.qml" << QByteArray("import QtQml\nQtObject {}\n") << false;
}


void TestBaseConflictContainer::sourcesWithoutContent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, qml);
    QFETCH(bool, hasErrors);

    const QUrl good = write("Good.qml", "import QtQuick\nItem { implicitHeight: 30 }\n");
    const QUrl source = name.isEmpty() ? QUrl() : write(name.toLatin1().constData(), qml.constData());
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("testModule"), &_module);
    engine.rootContext()->setContextProperty(QStringLiteral("testConflict"), &_conflict);
    std::unique_ptr<BaseConflictContainer> made = container(engine, good);
    QVERIFY(made != nullptr);
    // Starting from content 30 high proves that the 0 checked at the end comes from dropping it,
    // not from a container that was never filled.
    QCOMPARE(made->height(), 30.0);

    if (hasErrors) {
        // One line per error of the file, as QML reports them.
        QQmlComponent check(&engine, source);
        // A second component loads the same file just to count its errors, so the test does not
        // depend on how many QML reports. With two errors, three warnings are expected: one
        // summary and two details. An ignored message that never arrives fails the test, so the
        // number must match.
        const qsizetype errors = check.errors().size();
        QVERIFY(errors > 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("warning: errors in QML file")));
        for (qsizetype i = 0; i < errors; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("warning: QML error:")));
    }
    made->setsource(source);
    QCOMPARE(made->item(), nullptr);
    QCOMPARE(made->height(), 0.0);
}

QTEST_MAIN(TestBaseConflictContainer)
#include "tst_baseconflictcontainer.moc"

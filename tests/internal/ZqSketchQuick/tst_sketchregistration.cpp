// Registration of the sketch kit: the native types with the revisions of
// their bases, and every QML file by its URL. Built twice: with the native
// types (the framework's call) and, with SKETCH_REGISTER_FILES_ONLY, without.

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

#include <ZqSketchQuick/zqsketchquick.h>

namespace {

// These names are looked up one by one and counted, and the expected count is written out in
// nativeTypes(). A name added or removed here has to change the number there too.
const char* const s_registrationNativeNames[] = {
    "SketchUtils", "SketchBorderPosition", "SketchTextBehaviour", "SketchFlipTransform",
    "SketchLayerStyle", "SketchTextStyle", "SketchLinePrimitive", "SketchOvalPrimitive",
    "SketchRectanglePrimitive", "SketchShadowRectanglePrimitive", "SketchTextMetrics", "SketchQuickButton",
    "SketchQuickCheckBox", "SketchQuickComboBoxPopup", "SketchQuickComboBox", "SketchQuickRadioButton",
    "SketchQuickTabButton", "SketchTextArea", "SketchTextField", "SketchSharedTooltipStyle", "SketchSharedTooltip"};

// The 38 files of "ZqSketchQuick.Controls", each instantiated by name.
const char* const s_registrationControlsFiles[] = {
    "ImageData", "RectangleData", "TextData", "BaseSketchAbstractButton", "SketchButton", "SketchCheckBox",
    "BaseSketchComboBox", "SketchComboBox", "BaseSketchComboBoxItem", "SketchImageComboBoxItem",
    "SketchMaterialComboBoxItem", "SketchSymbolComboBoxItem", "SketchMenu", "SketchMenuItem", "SketchPopup",
    "SketchRadioButton", "SketchSlider", "BaseSketchScrollBar", "SketchImageScrollBar", "SketchMaterialScrollBar",
    "SketchSymbolScrollBar", "SketchScrollView", "BaseSketchTextArea", "BaseSketchTextAreaScrollView",
    "BaseSketchScrollableTextArea", "SketchImageTextArea", "SketchImageScrollableTextArea",
    "SketchMaterialTextArea", "SketchMaterialScrollableTextArea", "SketchSymbolTextArea",
    "SketchSymbolScrollableTextArea", "SketchTabBar", "SketchTabButton", "BaseSketchTextField",
    "SketchImageTextField", "SketchMaterialTextField", "SketchSymbolTextField", "SketchToggleButton"};

// The nine files importable from "ZqSketchQuick" itself. Together with the 38 above they make the
// 47 that the total in partAndRetroFilesInstantiate() builds on.
const char* const s_registrationTopLevelFiles[] = {"QueuedStateGroup", "SketchBorderImage", "SketchImage",
                                                   "SketchLine",       "SketchOval",        "SketchRectangle",
                                                   "SketchSimpleImage", "SketchSymbolInstance", "SketchText"};

// The QML files of one folder of the kit's resources, by type name.
[[maybe_unused]] QStringList s_registrationFolderFiles(const QString& folder)
{
    // Reads the resources compiled into the program, so the list follows the files actually
    // present. A missing folder gives an empty list and no error, which the size checks in the
    // caller would catch.
    QStringList names = QDir(QStringLiteral(":/qml/ZqSketchQuick/") + folder)
                            .entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
    for (QString& name : names)
        name.chop(4);
    return names;
}

bool s_registrationKnows(const char* uri, const char* name)
{
    // Looks up version 1.0 and gets -1 for an unknown name. Nothing is instantiated, so a QML file
    // can be known here and still fail to build, as it does when the native types are left out.
    return qmlTypeId(uri, 1, 0, name) != -1;
}

// Creates @p qml; null with the errors in @p errors when it does not build.
std::unique_ptr<QObject> s_registrationCreate(QQmlEngine& engine, const QByteArray& qml, QString* errors)
{
    QQmlComponent component(&engine);
    // The data is given inline, and the URL serves as its base address and as the file name in
    // error messages.
    component.setData(qml, QUrl(QStringLiteral("qrc:/registration.qml")));
    std::unique_ptr<QObject> object(component.create());
    *errors = component.errorString();
    // The object outlives the component but still needs the engine, so callers declare the engine
    // first and let the object go before it.
    return object;
}

} // namespace

// Registration belongs to the whole process and happens once, before the other tests. The macro
// therefore picks one of the two set-ups at build time, and the tests choose their expectations
// with the same macro.
class tst_SketchRegistration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void nativeTypes();
    void everyFileIsRegisteredByName();
    void topLevelFilesInstantiate();
    void partAndRetroFilesInstantiate();
    void baseRevisionsAreVisible();
    void retroPopupBackgroundsOnlyInImpl();
};

void tst_SketchRegistration::initTestCase()
{
#ifdef SKETCH_REGISTER_FILES_ONLY
    ZqSketchQuick::registerTypes(false);
#else
    ZqSketchQuick::registerTypes(true);
#endif
}

void tst_SketchRegistration::nativeTypes()
{
    // Counting lets both builds share the loop: all 21 names have to be known in one and none in
    // the other, so a single native type registered by mistake shows up as 1 instead of 0.
    int known = 0;
    for (const char* name : s_registrationNativeNames)
        known += s_registrationKnows("ZqSketchQuick", name) ? 1 : 0;
#ifdef SKETCH_REGISTER_FILES_ONLY
    QCOMPARE(known, 0);
#else
    QCOMPARE(known, 21);
#endif
}

void tst_SketchRegistration::everyFileIsRegisteredByName()
{
    // A sample for each import, checked in both builds, since the QML files are registered with or
    // without the native types. The last two names under "ZqSketchQuick.Controls" are not in the
    // list of 38 above, so that import offers more than those files.
    const QList<QPair<const char*, QStringList>> expected = {
        {"ZqSketchQuick", {QStringLiteral("SketchText"), QStringLiteral("QueuedStateGroup")}},
        {"ZqSketchQuick.Controls",
         {QStringLiteral("ImageData"), QStringLiteral("SketchToggleButton"), QStringLiteral("BaseSketchTextField"),
          QStringLiteral("SketchSymbolVectorIconToggleButton"), QStringLiteral("BaseSketchButton")}},
        {"ZqSketchQuick.Controls.impl",
         {QStringLiteral("SketchControlImagePart"), QStringLiteral("SketchRadioButtonImageIndicator"),
          QStringLiteral("SketchCheckBoxImageIndicator"), QStringLiteral("SketchTextAreaSymbolFeedbackBackground"),
          QStringLiteral("SketchComboBoxMaterialPopupBackground")}},
    };
    for (const auto& [uri, names] : expected) {
        for (const QString& name : names)
            QVERIFY2(s_registrationKnows(uri, name.toLatin1().constData()), qPrintable(name));
    }
}

void tst_SketchRegistration::topLevelFilesInstantiate()
{
    QQmlEngine engine;
    QString errors;
#ifdef SKETCH_REGISTER_FILES_ONLY
    // Registered all the same, but a file built on a native type fails when
    // first used; one of plain QML builds.
    QVERIFY(!s_registrationCreate(engine, "import ZqSketchQuick 1.0\nSketchRectangle {}", &errors));
    // The message is checked as well, so that the failure is known to come from a missing type and
    // not from, say, an unknown import.
    QVERIFY2(errors.contains(QLatin1String(" is not a type")), qPrintable(errors));
    QVERIFY(s_registrationCreate(engine, "import ZqSketchQuick 1.0\nQueuedStateGroup {}", &errors));
#else
    // Each object is destroyed at the end of its round. The name goes into the failure message
    // because the same line reports for the whole list.
    for (const char* name : s_registrationTopLevelFiles) {
        const auto object =
            s_registrationCreate(engine, "import QtQuick\nimport ZqSketchQuick 1.0\n" + QByteArray(name) + " {}", &errors);
        QVERIFY2(object, qPrintable(QLatin1String(name) + QLatin1String(": ") + errors));
    }
    for (const char* name : s_registrationControlsFiles) {
        const auto object = s_registrationCreate(
            engine, "import QtQuick\nimport ZqSketchQuick.Controls 1.0\n" + QByteArray(name) + " {}", &errors);
        QVERIFY2(object, qPrintable(QLatin1String(name) + QLatin1String(": ") + errors));
    }
#endif
}

// Every control part and retro-compatible button builds by its registered
// name; with the 47 files above they are the kit's 151.
void tst_SketchRegistration::partAndRetroFilesInstantiate()
{
#ifdef SKETCH_REGISTER_FILES_ONLY
    QSKIP("Built on the native types");
#else
    const QStringList parts = s_registrationFolderFiles(QStringLiteral("Controls/impl"));
    const QStringList retro = s_registrationFolderFiles(QStringLiteral("Controls/retrocompatibility"));
    // The sizes are fixed numbers, so a file added to or lost from the resources fails here even
    // if the rest still build. The sum is 9 + 38 + 75 + 29 = 151.
    QCOMPARE(parts.size(), 75);
    QCOMPARE(retro.size(), 29);
    QCOMPARE(std::size(s_registrationTopLevelFiles) + std::size(s_registrationControlsFiles) + parts.size()
                 + retro.size(),
             size_t(151));

    QQmlEngine engine;
    QString errors;
    for (const QString& name : parts + retro) {
        // The folder alone does not decide the import: the retro-compatible files whose names end
        // in "PopupBackground" are registered with the parts.
        // "SketchComboBoxImagePopupBackground", for instance, has to be imported from
        // "ZqSketchQuick.Controls.impl".
        const char* uri = parts.contains(name) || name.endsWith(QLatin1String("PopupBackground"))
                              ? "ZqSketchQuick.Controls.impl"
                              : "ZqSketchQuick.Controls";
        // Comes before the attempt to build, so a name missing from its import is told apart from
        // a file that is registered but broken.
        QVERIFY2(s_registrationKnows(uri, name.toLatin1().constData()), qPrintable(name));
        const auto object = s_registrationCreate(
            engine, "import QtQuick\nimport " + QByteArray(uri) + " 1.0\n" + name.toLatin1() + " {}", &errors);
        QVERIFY2(object, qPrintable(name + QLatin1String(": ") + errors));
    }
#endif
}

void tst_SketchRegistration::baseRevisionsAreVisible()
{
    QQmlEngine engine;
    QString errors;
    // The kit is imported as 1.0, yet the document uses members that the Qt Quick base types
    // gained in later revisions, such as indexOfValue, valueRole and placeholderTextColor. They
    // resolve only if the registration makes those revisions visible; otherwise the document does
    // not build.
    const auto object = s_registrationCreate(engine,
                                             "import QtQuick 2.15\nimport ZqSketchQuick 1.0\n"
                                             "Item {\n"
                                             "  SketchQuickComboBox { id: combo; selectTextByMouse: true; textRole: 'v'; valueRole: 'v';"
                                             "    delegate: Item {}"
                                             "    model: [{ v: 'a' }, { v: 'b' }] }\n"
                                             "  SketchTextField { id: field; placeholderTextColor: 'red' }\n"
                                             "  function found() { return combo.indexOfValue('b') }\n"
                                             "}",
                                             &errors);
#ifdef SKETCH_REGISTER_FILES_ONLY
    // The document uses native types, so in this build it cannot be created at all.
    QVERIFY(!object);
#else
    QVERIFY2(object, qPrintable(errors));
    QVariant found;
    // Calls the QML function through the meta-object. Building the document does not run its body,
    // so only this call proves that indexOfValue can be reached; 'b' is the second entry, hence 1.
    QVERIFY(QMetaObject::invokeMethod(object.get(), "found", Q_RETURN_ARG(QVariant, found)));
    QCOMPARE(found.toInt(), 1);
#endif
}

void tst_SketchRegistration::retroPopupBackgroundsOnlyInImpl()
{
    // Both directions matter: the names have to be found in the import for parts and must not be
    // offered by the public one. This only looks the names up, so it holds in both builds.
    for (const char* name : {"SketchComboBoxImagePopupBackground", "SketchComboBoxMaterialPopupBackground",
                             "SketchComboBoxSymbolPopupBackground"}) {
        QVERIFY(s_registrationKnows("ZqSketchQuick.Controls.impl", name));
        QVERIFY(!s_registrationKnows("ZqSketchQuick.Controls", name));
    }
}

// Provides main() and runs the slots. The moc output is included below because the test class is
// defined in this source file.
QTEST_MAIN(tst_SketchRegistration)
#include "tst_sketchregistration.moc"

/*
 * Drives a rich-text handler bound to a bare Qt Quick text edit through formats, lists, pictures,
 * keys, paste and drops, and checks which outside resources a text may reach. Most tests call
 * createEdit, which builds a new handler and edit, binds them and then sets the HTML. They change
 * the text through the handler or through key events and read the result from the edit's
 * QTextDocument as images, HTML or one description per character. The loading tests force layout
 * and drawing, wait, and then look at request counts and file events. cleanup destroys the handler
 * before the edit and empties the clipboard, which is shared beyond one test.
 */
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextList>
#include <QtQuick/private/qquicktextedit_p.h>

#include <ZqCommon/richtext/richtextdocumenthandler.h>
#include "richtextdescribe.h"
#include <ZqQuick/graphics/misc/zqsharedtooltip.h>
#include <ZqQuick/misc/zqtextresourcegate.h>
#include <ZqQuick/zqquick.h>
#include "../ZqQuick/requestcounter.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QQuickItem>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

// The event filter is protected; the tests ask it directly whether a key is consumed.
class TestableRichTextDocumentHandler : public RichTextDocumentHandler
{
public:
    using RichTextDocumentHandler::eventFilter;
};

namespace {
// Encodes a flat picture in memory, as PNG unless another format is given, so the name does not
// bind the result. Tests keep these bytes to compare them with the data URL that the handler
// builds.
QByteArray pngBytes(int width, int height, const char* format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Returns an empty path when the file can't be opened or not all bytes are accepted, which callers
// can check. An existing file of that name is overwritten.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// Lists picture formats in document order. Neighbouring pictures with an identical format would
// form one fragment and count once; the pictures inserted by the handler are kept apart by
// no-break spaces.
QList<QTextImageFormat> imagesOf(const QTextDocument* document)
{
    QList<QTextImageFormat> images;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                images << it.fragment().charFormat().toImageFormat();
        }
    }
    return images;
}

// Sends the press and release straight to the target, whatever has the focus. Event filters
// installed on the target still run first, so the handler sees the key before the text edit. A key
// meant to type a character must carry its text.
void sendKey(QObject* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

// Counts the openings and reads of files in one folder (inotify).
class FolderOpenWatch
{
public:
    // Non-blocking, so that take() can stop once the queue is empty. The watch covers the folder
    // and its direct entries, not subfolders, and reports from this moment on: files the test
    // writes itself must be finished before it is created.
    explicit FolderOpenWatch(const QString& folder)
        : _fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (_fd >= 0)
            inotify_add_watch(_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
    }
    // Closing the descriptor also removes the watch.
    ~FolderOpenWatch()
    {
        if (_fd >= 0)
            close(_fd);
    }
    bool isValid() const { return _fd >= 0; }
    // Names opened or read since the last call.
    QStringList take()
    {
        QStringList names;
        // The events are read in place through a cast, so the buffer needs the alignment of the
        // event struct.
        alignas(inotify_event) char buffer[4096];
        while (true) {
            const ssize_t length = read(_fd, buffer, sizeof buffer);
            // An empty queue makes the non-blocking read return -1, which ends the loop like any
            // other error.
            if (length <= 0)
                break;
            for (ssize_t offset = 0; offset < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                // An event on the folder itself has no name. It is still added, as an empty
                // string, so the list is not empty in that case either.
                names << QString::fromLocal8Bit(event->len > 0 ? event->name : "");
                // Records vary in length: the header is followed by a padded name. With a header
                // of 16 bytes and a name padded to 16, the next record starts 32 bytes further on.
                offset += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int _fd = -1;
};

// Wraps a path in an SVG picture that refers to it, all inside one data URL, so the outer URL
// looks self-contained while the inner one names a file. The path goes into the XML as it is and
// must not contain quotes or markup characters.
QString svgDataUrl(const QString& innerPath)
{
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                           "width=\"10\" height=\"10\"><image xlink:href=\""
                           + innerPath.toUtf8() + "\" width=\"10\" height=\"10\"/></svg>";
    return QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(svg.toBase64());
}

// Calls the filter itself, so the key never reaches the text edit. A true result means that the
// handler has already acted, for example indented an item; after false nothing has been typed, and
// a test that wants the edit's own reaction must send the key as well.
bool keyConsumed(TestableRichTextDocumentHandler* handler, QQuickTextEdit* edit, int key,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    return handler->eventFilter(edit, &press);
}
} // namespace

// The engine, window and folder last for the whole run, while the edit and its handler are
// replaced by each createEdit. The document helpers below are valid only after such a call.
class tst_RichTextDocumentHandler : public QObject
{
    Q_OBJECT

private:
    QQmlEngine _engine;
    QQuickWindow _window;
    std::unique_ptr<QQuickTextEdit> _edit;
    // Declared after the edit so that it is destroyed first, the order cleanup also uses.
    std::unique_ptr<TestableRichTextDocumentHandler> _handler;
    QTemporaryDir _dir;

    // Returns the new edit, or null if the component fails. Width and padding matter to the
    // picture tests, because inserted pictures are fitted to the room between the paddings.
    QQuickTextEdit* createEdit(const QString& html, qreal width = 300, qreal leftPadding = 0, qreal rightPadding = 0)
    {
        QQmlComponent component(&_engine);
        component.setData("import QtQuick\nTextEdit { textFormat: TextEdit.RichText; wrapMode: TextEdit.Wrap }", QUrl());
        // Replacing the handler first releases the old one while the edit it is bound to still
        // exists.
        _handler.reset(new TestableRichTextDocumentHandler);
        _edit.reset(qobject_cast<QQuickTextEdit*>(component.create()));
        if (!_edit)
            return nullptr;
        _edit->setParentItem(_window.contentItem());
        _edit->setWidth(width);
        _edit->setLeftPadding(leftPadding);
        _edit->setRightPadding(rightPadding);
        // Bound before the text is set, so that the handler is already in place when the document
        // first meets the pictures of the HTML.
        _handler->settextEdit(_edit.get());
        _edit->setText(html);
        return _edit.get();
    }

    QTextDocument* document() const { return _edit->textDocument()->textDocument(); }

    // The index can serve as a caret position, because a paragraph break counts as one character
    // in both: in paragraphs "one", "two", "three", "two" is found at 4. It is the first match, or
    // -1 if there is none.
    int find(const QString& text) const { return document()->toPlainText().indexOf(text); }

private Q_SLOTS:
    // ZqCommon need not be registered here: the handler is created in C++ and the edit comes from
    // plain QtQuick.
    void initTestCase()
    {
        ZqQuick::registerTypes();
        QVERIFY(_dir.isValid());
    }

    // The handler goes first, while its edit is still alive. The clipboard belongs to the session
    // and not to the test, so content left there could change what a later paste does.
    void cleanup()
    {
        _handler.reset();
        _edit.reset();
        QGuiApplication::clipboard()->clear();
    }

    // Without a text edit the getters answer with defaults (black text, no highlight, left
    // aligned, position 0) and the setters leave no trace. Adding files is the one call here that
    // warns.
    void unbound()
    {
        RichTextDocumentHandler handler;
        QVERIFY(handler.isEmpty());
        QVERIFY(!handler.bold());
        QCOMPARE(handler.foregroundColor(), QColor(Qt::black));
        QVERIFY(!handler.backgroundColor().isValid());
        QCOMPARE(handler.horizontalAlignment(), Qt::AlignLeft);
        QCOMPARE(handler.positionForDeltaLines(1), 0);
        handler.setbold(true);
        handler.setisInList(true);
        QVERIFY(!handler.bold());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Can not call addUrlsAt when 'textEdit is null$"));
        handler.addUrlsAt({QUrl::fromLocalFile("/x.png")}, 0, 0);
    }

    void bindingFollowsTheTextEdit()
    {
        const QString source = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngBytes(4, 4).toBase64());
        QQuickTextEdit* edit = createEdit(QStringLiteral("<p>a<img src=\"%1\" /></p>").arg(source));
        QVERIFY(edit);
        QVERIFY(!_handler->isEmpty());
        // The letter a is character 0 and the picture character 1, so this selects the picture
        // alone. It has no written size, so the rectangle takes the picture's own 4 by 4.
        edit->select(1, 2);
        QVERIFY(_handler->singleImageSelected());
        QCOMPARE(_handler->imageSelectionRectangle().size(), QSizeF(4, 4));
        QSignalSpy changed(_handler.get(), &RichTextDocumentHandler::textEditChanged);
        // Destroying the edit from outside must notify once and reset the selection state, so that
        // a later resize call ends in a warning and does not use a document that is gone.
        _edit.reset();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!_handler->singleImageSelected());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Can only call startImageResize when ONE image is selected$"));
        _handler->startImageResize();
        QCOMPARE(_handler->textEdit(), nullptr);
        QVERIFY(_handler->isEmpty());
    }

    // The effect of a format without a selection depends on the caret: inside a word it changes
    // the word, at a word's end it is only remembered for the next typed character.
    void characterFormatsAtTheCaret()
    {
        QQuickTextEdit* edit = createEdit(QStringLiteral("<p>alpha beta</p>"));
        QVERIFY(edit);
        QTextDocument* doc = document();

        // Strictly inside a word: the whole word.
        edit->setCursorPosition(2);
        _handler->setbold(true);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(describeCharacter(doc, i).section(' ', 1, 1), QStringLiteral("w700"));
        QCOMPARE(describeCharacter(doc, 6).section(' ', 1, 1), QStringLiteral("w400"));

        // At a word's end: nothing changes until the next character typed.
        const QString before = doc->toHtml();
        // Position 10 is the end of "alpha beta". The HTML must stay identical while bold()
        // already reports the remembered choice, since the toolbar reads its state from such
        // getters.
        edit->setCursorPosition(10);
        _handler->setbold(true);
        _handler->setforegroundColor(QColor(Qt::red));
        QCOMPARE(doc->toHtml(), before);
        QVERIFY(_handler->bold());
        sendKey(edit, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCOMPARE(doc->toPlainText(), QStringLiteral("alpha betax"));
        // Fields 1 to 3 are weight, slant and text colour: both remembered choices apply to the x,
        // and the slant that was never set stays off.
        QCOMPARE(describeCharacter(doc, 10).section(' ', 1, 3), QStringLiteral("w700 i0 fg#ff0000"));

        // Moving the caret drops the pending choice.
        edit->setCursorPosition(5);
        _handler->setitalic(true);
        QVERIFY(_handler->italic());
        // Setting the caret to 5 again would be no move at all, so the test goes to 0 first. The y
        // typed at 5 afterwards must not be italic.
        edit->setCursorPosition(0);
        edit->setCursorPosition(5);
        QVERIFY(!_handler->italic());
        sendKey(edit, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
        QCOMPARE(describeCharacter(doc, 5).section(' ', 2, 2), QStringLiteral("i0"));
    }

    void fontFamilyKeepsTheSlant()
    {
        QQuickTextEdit* edit = createEdit(QStringLiteral("<p>some words</p>"));
        QVERIFY(edit);
        edit->select(0, 4);
        // Relies on the DejaVu fonts being installed. Their sans family names its slanted style
        // Oblique and their serif family Italic, which is the mismatch this test needs.
        _handler->setfontFamily(QStringLiteral("DejaVu Sans"));
        _handler->setfontStyle(QStringLiteral("Oblique"));
        QCOMPARE(_handler->fontStyle(), QStringLiteral("Oblique"));
        // The serif family has no Oblique: its first style of the same slant class.
        _handler->setfontFamily(QStringLiteral("DejaVu Serif"));
        QCOMPARE(_handler->fontFamily(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(_handler->fontStyle(), QStringLiteral("Italic"));
        QVERIFY(_handler->italic());
        // Bold must be added to the slanted style and not replace it.
        _handler->setbold(true);
        QVERIFY(_handler->bold());
        QVERIFY(_handler->italic());
    }

    // The text reads "onetwo", with the first three characters bold and the last three
    // highlighted, so the format reported reveals which end of the selection was consulted.
    void selectionDirectionAndColours()
    {
        QQuickTextEdit* edit = createEdit(QStringLiteral(
            "<p><b>one</b><span style=\"font-size:12pt; background-color:#ffff00;\">two</span></p>"));
        QVERIFY(edit);
        // Left to right: the last selected character; right to left: the first.
        edit->select(1, 4);
        QVERIFY(!_handler->bold());
        QCOMPARE(_handler->backgroundColor(), QColor(Qt::yellow));
        edit->setCursorPosition(4);
        // The anchor stays at 4 and the caret moves back to 1. The same characters are selected,
        // but now the n at 1 decides, which is bold and has no highlight.
        edit->moveCursorSelection(1);
        QVERIFY(_handler->bold());
        QVERIFY(!_handler->backgroundColor().isValid());

        edit->select(3, 6);
        QVERIFY(!_handler->isFontSizeInPixels());
        QCOMPARE(_handler->fontSize(), 12);
        // The HTML gave the size in points, but the handler writes pixels, so the unit flag flips
        // together with the value.
        _handler->setfontSize(14);
        QVERIFY(_handler->isFontSizeInPixels());
        QCOMPARE(_handler->fontSize(), 14);

        // Full transparency means "no highlight" whatever the other channels say. The property
        // must disappear from the HTML and not stay behind as an invisible colour.
        _handler->setbackgroundColor(QColor(255, 255, 0, 0));
        QVERIFY(!_handler->backgroundColor().isValid());
        QVERIFY(!document()->toHtml().contains(QLatin1String("background-color")));

        _handler->sethorizontalAlignment(Qt::AlignHCenter);
        QCOMPARE(_handler->horizontalAlignment(), Qt::AlignHCenter);
    }

    // Checks that text and HTML settle into a stable form that keeps the formats, and that edits
    // through the handler change just the intended characters and can be undone.
    void roundTrip()
    {
        QFile file(QFINDTESTDATA("data/roundtrip.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString fixture = QString::fromUtf8(file.readAll());
        QQuickTextEdit* edit = createEdit(fixture, 600);
        QVERIFY(edit);

        const QString first = edit->text();
        // QTextDocument may rewrite HTML when it first reads it, so the second output is taken as
        // the fixed point, and setting it once more must reproduce it exactly.
        edit->setText(first);
        const QString fixedPoint = edit->text();
        edit->setText(fixedPoint);
        QCOMPARE(edit->text(), fixedPoint);

        // Every format of the fixture survives.
        const QStringList chars = describeHtml(fixedPoint);
        const QString plain = document()->toPlainText();
        // Looks up the description of a word's first character; the words must occur in the
        // fixture, as a missing one would give index -1.
        const auto at = [&](const QString& word) { return chars.at(plain.indexOf(word)); };
        QVERIFY(at("bold").contains(" w700 "));
        QVERIFY(at("red").contains(" fg#ff0000 "));
        QVERIFY(at("marked").contains(" bg#ffff00 "));
        QVERIFY(at("Centred").contains(QStringLiteral(" a%1").arg(int(Qt::AlignHCenter))));
        QVERIFY(at("First").contains(QStringLiteral(" list%1/1").arg(QTextListFormat::ListDisc)));
        QVERIFY(at("Nested").contains(QStringLiteral(" list%1/2").arg(QTextListFormat::ListCircle)));
        // Cuts the picture's source out of the fixture: the text after the first src=" up to the
        // next quote.
        const QString source = fixture.section(QLatin1String("src=\""), 1).section(u'"', 0, 0);
        const int imagePosition = plain.indexOf(QChar::ObjectReplacementCharacter);
        QVERIFY(chars.at(imagePosition).endsWith(QStringLiteral(" img%1 40x20").arg(source)));

        // Three edits through the handler only.
        edit->setCursorPosition(plain.indexOf("Plain") + 2);
        _handler->setitalic(true);
        edit->setCursorPosition(plain.indexOf("Centred") + 3);
        _handler->setisInList(true);
        edit->select(imagePosition, imagePosition + 1);
        QVERIFY(_handler->singleImageSelected());
        _handler->startImageResize();
        // 20 by 20 is asked for, but the ratio of the 40 by 20 picture is kept, which gives 20 by
        // 10.
        _handler->resizeImage(20, 20);
        _handler->finishImageResize();

        QStringList expected = chars;
        for (int i = plain.indexOf("Plain"); i < plain.indexOf("Plain") + 5; ++i)
            expected[i].replace(" i0 ", " i1 ");
        const int centred = plain.indexOf("Centred");
        // The bound is inclusive because the paragraph end has a description too: 17 characters
        // and their separator make 18 entries that gain the list.
        for (int i = centred; i <= centred + int(qstrlen("Centred paragraph")); ++i)
            expected[i] += QStringLiteral(" list%1/1").arg(QTextListFormat::ListDisc);
        expected[imagePosition].replace(" 40x20", " 20x10");
        QCOMPARE(describeHtml(edit->text()), expected);

        // Each edit must be one undo step, including the resize with its start and finish, so
        // three undos lead back to the fixed point.
        for (int i = 0; i < 3; ++i)
            document()->undo();
        QCOMPARE(edit->text(), fixedPoint);
    }

    // With a width of 300 and paddings of 5 and 15, 280 remain, and a picture may take 252 of
    // them, nine tenths. 800x200 shrinks to 252x63, 700x233 to 252x83.88 because 233 * 252 / 700
    // keeps its fraction, and 100x40 fits and is never enlarged.
    void insertedPictureSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::newRow("wide") << QSize(800, 200) << "252" << "63";
        QTest::newRow("fraction") << QSize(700, 233) << "252" << "83.88";
        QTest::newRow("narrow") << QSize(100, 40) << "100" << "40";
    }

    void insertedPictureSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QQuickTextEdit* edit = createEdit(QString(), 300, 5, 15);
        QVERIFY(edit);
        const QByteArray bytes = pngBytes(size.width(), size.height());
        const QString path = writeFile(_dir, QStringLiteral("p%1.png").arg(size.width()), bytes);
        _handler->addUrlsAt({QUrl::fromLocalFile(path)}, 0, 0);

        const QList<QTextImageFormat> images = imagesOf(document());
        QCOMPARE(images.size(), 1);
        // The data URL holds the bytes of the file unchanged, so the picture is embedded as it was
        // and not encoded again at the reduced size.
        QCOMPARE(images.first().name(), QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64()));
        // Six significant digits hide floating-point noise, so that 83.88 can be compared as text.
        QCOMPARE(QString::number(images.first().width(), 'g', 6), width);
        QCOMPARE(QString::number(images.first().height(), 'g', 6), height);
        // toRawText keeps the no-break spaces, which toPlainText would turn into ordinary ones.
        QVERIFY(document()->toRawText().contains(QString(QChar(0xa0)) + QChar::ObjectReplacementCharacter + QChar(0xa0)));
        QVERIFY(edit->text().contains(QStringLiteral("width=\"%1\" height=\"%2\"").arg(width, height)));
    }

    // Drops seven URLs at once, of which three become pictures. One refused file must not stop
    // those after it, and the accepted ones keep their order.
    void drops()
    {
        QQuickTextEdit* edit = createEdit(QStringLiteral("<p>ab</p>"), 600);
        QVERIFY(edit);
        const QByteArray jpeg = pngBytes(30, 20, "JPEG");
        // The suffix is in capitals on purpose: the type must be recognised regardless of case and
        // still be written as image/jpeg.
        const QString jpegPath = writeFile(_dir, QStringLiteral("photo.JPG"), jpeg);
        const QString textPath = writeFile(_dir, QStringLiteral("notes.txt"), "hello");
        const QString pngPath = writeFile(_dir, QStringLiteral("a.png"), pngBytes(10, 10));
        // One byte over the limit. The content is no picture at all, so the message about size
        // shows that the length is checked before decoding is tried.
        const QString bigPath = writeFile(_dir, QStringLiteral("big.png"),
                                          QByteArray(RichTextDocumentHandler::MaximumImageFileBytes + 1, 'x'));
        const QString hugePath = QFINDTESTDATA("data/huge-header.png");
        QVERIFY(!jpegPath.isEmpty() && !textPath.isEmpty() && !pngPath.isEmpty() && !bigPath.isEmpty());

        const int dropAt = 1;
        const QRectF target = edit->positionToRectangle(dropAt);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
            QStringLiteral("Can not add image '%1', type 'txt' is not supported$").arg(QRegularExpression::escape(textPath))));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
            QStringLiteral("Can not add image '%1', the file is larger than").arg(QRegularExpression::escape(bigPath))));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
            QStringLiteral("Can not add image '%1', it has more than").arg(QRegularExpression::escape(hugePath))));
        // The two files that fail on size or pixel count give a second, general message, besides
        // the specific one above.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to add image from path '.*big.png'$"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to add image from path '.*huge-header.png'$"));
        _handler->addUrlsAt({QUrl::fromLocalFile(jpegPath), QUrl::fromLocalFile(textPath),
                             QUrl(QStringLiteral("https://example.com/a.png")), QUrl::fromLocalFile(bigPath),
                             QUrl::fromLocalFile(hugePath), QUrl::fromLocalFile(pngPath),
                             QUrl::fromLocalFile(jpegPath)},
                            target.center().x() - 1, target.center().y());

        const QList<QTextImageFormat> images = imagesOf(document());
        QCOMPARE(images.size(), 3);
        QCOMPARE(images.at(0).name(), QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64()));
        // The PNG came after the refused files in the list. The JPEG dropped twice appears twice,
        // at both ends.
        QVERIFY(images.at(1).name().startsWith(QLatin1String("data:image/png;base64,")));
        QCOMPARE(images.at(2).name(), images.at(0).name());
        const QString plain = document()->toPlainText();
        QVERIFY(plain.startsWith(u'a'));
        QVERIFY(plain.endsWith(u'b'));
        // The caret ends behind the last picture and the no-break space that follows it, hence
        // plus 2.
        QCOMPARE(edit->cursorPosition(), plain.lastIndexOf(QChar::ObjectReplacementCharacter) + 2);
        // One undo takes back the whole drop, however many pictures it brought.
        document()->undo();
        QCOMPARE(document()->toPlainText(), QStringLiteral("ab"));
    }

    void paste()
    {
        QQuickTextEdit* edit = createEdit(QStringLiteral("<p>ab</p>"));
        QVERIFY(edit);
        edit->setCursorPosition(1);
        QGuiApplication::clipboard()->setImage(QImage(pngBytes(12, 6).isEmpty() ? QImage() : QImage::fromData(pngBytes(12, 6))));
        _handler->paste();
        QList<QTextImageFormat> images = imagesOf(document());
        QCOMPARE(images.size(), 1);
        QVERIFY(images.first().name().startsWith(QLatin1String("data:image/png;base64,")));
        QCOMPARE(images.first().width(), 12.0);

        // The paste key goes through the same filter.
        QVERIFY(keyConsumed(_handler.get(), edit, Qt::Key_V, Qt::ControlModifier));
        QCOMPARE(imagesOf(document()).size(), 2);

        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        // For plain text the filter steps aside and lets the text edit paste in its own way. Since
        // this call does not pass the key on, nothing is inserted until paste() is called
        // directly.
        QVERIFY(!keyConsumed(_handler.get(), edit, Qt::Key_V, Qt::ControlModifier));
        _handler->paste();
        QVERIFY(document()->toPlainText().contains(QLatin1String("pasted")));

        // A picture announcing too many pixels is never decoded; the text goes in.
        QFile huge(QFINDTESTDATA("data/huge-header.png"));
        QVERIFY(huge.open(QIODevice::ReadOnly));
        // The clipboard takes ownership in setMimeData, so this object must be on the heap and is
        // not deleted here.
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("image/png"), huge.readAll());
        // Offered under Qt's own picture type as well, so the clipboard counts as holding an image
        // under both names. The refusal must then fall back to the caption and not end the paste.
        mime->setData(QStringLiteral("application/x-qt-image"), mime->data(QStringLiteral("image/png")));
        mime->setText(QStringLiteral("caption"));
        QGuiApplication::clipboard()->setMimeData(mime);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Can not paste image, it has more than 50000000 pixels$"));
        _handler->paste();
        QCOMPARE(imagesOf(document()).size(), 2);
        QVERIFY(document()->toPlainText().contains(QLatin1String("caption")));
    }

    void imageSelectionAndResize()
    {
        const QString source = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngBytes(200, 100).toBase64());
        QQuickTextEdit* edit = createEdit(QStringLiteral("<p>x<img src=\"%1\" width=\"200\" height=\"100\" />y</p>").arg(source));
        QVERIFY(edit);
        edit->select(1, 2);
        QVERIFY(_handler->singleImageSelected());
        QCOMPARE(_handler->imageSelectionRectangle().size(), QSizeF(200, 100));
        // The letter x is selected along with the picture, so this is no longer a single picture
        // and there is no rectangle to put handles on.
        edit->select(0, 2);
        QVERIFY(!_handler->singleImageSelected());
        QVERIFY(_handler->imageSelectionRectangle().isNull());

        edit->select(1, 2);
        // Sizes are accepted only between startImageResize and finishImageResize; before that,
        // resizeImage warns and changes nothing.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid format: it is not a QTextImageFormat$"));
        _handler->resizeImage(100, 50);

        _handler->startImageResize();
        // Asks for a size and reads back the one that was written to the document. The results
        // below come from the 2:1 ratio, the text width of 300 and a minimum side of 8.
        const auto sizeAfter = [&](double width, double height) {
            _handler->resizeImage(width, height);
            const QTextImageFormat image = imagesOf(document()).first();
            return QSizeF(image.width(), image.height());
        };
        // The requested size is a box to fit into: in 400 by 100 the height decides, so the width
        // stays at 200.
        QCOMPARE(sizeAfter(400, 100), QSizeF(200, 100)); // 2:1 kept
        QCOMPARE(sizeAfter(1000, 1000), QSizeF(300, 150)); // never wider than the text
        QCOMPARE(sizeAfter(8, 8), QSizeF(8, 4));
        // The width is raised to the minimum of 8 and the height follows from the ratio, so it may
        // be smaller than 8.
        QCOMPARE(sizeAfter(1, 1), QSizeF(8, 4));
        QCOMPARE(sizeAfter(150, 150), QSizeF(150, 75));
        QCOMPARE(_handler->imageSelectionRectangle().size(), QSizeF(150, 75));
        _handler->finishImageResize();
        // Five size changes between start and finish make up one undo step, so the picture returns
        // to 200 and not to the size before.
        document()->undo();
        QCOMPARE(imagesOf(document()).first().width(), 200.0);
    }

    // Tests the arithmetic of the handles without a window or a mouse, by emitting their drag
    // signal with chosen distances.
    void resizeOverlay()
    {
        QQmlComponent component(&_engine, QUrl(QStringLiteral("qrc:/qml/ImageResizeOverlay.qml")));
        std::unique_ptr<QQuickItem> overlay(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(overlay, qPrintable(component.errorString()));
        overlay->setSize(QSizeF(100, 50));
        overlay->setProperty("minimumWidth", 8);
        overlay->setProperty("minimumHeight", 8);
        QMap<QString, QQuickItem*> handles;
        // Maps the handles by object name. A missing name would give a null handle in drag(), so
        // two of them are checked first.
        for (QQuickItem* child : overlay->childItems())
            handles.insert(child->objectName(), child);
        QVERIFY(handles.contains("topLeftHandle") && handles.contains("bottomRightHandle"));
        QSignalSpy resized(overlay.get(), SIGNAL(resize(qreal,qreal)));

        // The overlay only reports a wanted size and doesn't resize itself, so each drag counts
        // from 100 by 50. takeLast needs at least one reported size.
        const auto drag = [&](const QString& handle, double dx, double dy) {
            QMetaObject::invokeMethod(handles.value(handle), "deltaDrag", Q_ARG(qreal, dx), Q_ARG(qreal, dy));
            const QList<QVariant> arguments = resized.takeLast();
            return QSizeF(arguments.at(0).toReal(), arguments.at(1).toReal());
        };
        // At the top left, moving right and down shrinks: 100 - 10 = 90 and 50 - 10 = 40. A drag
        // of 200 would go below zero and stops at the minimum of 8.
        QCOMPARE(drag("topLeftHandle", 10, 10), QSizeF(90, 40));
        QCOMPARE(drag("topLeftHandle", 200, 200), QSizeF(8, 8));
        QCOMPARE(drag("bottomRightHandle", 50, 0), QSizeF(150, 50));
        overlay->setProperty("maximumWidth", 120);
        QCOMPARE(drag("bottomRightHandle", 50, 0), QSizeF(120, 50));
        // A maximum below the minimum of 8 can't be met and is ignored, so the width is 100 + 50 =
        // 150 again.
        overlay->setProperty("maximumWidth", 5);
        QCOMPARE(drag("bottomRightHandle", 50, 0), QSizeF(150, 50));
    }

    void resizeOverlayDrag()
    {
        QQmlComponent component(&_engine, QUrl(QStringLiteral("qrc:/qml/ImageResizeOverlay.qml")));
        QQuickWindow window;
        window.resize(300, 300);
        // Created after the window, so the overlay is destroyed before the window that displays
        // it.
        std::unique_ptr<QQuickItem> overlay(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(overlay, qPrintable(component.errorString()));
        overlay->setParentItem(window.contentItem());
        overlay->setPosition(QPointF(100, 100));
        overlay->setSize(QSizeF(100, 50));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy started(overlay.get(), SIGNAL(startResize()));
        QSignalSpy resized(overlay.get(), SIGNAL(resize(qreal,qreal)));
        QSignalSpy finished(overlay.get(), SIGNAL(finishResize()));

        // The bottom-right handle dragged outwards, in steps past the drag threshold.
        QPoint point(200, 150);
        QTest::mousePress(&window, Qt::LeftButton, {}, point);
        // Six steps of 8 by 4 add up to 48 by 24. Part of this may be used up before the drag is
        // recognised, so the check below asks for a larger size and not for an exact one.
        for (int i = 0; i < 6; ++i) {
            point += QPoint(8, 4);
            QTest::mouseMove(&window, point);
        }
        QTRY_COMPARE(started.count(), 1);
        QVERIFY(!resized.isEmpty());
        const QList<QVariant> last = resized.last();
        QVERIFY(last.at(0).toReal() > 100 && last.at(1).toReal() > 50);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, point);
        QTRY_COMPARE(finished.count(), 1);
    }

    // Walks through Tab, Shift+Tab and Return inside and outside a list. Keys with a meaning in
    // the list are consumed by the handler; the others must be left to the text edit with the
    // document untouched.
    void listsAndKeys()
    {
        QQuickTextEdit* edit = createEdit(QStringLiteral("<ul><li>one</li><li>two</li></ul><p>text</p>"));
        QVERIFY(edit);
        edit->setCursorPosition(find("text") + 4);
        sendKey(edit, Qt::Key_Return);
        // One, two, text and the new empty paragraph.
        QCOMPARE(document()->blockCount(), 4);
        const QString untouched = document()->toHtml();
        QVERIFY(!keyConsumed(_handler.get(), edit, Qt::Key_Tab));
        edit->setCursorPosition(find("text") + 2);
        QVERIFY(!keyConsumed(_handler.get(), edit, Qt::Key_Tab));
        QCOMPARE(document()->toHtml(), untouched);

        // Tab at an item's start: one level deeper, same bullet style.
        edit->setCursorPosition(find("two"));
        QVERIFY(keyConsumed(_handler.get(), edit, Qt::Key_Tab));
        QTextList* nested = document()->findBlock(find("two")).textList();
        QCOMPARE(nested->format().indent(), 2);
        QCOMPARE(nested->format().style(), QTextListFormat::ListDisc);
        // The deeper item gets a list object of its own, since indent and style belong to the list
        // and not to the paragraph.
        QVERIFY(nested != document()->findBlock(find("one")).textList());

        // Shift+Tab at a first-level item: consumed, nothing changes.
        const QString nestedHtml = document()->toHtml();
        edit->setCursorPosition(find("one"));
        // Consumed although there is no level left to leave, so the key can't reach the text edit
        // and do something else there.
        QVERIFY(keyConsumed(_handler.get(), edit, Qt::Key_Backtab, Qt::ShiftModifier));
        QCOMPARE(document()->toHtml(), nestedHtml);
        edit->setCursorPosition(find("two"));
        QVERIFY(keyConsumed(_handler.get(), edit, Qt::Key_Backtab, Qt::ShiftModifier));
        QCOMPARE(document()->findBlock(find("two")).textList()->format().indent(), 1);

        // Return: a new item, then on an empty nested item out one level, then out of the list.
        edit->setCursorPosition(find("two") + 3);
        // Return in an item with text is the edit's own business. The filter call has inserted
        // nothing, so the key is sent again below to create the new item.
        QVERIFY(!keyConsumed(_handler.get(), edit, Qt::Key_Return));
        sendKey(edit, Qt::Key_Return);
        QTextBlock empty = document()->findBlock(edit->cursorPosition());
        QVERIFY(empty.textList());
        sendKey(edit, Qt::Key_Tab);
        QCOMPARE(document()->findBlock(edit->cursorPosition()).textList()->format().indent(), 2);
        // On an empty item Return removes one level per press, from indent 2 to 1 and then out of
        // the list. Return and Enter are used in turn because both keys must work.
        QVERIFY(keyConsumed(_handler.get(), edit, Qt::Key_Return));
        QCOMPARE(document()->findBlock(edit->cursorPosition()).textList()->format().indent(), 1);
        QVERIFY(keyConsumed(_handler.get(), edit, Qt::Key_Enter));
        empty = document()->findBlock(edit->cursorPosition());
        QVERIFY(!empty.textList());
        QCOMPARE(empty.blockFormat().indent(), 0);
        // One, two, the former empty item, text and the last empty paragraph. The two consumed
        // presses changed levels and added no paragraph.
        QCOMPARE(document()->blockCount(), 5);
    }

    void isInList()
    {
        QQuickTextEdit* edit = createEdit(QStringLiteral("<p>one</p><p>two</p><p>three</p>"));
        QVERIFY(edit);
        // From inside "one" to position 5, inside "two". Paragraphs touched only in part still
        // become items, and both join a single list.
        edit->select(1, find("two") + 1);
        QVERIFY(!_handler->isInList());
        _handler->setisInList(true);
        QTextList* list = document()->findBlock(0).textList();
        QVERIFY(list);
        QCOMPARE(list->format().style(), QTextListFormat::ListDisc);
        QCOMPARE(list->count(), 2);
        QVERIFY(!document()->findBlock(find("three")).textList());

        const QString html = document()->toHtml();
        const int undoSteps = document()->availableUndoSteps();
        // Setting the state that already holds must be no edit at all, or the user would meet undo
        // steps that do nothing.
        _handler->setisInList(true);
        QCOMPARE(document()->toHtml(), html);
        QCOMPARE(document()->availableUndoSteps(), undoSteps);

        _handler->setisInList(false);
        QVERIFY(!document()->findBlock(0).textList());
        QVERIFY(!document()->findBlock(find("two")).textList());
    }

    // Moves by laid-out lines and not by paragraphs, so the first paragraph repeats a word 60
    // times to wrap at a width of 200.
    void positionForDeltaLines()
    {
        QQuickTextEdit* edit = createEdit(QStringLiteral("<p>%1</p><p>end</p>").arg(QString("word ").repeated(60)), 200);
        QVERIFY(edit);
        QTextLayout* layout = document()->firstBlock().layout();
        QVERIFY(layout->lineCount() > 3);
        edit->setCursorPosition(3);
        // There is no line above the first, so the result is held at 0. A delta of 0 gives the
        // caret itself, while other moves land on the start of the target line and forget the
        // column.
        QCOMPARE(_handler->positionForDeltaLines(-1), 0);
        QCOMPARE(_handler->positionForDeltaLines(0), 3);
        // textStart counts from the paragraph, which equals the document position here because the
        // first paragraph starts at 0.
        QCOMPARE(_handler->positionForDeltaLines(2), layout->lineAt(2).textStart());
        edit->setCursorPosition(find("end") + 1);
        // One line up from the second paragraph is the last wrapped line of the first one.
        QCOMPARE(_handler->positionForDeltaLines(-1), layout->lineAt(layout->lineCount() - 1).textStart());
    }

    // Outside HTML goes through the gate everywhere rich text is shown: the
    // handler's text edit, a plain text document, a Qt Quick Text and a
    // tooltip. No request reaches the server, no file of the watched folder
    // is opened or read, /dev/zero and a FIFO return at once.
    void hostileHtmlReachesNothing_data()
    {
        QTest::addColumn<QString>("html");
        // %H: a URL of the counting server, %F: the marked file's URL, %P: its path,
        // %Z: /dev/zero, %Q: a FIFO's URL, %S: an SVG picture naming the marked file.
        const QList<std::pair<const char*, const char*>> rows = {
            {"img, server", "<img src=\"%H\">"},
            {"img, file", "<img src=\"%F\">"},
            {"img, relative name", "<img src=\"marked.png\">"},
            {"img, absolute path", "<img src=\"%P\">"},
            {"img, repeated src", "<img src=\"data:,\" src=\"%H\">"},
            {"img, src inside another value", "<img title=\"src=%H\" src=\"%H\">"},
            {"img, > inside a quoted value", "<img title=\"a>b\" src=\"%H\">"},
            {"img, unquoted after a quote", "<img alt=a' src=%H>"},
            {"table background, server", "<table background=\"%H\"><tr><td>c</td></tr></table>"},
            {"td background, file", "<table><tr><td background=\"%F\">c</td></tr></table>"},
            {"td background, /dev/zero", "<table><tr><td background=\"%Z\">c</td></tr></table>"},
            {"td background, FIFO", "<table><tr><td background=\"%Q\">c</td></tr></table>"},
            {"body background", "<body background=\"%F\">b</body>"},
            {"css background-image", "<span style=\"background-image:url(%H)\">s</span>"},
            {"css background-image, file", "<p style=\"background-image: url('%F')\">s</p>"},
            {"style sheet rule", "<style>p { background-image: url(%F) }</style><p>s</p>"},
            {"link, server", "<link rel=\"stylesheet\" href=\"%H\"><p>s</p>"},
            {"link, file", "<html><head><link rel=stylesheet type=\"text/css\" href=\"%F\"></head><body>s</body></html>"},
            {"@import, server", "<style>@import url(%H);</style><p>s</p>"},
            {"@import, file", "<style>@import \"%F\";</style><p>s</p>"},
            {"@import, FIFO", "<style>@import \"%Q\";</style><p>s</p>"},
            {"svg picture naming a file", "<img src=\"%S\">"},
        };
        for (const auto& [name, html] : rows)
            QTest::newRow(name) << QString::fromUtf8(html);
    }

    void hostileHtmlReachesNothing()
    {
        QFETCH(QString, html);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString marked = writeFile(folder, QStringLiteral("marked.png"), pngBytes(8, 8));
        QVERIFY(!marked.isEmpty());
        const QString fifo = folder.filePath(QStringLiteral("fifo.png"));
        // Opening a FIFO for reading blocks until a writer appears, and none ever does, so a text
        // that opened it would hang the test.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        RequestCounter server;
        html.replace(QLatin1String("%H"), server.url())
            .replace(QLatin1String("%F"), QUrl::fromLocalFile(marked).toString())
            .replace(QLatin1String("%P"), marked)
            .replace(QLatin1String("%Z"), QStringLiteral("file:///dev/zero"))
            .replace(QLatin1String("%Q"), QUrl::fromLocalFile(fifo).toString())
            .replace(QLatin1String("%S"), svgDataUrl(marked));
        // Created after the picture and the FIFO, since writing them would otherwise be counted.
        // From here on the test itself opens nothing in the folder.
        FolderOpenWatch watch(folder.path());
        QVERIFY(watch.isValid());
        // The trailing slash makes the folder itself the base, so that the relative name
        // marked.png leads to the marked file. Without it the name would be resolved one folder
        // higher.
        const QUrl base = QUrl::fromLocalFile(folder.path() + QLatin1Char('/'));

        QElapsedTimer timer;
        timer.start();
        // The handler's text edit.
        QQuickTextEdit* edit = createEdit(QString());
        QVERIFY(edit);
        // Set before the HTML, because relative names are resolved against the base while the text
        // is read and laid out.
        edit->setBaseUrl(base);
        _handler->sethtml(html);
        // A plain text document behind a gate, drawn.
        auto* plainDocument = new QTextDocument;
        std::unique_ptr<ZqTextResourceGate> plainGate(ZqTextResourceGate::protect(plainDocument));
        QTextDocument& plain = *plainDocument;
        plain.setBaseUrl(base);
        plain.setHtml(html);
        QImage canvas(200, 200, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            // Drawing is needed as well as layout, since backgrounds may not be asked for until
            // they are painted.
            plain.drawContents(&painter);
        }
        // A Qt Quick Text showing rich text through the gate, and a tooltip's text.
        QQmlComponent component(&_engine);
        // The component's URL serves as the base for relative names in the Text, which matches the
        // base of the two documents above.
        component.setData("import QtQuick\nText { textFormat: Text.RichText; width: 200 }", base);
        std::unique_ptr<QQuickItem> label(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY(label);
        label->setParentItem(_window.contentItem());
        // A Text item gives no document to put a gate on, so its HTML goes through a filter before
        // it is set. The tooltip's text takes the same route through its own function.
        label->setProperty("text", ZqTextResourceGate::safeHtml(html));
        std::unique_ptr<QQuickItem> tooltipLabel(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY(tooltipLabel);
        tooltipLabel->setParentItem(_window.contentItem());
        tooltipLabel->setProperty("text", ZqSharedTooltipStyle::safeText(html));
        _window.resize(300, 300);
        _window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&_window));
        document()->documentLayout()->documentSize();
        // Grabbing renders the window, so both labels and the edit are really drawn before the
        // counts are read.
        QVERIFY(!_window.grabWindow().isNull());
        // Reading an endless device such as /dev/zero would show as lost time even if it ended at
        // last. Ten seconds leaves room for slow machines.
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        QTest::qWait(200); // a load would have been asked for by now
        _window.hide();
        label.reset();
        tooltipLabel.reset();
        QCOMPARE(server.requests(), 0);
        // Comparing the list and not its length makes a failure print the names of the opened
        // files.
        QCOMPARE(watch.take(), QStringList());
    }

    void largeEmbeddedPicturesAreRefused()
    {
        // Over the limit: refused with a message, before anything is decoded.
        const QByteArray big(ZqTextResourceGate::MaximumPictureBytes + 1024, 'x');
        const QString bigUrl = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(big.toBase64());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("removed")));
        const QString sanitized = RichTextDocumentHandler::sanitizedHtml(QStringLiteral("a<img src=\"%1\">b").arg(bigUrl));
        // The picture is replaced by a space, so the letters around it don't run together.
        QCOMPARE(sanitized, QStringLiteral("a b"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused: pictures are limited")));
        QVERIFY(ZqTextResourceGate::picture(QUrl(bigUrl)).isNull());
        // An embedded SVG may name files: refused even when small.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("SVG")));
        // The embedded SVG is tiny, so its type and not its size must be the reason here.
        QVERIFY(ZqTextResourceGate::picture(QUrl(svgDataUrl(QStringLiteral("/x")))).isNull());
        // Within the limit: decoded.
        const QString small = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngBytes(3, 2).toBase64());
        QCOMPARE(ZqTextResourceGate::picture(QUrl(small)).size(), QSize(3, 2));
    }

    void pasteWithoutTextEditWarns()
    {
        RichTextDocumentHandler handler;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Can not call paste")));
        handler.paste();
    }

    // Checks the handler's own edit with four sources in one paragraph: a web address, a local
    // file, embedded data and a compiled-in resource. The last two are shown; the first two stay
    // in the text without being loaded.
    void outsidePicturesAreNotLoaded()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        int requests = 0;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            // One signal may stand for several waiting connections, so the loop takes them until
            // none is left. Closing at once is enough, because only the attempt counts.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                ++requests;
                socket->close();
            }
        });
        const QString local = writeFile(_dir, QStringLiteral("local.png"), pngBytes(40, 30));
        const QString data = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngBytes(16, 8).toBase64());
        const QString http = QStringLiteral("http://127.0.0.1:%1/a.png").arg(server.serverPort());
        const QString file = QUrl::fromLocalFile(local).toString();
        QQuickTextEdit* edit = createEdit(QString());
        QVERIFY(edit);
        const QString qrc = QStringLiteral("qrc:/richtexttest/tiny.png");
        edit->setText(QStringLiteral("<p><img src=\"%1\" width=\"20\" height=\"10\" /><img src=\"%2\" /><img src=\"%3\" />"
                                     "<img src=\"%4\" /></p>")
                          .arg(http, file, data, qrc));
        QCOMPARE(edit->text().count(QLatin1String("<img")), 4);
        QVERIFY(edit->text().contains(http));
        QVERIFY(edit->text().contains(file));
        _window.resize(400, 400);
        _window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&_window));
        document()->documentLayout()->documentSize(); // lays the pictures out
        QTest::qWait(300); // a load would have been asked for by now
        _window.hide();
        QCOMPARE(requests, 0);
        // Refused pictures are answered by a transparent pixel.
        QCOMPARE(qvariant_cast<QImage>(document()->resource(QTextDocument::ImageResource, QUrl(http))).size(), QSize(1, 1));
        QCOMPARE(qvariant_cast<QImage>(document()->resource(QTextDocument::ImageResource, QUrl(file))).size(), QSize(1, 1));
        QCOMPARE(qvariant_cast<QImage>(document()->resource(QTextDocument::ImageResource, QUrl(data))).size(), QSize(16, 8));
        // The size of the picture in the test's resource file, so a 1 by 1 answer would show that
        // it was refused.
        QCOMPARE(qvariant_cast<QImage>(document()->resource(QTextDocument::ImageResource, QUrl(qrc))).size(), QSize(6, 3));
        // The written size stands; the picture without one takes none.
        edit->select(0, 1);
        // The first picture was refused, yet its written 20 by 10 is kept, so the layout of the
        // text does not depend on whether a picture was loaded.
        QCOMPARE(_handler->imageSelectionRectangle().size(), QSizeF(20, 10));
        // The local file is 40 by 30. Had it been loaded, its line alone would be at least 30
        // high.
        QVERIFY(edit->contentHeight() < 30);
    }
};

QTEST_MAIN(tst_RichTextDocumentHandler)
#include "tst_richtextdocumenthandler.moc"

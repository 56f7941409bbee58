// The find/replace bar driving a real code editor (buttons clicked through QTest), and the fading feedback pill
// shown over a window.
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include <TarnelFramework/ui/qwidgets/fadingfeedback.h>
#include <TarnelFramework/ui/qwidgets/findreplacebar.h>
#include <TarnelFramework/ui/qwidgets/tarnelqwidgetstylesheets.h>
#include <TarnelFramework/ui/qwidgets/textedit.h>

namespace {

// A host window with the editor above the bar, as an editor host lays them out.
struct BarHost
{
    // The window owns the layout, the editor and the bar as their parent, so the two pointers
    // below stay valid as long as the host and must not be deleted by a test.
    QWidget window;
    TextEdit* edit = nullptr;
    FindReplaceBar* bar = nullptr;

    // With attach false the editor exists and is shown, but the bar is never told of it.
    explicit BarHost(const QString& text, bool attach = true)
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new TextEdit(&window);
        bar = new FindReplaceBar(&window);
        layout->addWidget(edit);
        layout->addWidget(bar);
        edit->setPlainText(text);
        if (attach)
            bar->settextEdit(edit);
        window.resize(640, 500);
        window.show();
    }

    // The boxes are looked up by object name, so these strings must match the names set in the
    // bar.
    QComboBox* findBox() const { return bar->findChild<QComboBox*>(QStringLiteral("findBox")); }
    QComboBox* replaceBox() const { return bar->findChild<QComboBox*>(QStringLiteral("replaceBox")); }

    // Compares the full text, including the mnemonic sign: the close button is found as "&Close",
    // not as "Close".
    QPushButton* button(const QString& text) const
    {
        const auto buttons = bar->findChildren<QPushButton*>();
        for (QPushButton* candidate : buttons) {
            if (candidate->text() == text)
                return candidate;
        }
        // qFatal() ends the whole test program, so a misspelt text can't lead to a null pointer in
        // a caller.
        qFatal("no button %s", qPrintable(text));
    }

    QCheckBox* checkBox(const QString& text) const
    {
        const auto boxes = bar->findChildren<QCheckBox*>();
        for (QCheckBox* candidate : boxes) {
            if (candidate->text() == text)
                return candidate;
        }
        qFatal("no check box %s", qPrintable(text));
    }

    // QVERIFY leaves the function with a plain return, so this helper has to return void. The
    // check is there because a click on a disabled button does nothing and would go unnoticed.
    void click(const QString& text) const
    {
        QPushButton* target = button(text);
        QVERIFY(target->isEnabled());
        QTest::mouseClick(target, Qt::LeftButton);
    }

    // Puts the anchor at the first position and the caret at the second. Equal positions give a
    // bare caret, which the tests use to drop a selection.
    void select(int from, int to) const
    {
        QTextCursor cursor(edit->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }

    // Without a selection this is the position of the caret.
    int selectionStart() const { return edit->textCursor().selectionStart(); }
};

// The order matters: the expected strings of buttonStates_data() list the texts in this order. The
// close button is left out.
const QStringList findReplaceBarButtonTexts = {QStringLiteral("Find Next"), QStringLiteral("Find Previous"),
                                               QStringLiteral("Replace"), QStringLiteral("Replace All"),
                                               QStringLiteral("Replace In Selection")};

// Gives the texts of the enabled buttons joined by commas, for example "Find Next,Find Previous",
// and an empty string when none is enabled.
QString enabledButtons(const BarHost& host)
{
    QStringList enabled;
    for (const QString& text : findReplaceBarButtonTexts) {
        if (host.button(text)->isEnabled())
            enabled << text;
    }
    return enabled.join(u',');
}

} // namespace

// The bar tests get a fresh BarHost each time. The feedback tests share the static state of
// FadingFeedback (the current pill, font and palette), so a test that changes it should put it
// back before the next slot runs.
class TestFindReplaceBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonStates_data();
    void buttonStates();
    void openAndHide();
    void findWrapsAround();
    void replaceFindsFirst();
    void replaceAll();
    void replaceInSelection_data();
    void replaceInSelection();
    void regularExpressionReplacement_data();
    void regularExpressionReplacement();
    void history();
    void look();
    void feedbackCentredPill();
    void feedbackReplacedAndFaded();
    void feedbackClickGoesThrough();
    void feedbackPalette();
    void feedbackWithoutParent();
};

// The rows build on each other: text in the find box enables finding, an attached and writable
// editor adds replacing, and a selection adds replacing inside it.
void TestFindReplaceBar::buttonStates_data()
{
    QTest::addColumn<bool>("attach");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    const QString findOnly = QStringLiteral("Find Next,Find Previous");
    const QString withReplace = findOnly + QStringLiteral(",Replace,Replace All");
    QTest::newRow("no editor, empty") << false << false << false << QString() << QString();
    // The find buttons depend on the text alone, even while no editor is attached.
    QTest::newRow("no editor, text") << false << false << false << "ab" << findOnly;
    QTest::newRow("editable") << true << false << false << "ab" << withReplace;
    QTest::newRow("editable, selection") << true << false << true << "ab"
                                         << withReplace + QStringLiteral(",Replace In Selection");
    QTest::newRow("read-only, selection") << true << true << true << "ab" << findOnly;
    QTest::newRow("editable, selection, empty") << true << false << true << QString() << QString();
}

void TestFindReplaceBar::buttonStates()
{
    QFETCH(bool, attach);
    QFETCH(bool, readOnly);
    QFETCH(bool, selection);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    BarHost host(QStringLiteral("ab cd ab"), attach);
    // Nothing has been typed yet, so no button may be enabled, whether or not an editor is
    // attached.
    QCOMPARE(enabledButtons(host), QString());
    host.edit->setReadOnly(readOnly);
    if (selection)
        host.select(0, 5);
    // Called by hand so that the bar takes in the new read-only state and the selection before
    // typing starts.
    host.bar->updateActions();
    QTest::keyClicks(host.findBox()->lineEdit(), typed);
    host.bar->updateActions();
    QCOMPARE(enabledButtons(host), expected);
    // Emptying the box disables everything again.
    host.findBox()->lineEdit()->clear();
    // There is no call of updateActions() before this check: the bar has to react to the cleared
    // text by itself.
    QCOMPARE(enabledButtons(host), QString());
}

void TestFindReplaceBar::openAndHide()
{
    BarHost host(QStringLiteral("alpha beta gamma"));
    QSignalSpy opened(host.bar, &FindReplaceBar::opened);
    QSignalSpy closed(host.bar, &FindReplaceBar::closed);
    // Hidden first, so that open() has to show the bar again. This hide() sends no closed signal,
    // as the count of 1 further down proves.
    host.bar->hide();
    // Characters 6 to 10 of the text are "beta", which open() takes over as the find text.
    host.select(6, 10);
    host.bar->open();
    QVERIFY(host.bar->isVisible());
    QCOMPARE(opened.size(), 1);
    QCOMPARE(host.findBox()->currentText(), QStringLiteral("beta"));
    // The text taken over is selected in the box, so that typing replaces it.
    QCOMPARE(host.findBox()->lineEdit()->selectedText(), QStringLiteral("beta"));
    QCOMPARE(host.edit->liveSearch().text, QStringLiteral("beta"));

    // Without a selection the box keeps its text.
    host.select(2, 2);
    host.bar->open();
    QCOMPARE(host.findBox()->currentText(), QStringLiteral("beta"));

    // Each way of hiding clears the find text and the editor's marks.
    host.click(QStringLiteral("&Close"));
    QVERIFY(!host.bar->isVisible());
    QCOMPARE(closed.size(), 1);
    QCOMPARE(host.findBox()->currentText(), QString());
    QCOMPARE(host.edit->liveSearch().text, QString());

    host.select(6, 10);
    host.bar->open();
    host.bar->close();
    QCOMPARE(closed.size(), 2);
    QCOMPARE(host.findBox()->currentText(), QString());

    host.select(6, 10);
    host.bar->open();
    // Hiding the widget directly sends no closed signal, so the count stays at 2, yet the clean-up
    // is the same as with close().
    host.bar->hide();
    QCOMPARE(closed.size(), 2);
    QCOMPARE(host.findBox()->currentText(), QString());
    QCOMPARE(host.edit->liveSearch().text, QString());
}

// The text has an "a" at 0, 5 and 10; the positions below follow from that.
void TestFindReplaceBar::findWrapsAround()
{
    BarHost host(QStringLiteral("a1 b a2 c a3"));
    host.bar->open();
    host.findBox()->setCurrentText(QStringLiteral("a"));
    QList<int> starts;
    for (int i = 0; i < 4; ++i) {
        host.click(QStringLiteral("Find Next"));
        QCOMPARE(host.edit->textCursor().selectedText(), QStringLiteral("a"));
        starts << host.selectionStart();
    }
    // The fourth press finds nothing after 10 and wraps to the first occurrence.
    QCOMPARE(starts, QList<int>({0, 5, 10, 0}));
    // Going backwards from 0 wraps to the last occurrence at 10.
    host.click(QStringLiteral("Find Previous"));
    QCOMPARE(host.selectionStart(), 10);

    // The search goes on from the occurrence found last, not from where the user clicked since.
    host.click(QStringLiteral("Find Next"));
    QCOMPARE(host.selectionStart(), 0);
    host.select(11, 11);
    host.click(QStringLiteral("Find Next"));
    // The last occurrence was at 0, so the next one is 5. A search from the caret at 11 would have
    // wrapped to 0 instead.
    QCOMPARE(host.selectionStart(), 5);

    // Nothing found: the editor keeps its selection, and the search starts over from the top.
    host.select(8, 9);
    host.findBox()->setCurrentText(QStringLiteral("zz"));
    host.click(QStringLiteral("Find Next"));
    QCOMPARE(host.edit->textCursor().selectionStart(), 8);
    QCOMPARE(host.edit->textCursor().selectionEnd(), 9);
    host.findBox()->setCurrentText(QStringLiteral("a"));
    host.click(QStringLiteral("Find Next"));
    // Going on from the occurrence at 5, or from the selection at 8, would give 10; 0 shows that
    // the failed search reset the starting point.
    QCOMPARE(host.selectionStart(), 0);
}

// "Replace" changes text only when the selection is an occurrence that the bar has found;
// otherwise it acts as a find.
void TestFindReplaceBar::replaceFindsFirst()
{
    BarHost host(QStringLiteral("a b a"));
    host.select(2, 2);
    host.bar->open();
    host.findBox()->setCurrentText(QStringLiteral("a"));
    host.replaceBox()->setCurrentText(QStringLiteral("X"));
    // Opened on a caret: the first press only finds.
    host.click(QStringLiteral("Replace"));
    QCOMPARE(host.edit->toPlainText(), QStringLiteral("a b a"));
    // The caret stood at 2, so the search starts there and finds the "a" at 4, not the one at 0.
    QCOMPARE(host.selectionStart(), 4);

    // The user moved away from the occurrence found: find again, then replace.
    host.select(0, 0);
    host.click(QStringLiteral("Replace"));
    QCOMPARE(host.edit->toPlainText(), QStringLiteral("a b a"));
    QCOMPARE(host.selectionStart(), 0);
    host.click(QStringLiteral("Replace"));
    QCOMPARE(host.edit->toPlainText(), QStringLiteral("X b a"));
    // After replacing, the bar selects the next occurrence at once, so repeated presses walk
    // through the text.
    QCOMPARE(host.selectionStart(), 4);
    host.edit->undo();
    QCOMPARE(host.edit->toPlainText(), QStringLiteral("a b a"));
}

void TestFindReplaceBar::replaceAll()
{
    BarHost host(QStringLiteral("a b a"));
    host.bar->open();
    QSignalSpy replaced(host.bar, &FindReplaceBar::replacedMatches);
    QSignalSpy noMatch(host.bar, &FindReplaceBar::noReplaceMatch);
    host.findBox()->setCurrentText(QStringLiteral("a"));
    // The replacement contains the search text, so inserted text must not be searched again, or
    // the run would never end.
    host.replaceBox()->setCurrentText(QStringLiteral("aa"));
    host.click(QStringLiteral("Replace All"));
    QCOMPARE(host.edit->toPlainText(), QStringLiteral("aa b aa"));
    QCOMPARE(replaced.size(), 1);
    // The signal carries the number of replacements, here the occurrences at 0 and 4.
    QCOMPARE(replaced.at(0).at(0).toInt(), 2);
    // One undo takes back both replacements, so they have to form a single edit step.
    host.edit->undo();
    QCOMPARE(host.edit->toPlainText(), QStringLiteral("a b a"));

    host.findBox()->setCurrentText(QStringLiteral("q"));
    host.click(QStringLiteral("Replace All"));
    QCOMPARE(noMatch.size(), 1);
    // The argument tells the scope: false after "Replace All", true after "Replace In Selection".
    QCOMPARE(noMatch.at(0).at(0).toBool(), false);
    QCOMPARE(replaced.size(), 1);
}

// The selection covers "x1 x2", positions 0 to 5, and its end has to move with each replacement.
// In the shorter row the text becomes "1 2 x3" with the last "x" at 4; an end left at 5 would take
// it in as well.
void TestFindReplaceBar::replaceInSelection_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");
    // Shorter replacements must not reach "x3", longer ones must still reach "x2".
    QTest::newRow("shorter") << "x" << "" << "1 2 x3" << 2;
    // After the first replacement the second "x" moves from 3 to 5, behind an end that stayed at
    // 5.
    QTest::newRow("longer") << "x" << "yyy" << "yyy1 yyy2 x3" << 2;
    // The match spans 3 to 5 and ends exactly where the selection ends, which still counts as
    // inside.
    QTest::newRow("up to the end") << "x2" << "z" << "x1 z x3" << 1;
    // The only "3" is at position 7, outside the selection, so the text stays as it is.
    QTest::newRow("none inside") << "3" << "z" << "x1 x2 x3" << 0;
}

void TestFindReplaceBar::replaceInSelection()
{
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QFETCH(int, count);
    BarHost host(QStringLiteral("x1 x2 x3"));
    host.bar->open();
    QSignalSpy replaced(host.bar, &FindReplaceBar::replacedMatches);
    QSignalSpy noMatch(host.bar, &FindReplaceBar::noReplaceMatch);
    host.findBox()->setCurrentText(find);
    host.replaceBox()->setCurrentText(replacement);
    // Selected after the boxes are filled, and followed by updateActions(), because the button is
    // enabled only while the editor has a selection.
    host.select(0, 5);
    host.bar->updateActions();
    host.click(QStringLiteral("Replace In Selection"));
    QCOMPARE(host.edit->toPlainText(), expected);
    if (count == 0) {
        QCOMPARE(noMatch.size(), 1);
        QCOMPARE(noMatch.at(0).at(0).toBool(), true);
        QCOMPARE(replaced.size(), 0);
    } else {
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(replaced.at(0).at(0).toInt(), count);
        host.edit->undo();
        QCOMPARE(host.edit->toPlainText(), QStringLiteral("x1 x2 x3"));
    }
}

// In the replacement a backslash with one or two digits stands for a captured group. The raw
// strings keep the backslashes as the user would type them.
void TestFindReplaceBar::regularExpressionReplacement_data()
{
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    // Group 1 is 640 and group 2 is 480, so the result reads "480 by 640".
    QTest::newRow("groups swapped") << true << R"((\d+)x(\d+))" << "640x480" << R"(\2 by \1)" << "480 by 640";
    // Both digits are read as group 12, which does not exist and gives nothing. Reading group 1
    // followed by a 2 would give "[a2]".
    QTest::newRow("two digits, no group 12") << true << "(a)" << "a" << R"([\12])" << "[]";
    // With twelve groups the same two digits give "l", and the following reference to group 1
    // gives "a".
    QTest::newRow("two digits, group 12") << true << "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)"
                                          << "abcdefghijkl" << R"(\12\1)" << "la";
    // The number ends at the first character that is not a digit, so the letter is kept as text.
    QTest::newRow("group then letter") << true << "(a)" << "a" << R"(\1a)" << "aa";
    QTest::newRow("whole match") << true << "a+" << "baab" << R"(<\0>)" << "b<aa>b";
    // A backslash does not escape another one: both stay in the result.
    QTest::newRow("two backslashes") << true << "a" << "a" << R"(\\)" << R"(\\)";
    QTest::newRow("trailing backslash") << true << "a" << "a" << R"(x\)" << R"(x\)";
    // The replacement is a backslash and the letter n, which are inserted as they are and not as a
    // line break.
    QTest::newRow("other escape") << true << "a" << "a" << R"(\n)" << R"(\n)";
    // Without regular expressions the brackets in the search text and the backslash in the
    // replacement are ordinary characters.
    QTest::newRow("plain text") << false << "(a)" << "(a)" << R"(\1)" << R"(\1)";
}

void TestFindReplaceBar::regularExpressionReplacement()
{
    QFETCH(bool, regex);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    BarHost host(text);
    host.bar->open();
    host.checkBox(QStringLiteral("Use regular expressions"))->setChecked(regex);
    host.findBox()->setCurrentText(pattern);
    host.replaceBox()->setCurrentText(replacement);
    host.click(QStringLiteral("Replace All"));
    QCOMPARE(host.edit->toPlainText(), expected);

    // "Replace" expands the same way from the match it found.
    if (regex) {
        host.edit->undo();
        // The caret at the start makes the first press a find and the second the replacement. Each
        // row has a single match, so the result equals that of "Replace All".
        host.select(0, 0);
        host.click(QStringLiteral("Replace"));
        host.click(QStringLiteral("Replace"));
        QCOMPARE(host.edit->toPlainText(), expected);
    }
}

// A text enters the list of its box when it is used, newest first and once only, even though "abc"
// is searched twice.
void TestFindReplaceBar::history()
{
    BarHost host(QStringLiteral("abc de abc"));
    host.bar->open();
    host.findBox()->setCurrentText(QStringLiteral("abc"));
    host.click(QStringLiteral("Find Next"));
    host.click(QStringLiteral("Find Next"));
    host.findBox()->setCurrentText(QStringLiteral("de"));
    host.click(QStringLiteral("Find Next"));
    QStringList items;
    for (int i = 0; i < host.findBox()->count(); ++i)
        items << host.findBox()->itemText(i);
    QCOMPARE(items, QStringList({QStringLiteral("de"), QStringLiteral("abc")}));
    QCOMPARE(host.findBox()->currentText(), QStringLiteral("de"));
    // Searching alone must not add anything to the list of the replace box.
    QCOMPARE(host.replaceBox()->count(), 0);

    host.replaceBox()->setCurrentText(QStringLiteral("DE"));
    // The last search left "de" selected, so a single press replaces it.
    host.click(QStringLiteral("Replace"));
    QCOMPARE(host.replaceBox()->count(), 1);
    QCOMPARE(host.replaceBox()->itemText(0), QStringLiteral("DE"));
    QCOMPARE(host.edit->toPlainText(), QStringLiteral("abc DE abc"));
}

void TestFindReplaceBar::look()
{
    BarHost host{QString()};
    // The hint asks for a height only; the width is left to the layout.
    QCOMPARE(host.bar->sizeHint(), QSize(0, 185));
    const QString sheet = TarnelQWidgetStyleSheets::primaryButtonStyleSheet(true, 12, 60, 20, 8);
    const auto buttons = host.bar->findChildren<QPushButton*>();
    // The five buttons that search or replace, and the close button.
    QCOMPARE(buttons.size(), 6);
    for (QPushButton* button : buttons)
        QCOMPARE(button->styleSheet(), sheet);
    // A null pixmap means that the image is not among the resources built into the program; the
    // message then names it.
    for (const char* name : {"combobox-down-arrow.png", "combobox-up-arrow.png", "checkbox-indicator.png"})
        QVERIFY2(!QPixmap(QStringLiteral(":/resources/Snippets/images/") + QLatin1String(name)).isNull(), name);
    QCOMPARE(host.bar->findChildren<QCheckBox*>().size(), 3);
}

void TestFindReplaceBar::feedbackCentredPill()
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    // The palette is static, so it is reset in case another test changed it.
    FadingFeedback::setPalette(QPalette());
    FadingFeedback::showText(&window, QStringLiteral("Copied"), QPoint(0, 0));
    // The QPointer turns null when the pill is deleted, which the checks further down rely on.
    QPointer<FadingFeedbackWidget> pill = FadingFeedback::current();
    QVERIFY(pill);
    QVERIFY(pill->isVisible());
    // The point given to showText() is an offset from the centre of the window, here none. The
    // halves use whole-number division, as the expected position has to match to the pixel.
    QCOMPARE(pill->pos(), window.rect().center() - QPoint(pill->width() / 2, pill->height() / 2));
    QVERIFY(pill->width() > pill->height());

    // Half-height radii: the left end is a half circle.
    QImage image(pill->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The shape alone, without the opacity effect (which render() leaves out of a transparent target).
    pill->opacityEffect()->setEnabled(false);
    pill->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    pill->opacityEffect()->setEnabled(true);
    const int h = pill->height();
    QVERIFY(qAlpha(image.pixel(1, h / 2)) > 0);
    QVERIFY(qAlpha(image.pixel(h / 2, 1)) > 0);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    // This point is about 0.56 h from the centre of the left half circle at (0.5 h, 0.5 h), so it
    // lies outside a radius of 0.5 h. With a smaller radius such as 0.25 h it would be painted.
    QCOMPARE(qAlpha(image.pixel(qRound(0.06 * h), qRound(0.15 * h))), 0);
    QCOMPARE(qAlpha(image.pixel(qRound(0.15 * h), qRound(0.06 * h))), 0);
    QVERIFY(qAlpha(image.pixel(pill->width() / 2, h / 2)) > 0);

    FadingFeedback::showText(&window, QStringLiteral("Moved"), QPoint(10, -20));
    // Showing a new text deletes the old pill at once, without waiting for the event loop.
    QVERIFY(!pill);
    pill = FadingFeedback::current();
    // The offset moves the pill 10 to the right and 20 up from the centre.
    QCOMPARE(pill->pos(), window.rect().center() + QPoint(10, -20) - QPoint(pill->width() / 2, pill->height() / 2));
    FadingFeedback::hide();
    QVERIFY(!pill);
}

void TestFindReplaceBar::feedbackReplacedAndFaded()
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    FadingFeedback::showText(&window, QStringLiteral("first"), QPoint());
    QPointer<FadingFeedbackWidget> first = FadingFeedback::current();
    // Sets the two feedbacks 1 000 ms apart, so that a timer left over from the first would show
    // as a fade that starts too early.
    QTest::qWait(1000);
    QElapsedTimer clock;
    // Started before the second text is shown, so the measured time can't be shorter than the real
    // one.
    clock.start();
    FadingFeedback::showText(&window, QStringLiteral("second"), QPoint());
    QVERIFY(!first);
    QPointer<FadingFeedbackWidget> second = FadingFeedback::current();
    QVERIFY(second);
    // A fade is recognised by the animation object that is a child of the pill while it runs. The
    // pointer is tested first, as the pill may already be gone.
    const auto fading = [&second]() { return second && second->findChild<QPropertyAnimation*>() != nullptr; };

    // The fade of the second starts after its own 2 500 ms, not the first's.
    QTRY_VERIFY_WITH_TIMEOUT(fading(), 4000);
    // A coarse timer may fire up to 5 % early; the first feedback's timer would have fired 1 000 ms earlier still.
    QVERIFY2(clock.elapsed() >= 2350, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(second->opacityEffect()->opacity() <= 0.85);

    // hide() during the fade removes it at once; a second hide() does nothing.
    FadingFeedback::hide();
    QVERIFY(!second);
    QVERIFY(!FadingFeedback::current());
    FadingFeedback::hide();

    // Left alone, a feedback is gone after its fade.
    FadingFeedback::showText(&window, QStringLiteral("third"), QPoint());
    QPointer<FadingFeedbackWidget> third = FadingFeedback::current();
    QTRY_VERIFY_WITH_TIMEOUT(!third, 5000);
    // The clock was not restarted: it holds at least 2 350 ms of the second pill and 2 750 ms of
    // the third, 5 100 ms together.
    QVERIFY(clock.elapsed() >= 2350 + 2750);
}

void TestFindReplaceBar::feedbackClickGoesThrough()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // No margins and an expanding size policy make the button fill the window, so it surely lies
    // below the pill.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(QStringLiteral("below"), &window);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(button);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(button, &QPushButton::clicked);
    FadingFeedback::showText(&window, QStringLiteral("Copied"), QPoint());
    QPointer<FadingFeedbackWidget> pill = FadingFeedback::current();
    const QPoint centre = pill->geometry().center();
    // The click goes to the native window and not to a widget, so Qt itself picks the receiver at
    // that point. Sent to the button directly, it would arrive even if the pill blocked the mouse.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, centre);
    QCOMPARE(clicked.size(), 1);
    FadingFeedback::hide();
}

void TestFindReplaceBar::feedbackPalette()
{
    FadingFeedback::setPalette(QPalette());
    QWidget window;
    window.resize(400, 300);
    window.show();
    FadingFeedback::showText(&window, QStringLiteral("Copied"), QPoint());
    QPointer<FadingFeedbackWidget> pill = FadingFeedback::current();

    QWidget lightEditor;
    QPalette light = lightEditor.palette();
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    lightEditor.setPalette(light);
    // Takes the colours of the editor the other way round: white base and black text give a pill
    // with black base and white text, so it stands out from the editor.
    FadingFeedback::updatePalette(&lightEditor);
    QCOMPARE(FadingFeedback::palette().color(QPalette::Base), QColor(Qt::black));
    QCOMPARE(FadingFeedback::palette().color(QPalette::Text), QColor(Qt::white));
    QCOMPARE(FadingFeedback::palette().color(QPalette::WindowText), QColor(Qt::white));
    // The pill already on screen changes as well, not just later ones.
    QCOMPARE(pill->palette().color(QPalette::Base), QColor(Qt::black));
    // Without an editor the call leaves the palette as it was.
    FadingFeedback::updatePalette(nullptr);
    QCOMPARE(FadingFeedback::palette().color(QPalette::Base), QColor(Qt::black));

    // The font applies to later feedbacks only.
    QFont bigger = FadingFeedback::font();
    bigger.setPixelSize(31);
    FadingFeedback::setFont(bigger);
    QVERIFY(pill->font().pixelSize() != 31);
    FadingFeedback::showText(&window, QStringLiteral("Again"), QPoint());
    QCOMPARE(FadingFeedback::current()->font().pixelSize(), 31);
    QCOMPARE(FadingFeedback::current()->palette().color(QPalette::Base), QColor(Qt::black));
    FadingFeedback::hide();
    // Font and palette outlive this test, so both are set back for the ones that follow.
    FadingFeedback::setFont(QFont());
    FadingFeedback::setPalette(QPalette());
}

void TestFindReplaceBar::feedbackWithoutParent()
{
    FadingFeedback::showText(nullptr, QStringLiteral("alone"), QPoint(300, 300));
    // Without a parent nothing else here deletes the pill, so the test takes it over and destroys
    // it itself.
    std::unique_ptr<FadingFeedbackWidget> alone(FadingFeedback::current().data());
    QVERIFY(alone);
    QVERIFY(alone->isWindow());
    QVERIFY(alone->isVisible());
    // Without a parent the point is not the centre of the pill, unlike the placement inside a
    // window.
    QVERIFY(alone->pos() != QPoint(300, 300) - QPoint(alone->width() / 2, alone->height() / 2));
    alone.reset();
    // Deleting the pill from outside must clear the current one too, and not leave a dangling
    // pointer behind.
    QVERIFY(!FadingFeedback::current());
}

QTEST_MAIN(TestFindReplaceBar)
#include "tst_findreplacebar.moc"

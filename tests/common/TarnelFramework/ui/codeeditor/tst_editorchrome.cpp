// Widget chrome shared by the code editor and the framework's widget windows:
// shadow strips, push-button style sheets, the resize-reporting panel, and the
// button looks of the message boxes.
#include <QtTest>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <TarnelFramework/ui/qwidgets/partwidget.h>
#include <TarnelFramework/ui/qwidgets/tarnelmessagebox.h>
#include <TarnelFramework/ui/qwidgets/tarnelqwidgetstylesheets.h>
#include <TarnelFramework/ui/qwidgets/texteditshadow.h>

// Checks widget looks by comparing generated style sheet text, rendered pixels, signal counts and
// the buttons of a running dialog. The slots build their own widgets on the stack, so no widget
// passes from one test to the next. A slot whose name ends in _data supplies the rows that the
// slot of the same name fetches. The style sheet slots pin the exact text; the message box slot
// then calls the same generators to tell which look a button got, so a changed text fails in the
// former and a changed choice in the latter.
class TestEditorChrome : public QObject
{
    Q_OBJECT

private slots:
    void primaryButtonStyleSheet()
    {
        // The comparison is character by character, so the leading line break, the indentation and
        // the blank lines between the blocks count as much as the values.
        const QString expected = QStringLiteral("\n"
                                                "QPushButton {\n"
                                                "    background-color: #F39200;\n"
                                                "    border-color: none;\n"
                                                "    border-width: 0px;\n"
                                                "    border-style: solid;\n"
                                                "    border-radius: 3px;\n"
                                                "    font-family: \"Asap\";\n"
                                                "    font-weight: bold;\n"
                                                "    font-size: 14px;\n"
                                                "    min-width: 60px;\n"
                                                "    min-height: 26px;\n"
                                                "    padding-left: 20px;\n"
                                                "    padding-right: 20px;\n"
                                                "    color: \"#FFFFFF\";\n"
                                                "}\n"
                                                "\n"
                                                "QPushButton:pressed {\n"
                                                "    background-color: #B46B00;\n"
                                                "}\n"
                                                "\n"
                                                "QPushButton:hover:!pressed {\n"
                                                "    background-color: #DA8200;\n"
                                                "}\n"
                                                "\n"
                                                "QPushButton:disabled {\n"
                                                "    background-color: #875713;\n"
                                                "    color: #8D8E92;\n"
                                                "}\n");
        // The four numbers land in the text as font size 14, minimum width 60, minimum height 26
        // and a padding of 20 on both the left and the right.
        QCOMPARE(TarnelQWidgetStyleSheets::primaryButtonStyleSheet(false, 14, 60, 26, 20), expected);
        // The first argument makes no difference for this look: the sheet is bold with false and
        // with true.
        QCOMPARE(TarnelQWidgetStyleSheets::primaryButtonStyleSheet(true, 14, 60, 26, 20), expected);
    }

    void flatButtonStyleSheet()
    {
        // Unlike the primary look, the border lines stand in the pressed block, and there is no
        // block for a disabled button.
        const QString expected = QStringLiteral("\n"
                                                "QPushButton {\n"
                                                "    background-color: none;\n"
                                                "    font-family: \"Asap\";\n"
                                                "    font-weight: normal;\n"
                                                "    font-size: 12px;\n"
                                                "    min-width: 70px;\n"
                                                "    min-height: 20px;\n"
                                                "    padding-left: 8px;\n"
                                                "    padding-right: 8px;\n"
                                                "    color: #4E5156;\n"
                                                "}\n"
                                                "\n"
                                                "QPushButton:pressed {\n"
                                                "    background-color: #809F9F9F;\n"
                                                "    border-color: none;\n"
                                                "    border-width: 0px;\n"
                                                "    border-style: solid;\n"
                                                "    border-radius: 3px;\n"
                                                "    color: #1C1D26;\n"
                                                "}\n"
                                                "\n"
                                                "QPushButton:hover:!pressed {\n"
                                                "    color: #212431;\n"
                                                "}\n");
        QCOMPARE(TarnelQWidgetStyleSheets::flatButtonStyleSheet(false, 12, 70, 20, 8), expected);
    }

    void shadows_data()
    {
        // True means that the solid end of the strip is its first row, false that it is its last
        // row.
        QTest::addColumn<bool>("top");
        QTest::newRow("top fades downwards") << true;
        QTest::newRow("bottom darkens downwards") << false;
    }

    void shadows()
    {
        QFETCH(bool, top);
        QWidget window;
        window.resize(40, 100);
        // Declared after its parent, the shadow is destroyed first and leaves the window's child
        // list; in the opposite order the window would delete an object that lives on the stack.
        TextEditShadow shadow(top, &window);
        QCOMPARE(shadow.color(), QColor(0, 0, 0, 128));
        QSignalSpy changed(&shadow, &TextEditShadow::colorChanged);
        shadow.setcolor(QColor(200, 10, 20));
        // Setting the same colour again must stay silent, which is why two calls give one signal.
        shadow.setcolor(QColor(200, 10, 20));
        QCOMPARE(changed.count(), 1);
        // The strip gets the size of the image below, so rows 0 and 99 of the image are the two
        // ends of the fade.
        shadow.setGeometry(0, 0, 40, 100);

        // Rendered without the window background, on a see-through image.
        QImage painted(40, 100, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it is cleared before the alpha of the result can
        // mean anything.
        painted.fill(Qt::transparent);
        // Empty flags replace the default ones, which would draw the window background and hide
        // how transparent the clear end is.
        shadow.render(&painted, QPoint(), QRegion(), QWidget::RenderFlags());
        // In this format the colour channels are not multiplied by alpha, so they can be compared
        // with 200, 10 and 20 directly.
        const QImage image = painted.convertToFormat(QImage::Format_ARGB32);
        const QColor firstRow = image.pixelColor(20, 0);
        const QColor lastRow = image.pixelColor(20, image.height() - 1);
        const QColor& solid = top ? firstRow : lastRow;
        const QColor& clear = top ? lastRow : firstRow;
        // The limits leave room for sampling and rounding: a linear fade over 100 rows changes
        // alpha by about 2.5 per row, so an end row need not reach exactly 255 or 0.
        QVERIFY2(solid.alpha() >= 250, qPrintable(solid.name(QColor::HexArgb)));
        QVERIFY(qAbs(solid.red() - 200) <= 3 && qAbs(solid.green() - 10) <= 3 && qAbs(solid.blue() - 20) <= 3);
        QVERIFY2(clear.alpha() <= 5, qPrintable(clear.name(QColor::HexArgb)));

        // A strip of height 0 paints nothing into what lies below.
        shadow.setGeometry(0, 0, 40, 0);
        QImage canvas(40, 10, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        shadow.render(&canvas);
        QCOMPARE(canvas.pixelColor(20, 0), QColor(Qt::white));
    }

    void partWidgetReportsResizes()
    {
        PartWidget widget;
        widget.resize(100, 100);
        widget.show();
        // The resize event of the first showing has to be over before the spy is attached;
        // otherwise the count below could include it.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QSignalSpy sizeChanged(&widget, &PartWidget::sizeChanged);
        widget.resize(160, 120);
        QCOMPARE(sizeChanged.count(), 1);
        QCOMPARE(widget.size(), QSize(160, 120));
    }

    void messageBoxButtonLooks_data()
    {
        QTest::addColumn<bool>("withButtons");
        QTest::newRow("Ok and Cancel") << true;
        QTest::newRow("default button") << false;
    }

    void messageBoxButtonLooks()
    {
        QFETCH(bool, withButtons);
        QHash<QString, QString> sheets;
        QHash<QString, bool> flat;
        // The box runs modally: its buttons are read, and the box closed, from the event loop.
        QTimer reader;
        // The timer repeats, because the first ticks may come before the box is on screen; such a
        // tick returns early and the next one tries again.
        reader.setInterval(20);
        connect(&reader, &QTimer::timeout, this, [&]() {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Stopped before the box is closed, so that no later tick reads a second box or the
            // same one again.
            reader.stop();
            for (QAbstractButton* button : box->buttons()) {
                // The button is known by its role and not by its text. Whatever is not Ok shares
                // one key, which is enough for two buttons at most.
                const QString name = box->standardButton(button) == QMessageBox::Ok ? QStringLiteral("ok")
                                                                                       : QStringLiteral("other");
                sheets.insert(name, button->styleSheet());
                flat.insert(name, qobject_cast<QPushButton*>(button)->isFlat());
            }
            // The value -1 stands for none of the buttons, so this closes the box without a
            // choice.
            box->done(-1);
        });
        // It must run before question() is called, since that call returns only after the box has
        // closed.
        reader.start();
        const QMessageBox::StandardButton result =
            withButtons ? TarnelMessageBox::question(nullptr, QStringLiteral("Go on?"),
                                                     {{QMessageBox::Ok, QString()}, {QMessageBox::Cancel, QString()}})
                        : TarnelMessageBox::question(nullptr, QStringLiteral("Done."), {});
        // A box closed without a choice answers Cancel, even in the row that asks for no Cancel
        // button.
        QCOMPARE(result, QMessageBox::Cancel);

        // With an empty button list the box still shows a button whose role is Ok, and it gets the
        // primary look too.
        QCOMPARE(sheets.value(QStringLiteral("ok")), TarnelQWidgetStyleSheets::primaryButtonStyleSheet(false, 14, 60, 26, 20));
        QVERIFY(!flat.value(QStringLiteral("ok")));
        if (withButtons) {
            // The flat look has a minimum height of 20 against 26 for the primary one; the
            // appended top margin of 6 equals that difference.
            QCOMPARE(sheets.value(QStringLiteral("other")),
                     QLatin1Char('\n') + TarnelQWidgetStyleSheets::flatButtonStyleSheet(false, 14, 60, 20, 8)
                         + QStringLiteral("\n\nQPushButton {\n    margin-top: 6px;\n}\n"));
            QVERIFY(flat.value(QStringLiteral("other")));
        } else {
            // One entry means that the default button stands alone, with nothing stored under the
            // other key.
            QCOMPARE(sheets.size(), 1);
        }
    }
};

QTEST_MAIN(TestEditorChrome)
#include "tst_editorchrome.moc"

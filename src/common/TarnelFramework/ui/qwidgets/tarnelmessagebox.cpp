/*
 * Builds a frameless modal message box with a hand-painted rounded background and its own button
 * styles. The constructor sets the window flags, palette, font and margins, and paintEvent() fills
 * the shape with the background colour taken from that palette. question() creates a box on the
 * stack, adds and styles the buttons, runs it and maps the clicked button back to its standard
 * value; warning() is question() with a single button.
 */
#include "tarnelmessagebox.h"

#include <QAbstractButton>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPushButton>

#include "tarnelqwidgetstylesheets.h"

namespace {

// The Ok button is a primary button, every other one a flat button set a little lower.
void messageBoxStyleButton(QPushButton* button, QMessageBox::StandardButton standardButton)
{
    if (standardButton == QMessageBox::Ok) {
        button->setStyleSheet(TarnelQWidgetStyleSheets::primaryButtonStyleSheet(false, 14, 60, 26, 20));
        return;
    }
    button->setFlat(true);
    // The multi-argument arg() fills both places in one pass, so the inserted sheet is not
    // searched for placeholders again. The minimum height of 20 plus the 6 pixel margin equals the
    // 26 of the Ok button.
    button->setStyleSheet(QStringLiteral("\n%1\n\nQPushButton {\n    margin-top: %2px;\n}\n")
                              .arg(TarnelQWidgetStyleSheets::flatButtonStyleSheet(false, 14, 60, 20, 8), QStringLiteral("6")));
}

} // namespace

TarnelMessageBox::TarnelMessageBox(QWidget* parent)
    : QMessageBox(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    // The rounded background is painted by hand: the corners outside it stay see-through.
    setAttribute(Qt::WA_TranslucentBackground);

    QPalette boxPalette = palette();
    boxPalette.setColor(backgroundRole(), QColor(QStringLiteral("#e4e4e4")));
    boxPalette.setColor(foregroundRole(), QColor(QStringLiteral("#212431")));
    setPalette(boxPalette);

    QFont boxFont(QStringLiteral("Asap"));
    boxFont.setBold(true);
    boxFont.setPixelSize(14);
    setFont(boxFont);

    setContentsMargins(24, 30, 24, 20);
}

TarnelMessageBox::~TarnelMessageBox() = default;

// Paints the full rect, not just the region of the event, and leaves out the base class, whose own
// painting is not wanted behind the rounded shape.
void TarnelMessageBox::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().brush(backgroundRole()));
    painter.drawRoundedRect(rect(), 5, 5, Qt::AbsoluteSize);
}

QMessageBox::StandardButton
TarnelMessageBox::question(QWidget* parent, const QString& text,
                           const QList<std::pair<QMessageBox::StandardButton, QString>>& buttons)
{
    TarnelMessageBox box(parent);
    box.setText(text);
    if (buttons.isEmpty()) {
        messageBoxStyleButton(box.addButton(QMessageBox::Ok), QMessageBox::Ok);
    } else {
        for (const auto& [standardButton, label] : buttons) {
            QPushButton* button = box.addButton(standardButton);
            // addButton() gives null for a value it cannot make a button of; such an entry is
            // skipped.
            if (button == nullptr) {
                continue;
            }
            messageBoxStyleButton(button, standardButton);
            if (!label.isEmpty()) {
                button->setText(label);
            }
        }
    }

    const int result = box.exec();
    if (result == -1) {
        return QMessageBox::Cancel;
    }
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr) {
        return QMessageBox::Cancel;
    }
    // The button belongs to box, so it has to be translated into its value before box goes out of
    // scope.
    return box.standardButton(clicked);
}

QMessageBox::StandardButton TarnelMessageBox::warning(QWidget* parent, const QString& text)
{
    return question(parent, text, {{QMessageBox::Ok, tr("Ok")}});
}

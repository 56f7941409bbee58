#ifndef TARNELMESSAGEBOX_H
#define TARNELMESSAGEBOX_H

#include <QList>
#include <QMessageBox>
#include <QString>

#include <utility>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Frameless, rounded message box in Tarnel's look for Qt Widgets windows.
 * Needs a QApplication; runs modally.
 */
class TARNELFRAMEWORK_EXPORT TarnelMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    explicit TarnelMessageBox(QWidget* parent = nullptr);
    ~TarnelMessageBox() override;

    /**
     * @brief Asks @p text with the given buttons, in order (an empty text keeps the
     * button's standard label); an empty list gives one "OK" button. Returns the
     * clicked button, QMessageBox::Cancel when the box is closed without one.
     */
    static QMessageBox::StandardButton question(QWidget* parent, const QString& text,
                                                const QList<std::pair<QMessageBox::StandardButton, QString>>& buttons);

    /// question() with one "Ok" button.
    static QMessageBox::StandardButton warning(QWidget* parent, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Q_DISABLE_COPY_MOVE(TarnelMessageBox)
};

#endif // TARNELMESSAGEBOX_H

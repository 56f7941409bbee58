#ifndef SKETCHQUICKCOMBOBOX_H
#define SKETCHQUICKCOMBOBOX_H

#include <ZqQuick/graphics/widgets/zqquickcombobox.h>

#include <ZqSketchQuick/zqsketchquick_export.h>

/**
 * @brief Native base of the kit's combo boxes.
 *
 * Follows its item model as ZqQuickComboBox does (the selection survives
 * inserted, removed and moved rows, resets and re-sorting proxies). Its
 * keys differ:
 * - editable: Enter confirms the typed text (the popup closes without taking
 *   its highlighted row, activated() carries the current index) unless the
 *   arrows moved the highlight, or, with acceptUnknownValue false, the text
 *   is empty or names no item exactly; Up and Down put the highlighted
 *   item's text into the editor;
 * - Escape and Back emit userCancel() on release, editable or not;
 * - losing the focus with a typed text that names no item clears the
 *   selection (activated(-1)).
 */
class ZQSKETCHQUICK_EXPORT SketchQuickComboBox : public ZqQuickComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool acceptUnknownValue READ acceptUnknownValue WRITE setacceptUnknownValue NOTIFY
                   acceptUnknownValueChanged)

public:
    explicit SketchQuickComboBox(QQuickItem* parent = nullptr);

    bool acceptUnknownValue() const { return m_acceptUnknownValue; }
    void setacceptUnknownValue(bool value);

Q_SIGNALS:
    void acceptUnknownValueChanged();
    void userCancel();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    bool _enterConfirmsTypedText(const QKeyEvent* event) const;

    bool m_acceptUnknownValue = true;
};

#endif // SKETCHQUICKCOMBOBOX_H

#ifndef SHAREDRICHTEXTTOOLBAR_H
#define SHAREDRICHTEXTTOOLBAR_H

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>

#include <ZqCommon/zqcommon_export.h>

class QQuickPopup;

/**
 * @brief Attached object "SharedRichTextToolbar" of a rich-text editor item.
 *
 * The editor binds its formatting state to it and handles its change requests.
 * Making it visible makes its editor the current item of the process-wide
 * SharedRichTextToolbarController, which shows the single toolbar above the
 * editor's right edge. Its parent is the object it is attached to.
 */
class ZQCOMMON_EXPORT SharedRichTextToolbarAttachedProperty : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible WRITE setvisible NOTIFY visibleChanged)
    Q_PROPERTY(double itemWidth READ itemWidth WRITE setitemWidth NOTIFY itemWidthChanged)
    Q_PROPERTY(double y READ y WRITE sety NOTIFY yChanged)
    Q_PROPERTY(bool bold READ bold WRITE setbold NOTIFY boldChanged)
    Q_PROPERTY(bool italic READ italic WRITE setitalic NOTIFY italicChanged)
    Q_PROPERTY(bool underline READ underline WRITE setunderline NOTIFY underlineChanged)
    Q_PROPERTY(bool strikeOut READ strikeOut WRITE setstrikeOut NOTIFY strikeOutChanged)
    Q_PROPERTY(bool antialiasing READ antialiasing WRITE setantialiasing NOTIFY antialiasingChanged)
    Q_PROPERTY(Qt::Alignment horizontalAlignment READ horizontalAlignment WRITE sethorizontalAlignment NOTIFY
                   horizontalAlignmentChanged)
    Q_PROPERTY(bool isInList READ isInList WRITE setisInList NOTIFY isInListChanged)
    Q_PROPERTY(QColor foregroundColor READ foregroundColor WRITE setforegroundColor NOTIFY foregroundColorChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setbackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(QColor toggleColorPickerEmptyBackgroundColor READ toggleColorPickerEmptyBackgroundColor WRITE
                   settoggleColorPickerEmptyBackgroundColor NOTIFY toggleColorPickerEmptyBackgroundColorChanged)
    Q_PROPERTY(QColor toggleColorPickerEmptyBorderColor READ toggleColorPickerEmptyBorderColor WRITE
                   settoggleColorPickerEmptyBorderColor NOTIFY toggleColorPickerEmptyBorderColorChanged)
    Q_PROPERTY(int toggleColorPickerEmptyBorderWidth READ toggleColorPickerEmptyBorderWidth WRITE
                   settoggleColorPickerEmptyBorderWidth NOTIFY toggleColorPickerEmptyBorderWidthChanged)

public:
    explicit SharedRichTextToolbarAttachedProperty(QObject* parent = nullptr);
    ~SharedRichTextToolbarAttachedProperty() override;

    /// Attached-property factory: warns when @p object is not an item, attaches anyway.
    static SharedRichTextToolbarAttachedProperty* qmlAttachedProperties(QObject* object);

    bool visible() const { return _visible; }
    void setvisible(bool value);
    double itemWidth() const { return _itemWidth; }
    void setitemWidth(double value);
    double y() const { return _y; }
    void sety(double value);
    bool bold() const { return _bold; }
    void setbold(bool value);
    bool italic() const { return _italic; }
    void setitalic(bool value);
    bool underline() const { return _underline; }
    void setunderline(bool value);
    bool strikeOut() const { return _strikeOut; }
    void setstrikeOut(bool value);
    bool antialiasing() const { return _antialiasing; }
    void setantialiasing(bool value);
    Qt::Alignment horizontalAlignment() const { return _horizontalAlignment; }
    void sethorizontalAlignment(Qt::Alignment value);
    bool isInList() const { return _isInList; }
    void setisInList(bool value);
    QColor foregroundColor() const { return _foregroundColor; }
    void setforegroundColor(const QColor& value);
    QColor backgroundColor() const { return _backgroundColor; }
    void setbackgroundColor(const QColor& value);
    QColor toggleColorPickerEmptyBackgroundColor() const { return _toggleColorPickerEmptyBackgroundColor; }
    void settoggleColorPickerEmptyBackgroundColor(const QColor& value);
    QColor toggleColorPickerEmptyBorderColor() const { return _toggleColorPickerEmptyBorderColor; }
    void settoggleColorPickerEmptyBorderColor(const QColor& value);
    int toggleColorPickerEmptyBorderWidth() const { return _toggleColorPickerEmptyBorderWidth; }
    void settoggleColorPickerEmptyBorderWidth(int value);

Q_SIGNALS:
    void visibleChanged();
    void itemWidthChanged();
    void yChanged();
    void boldChanged();
    void italicChanged();
    void underlineChanged();
    void strikeOutChanged();
    void antialiasingChanged();
    void horizontalAlignmentChanged();
    void isInListChanged();
    void foregroundColorChanged();
    void backgroundColorChanged();
    void toggleColorPickerEmptyBackgroundColorChanged();
    void toggleColorPickerEmptyBorderColorChanged();
    void toggleColorPickerEmptyBorderWidthChanged();

    // Requests of the toolbar, handled by the editor.
    void changeBold(bool value);
    void changeItalic(bool value);
    void changeUnderline(bool value);
    void changeStrikeOut(bool value);
    void changeHorizontalAlignment(Qt::Alignment value);
    void changeIsInList(bool value);
    void changeForegroundColor(QColor value);
    void changeBackgroundColor(QColor value);
    void addImage();

private:
    bool _visible = false;
    double _itemWidth = 0;
    double _y = 0;
    bool _bold = false;
    bool _italic = false;
    bool _underline = false;
    bool _strikeOut = false;
    bool _antialiasing = false;
    Qt::Alignment _horizontalAlignment;
    bool _isInList = false;
    QColor _foregroundColor;
    QColor _backgroundColor;
    QColor _toggleColorPickerEmptyBackgroundColor;
    QColor _toggleColorPickerEmptyBorderColor;
    int _toggleColorPickerEmptyBorderWidth = 0;
};

QML_DECLARE_TYPEINFO(SharedRichTextToolbarAttachedProperty, QML_HAS_ATTACHED_PROPERTIES)

/**
 * @brief The one formatting toolbar of the process, shared by every rich-text editor.
 *
 * It follows the current item, the attached object last made visible: the toolbar
 * popup is created on first need in that editor's QML engine (which owns it),
 * re-parented to the editor and opened; it closes when no item is current.
 */
class ZQCOMMON_EXPORT SharedRichTextToolbarController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SharedRichTextToolbarAttachedProperty* currentItem READ currentItem WRITE setcurrentItem NOTIFY
                   currentItemChanged)

public:
    /// The process-wide controller, never deleted by a QML engine.
    static SharedRichTextToolbarController* instance();
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ~SharedRichTextToolbarController() override;

    SharedRichTextToolbarAttachedProperty* currentItem() const { return _currentItem; }
    void setcurrentItem(SharedRichTextToolbarAttachedProperty* item);

    /// The toolbar popup for @p item, created in the QML engine of its editor when needed;
    /// null without an item, an engine or a toolbar that compiles.
    QQuickPopup* popupFor(SharedRichTextToolbarAttachedProperty* item);

    /// QML text of the toolbar.
    static const char* toolbarQml();

Q_SIGNALS:
    void currentItemChanged();

private Q_SLOTS:
    void _onCurrentItemDestroyed();
    void _onQmlPopupDestroyed();

private:
    SharedRichTextToolbarController();

    SharedRichTextToolbarAttachedProperty* _currentItem = nullptr;
    QQuickPopup* _popup = nullptr;
    QMetaObject::Connection _popupDestroyedConnection;
};

#endif // SHAREDRICHTEXTTOOLBAR_H

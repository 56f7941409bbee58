#ifndef SYSTEMVIEWACTION_H
#define SYSTEMVIEWACTION_H

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

class SystemViewInteractionContext;

/// How the actions bar shows an action.
class TARNELFRAMEWORK_EXPORT SystemViewActionWidgetType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        TextButton = 0,
        IconButton = 1,
        /// The action's own QML file (qmlUrl).
        CustomItem = 2,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(SystemViewActionWidgetType)
};

/// What the interaction context does once an action has run.
class TARNELFRAMEWORK_EXPORT SystemViewActionPostExecuteBehavior : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        NONE = 0,
        CLEAR_SELECTION = 1,
        UPDATE_ACTIONS = 2,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(SystemViewActionPostExecuteBehavior)
};

/**
 * @brief An action that an actions-factory plug-in offers on the selection of a
 * system view; shown by the actions bar above the canvas.
 *
 * The interaction context that lists the action owns it. Owned by C++ for QML.
 */
class TARNELFRAMEWORK_EXPORT SystemViewAction : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SystemViewActionWidgetType::Value widgetType READ widgetType CONSTANT)
    Q_PROPERTY(int preferredIndex READ preferredIndex WRITE setpreferredIndex NOTIFY preferredIndexChanged)
    Q_PROPERTY(QString tooltip READ tooltip WRITE settooltip NOTIFY tooltipChanged)
    Q_PROPERTY(QString text READ text WRITE settext NOTIFY textChanged)
    Q_PROPERTY(QUrl icon READ icon WRITE seticon NOTIFY iconChanged)
    Q_PROPERTY(QUrl qmlUrl READ qmlUrl WRITE setqmlUrl NOTIFY qmlUrlChanged)
    Q_PROPERTY(double qmlImplicitWidth READ qmlImplicitWidth WRITE setqmlImplicitWidth NOTIFY qmlImplicitWidthChanged)

public:
    /// Values of preferredIndex: a lower index comes first in the actions bar.
    static constexpr int HIGH_PRIORITY_INDEX = 0;
    static constexpr int NORMAL_PRIORITY_INDEX = 100;
    static constexpr int LOW_PRIORITY_INDEX = 200;

    explicit SystemViewAction(SystemViewActionWidgetType::Value widgetType, QObject* parent = nullptr);
    ~SystemViewAction() override;

    SystemViewActionWidgetType::Value widgetType() const { return _widgetType; }
    int preferredIndex() const { return _preferredIndex; }
    void setpreferredIndex(int value);
    QString tooltip() const { return _tooltip; }
    void settooltip(const QString& value);
    QString text() const { return _text; }
    void settext(const QString& value);
    QUrl icon() const { return _icon; }
    void seticon(const QUrl& value);
    /// QML file of a CustomItem action.
    QUrl qmlUrl() const { return _qmlUrl; }
    void setqmlUrl(const QUrl& value);
    /// Width of a CustomItem before its QML is loaded; never negative.
    double qmlImplicitWidth() const { return _qmlImplicitWidth; }
    void setqmlImplicitWidth(double value);

    /// Identifies the action in usage reports.
    QString name() const { return _name; }
    void setname(const QString& value) { _name = value; }

    /**
     * @brief Runs the action on @p context, then applies its post-execute behaviour
     * (clearing the selection or updating the actions of a full context).
     */
    Q_INVOKABLE void execute(SystemViewInteractionContext* context, const QVariant& qmlData = QVariant());

public Q_SLOTS:
    /// Whether the action stays listed when the selection of @p context changes (false by default).
    virtual bool isReusableFor(SystemViewInteractionContext* context);

protected Q_SLOTS:
    /// Performs the action.
    virtual SystemViewActionPostExecuteBehavior::Value _execute(SystemViewInteractionContext* context,
                                                                const QVariant& qmlData) = 0;

Q_SIGNALS:
    void preferredIndexChanged();
    void tooltipChanged();
    void textChanged();
    void iconChanged();
    void qmlUrlChanged();
    void qmlImplicitWidthChanged();

private:
    Q_DISABLE_COPY_MOVE(SystemViewAction)

    const SystemViewActionWidgetType::Value _widgetType;
    int _preferredIndex = NORMAL_PRIORITY_INDEX;
    QString _tooltip;
    QString _text;
    QUrl _icon;
    QUrl _qmlUrl;
    double _qmlImplicitWidth = 0;
    QString _name;
};

#endif // SYSTEMVIEWACTION_H

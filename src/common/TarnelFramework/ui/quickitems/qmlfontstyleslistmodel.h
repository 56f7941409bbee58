#ifndef QMLFONTSTYLESLISTMODEL_H
#define QMLFONTSTYLESLISTMODEL_H

#include <QStringListModel>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The style names of one font family, lightest first, for a style combo box
 * (QML reads the "display" role). Owned by the QML engine that created it.
 */
class TARNELFRAMEWORK_EXPORT QmlFontStylesListModel : public QStringListModel
{
    Q_OBJECT
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setfontFamily NOTIFY fontFamilyChanged)

public:
    explicit QmlFontStylesListModel(QObject* parent = nullptr);
    ~QmlFontStylesListModel() override;

    QString fontFamily() const { return _fontFamily; }
    void setfontFamily(const QString& value);

    /**
     * @brief Row of @p value, compared ignoring case; when absent, the first row of the
     * same kind (Regular finds Normal, Oblique finds Italic). -1 when nothing matches.
     */
    Q_INVOKABLE qsizetype indexOf(const QString& value) const;

Q_SIGNALS:
    void fontFamilyChanged();

private:
    Q_DISABLE_COPY_MOVE(QmlFontStylesListModel)

    QString _fontFamily;
};

#endif // QMLFONTSTYLESLISTMODEL_H

#ifndef ZQDYNAMICTRANSLATOR_H
#define ZQDYNAMICTRANSLATOR_H

#include <QHash>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

#include <ZqQuick/zqquick_export.h>

class QJSEngine;
class QQmlEngine;
class QTranslator;

/**
 * @brief Switches the language of the running application (QML singleton
 * "ZqDynamicTranslator").
 *
 * Keeps, per language, the translation files (.qm) loaded for it. Setting
 * `language` uninstalls the old language's translators from the
 * application, installs the new one's in load order and asks the QML engine
 * to re-evaluate every translated string. The empty language means the
 * untranslated source texts.
 *
 * Language names are matched without regard to case or to the separator:
 * "pt_BR", "pt-BR" and "PT_br" name the same table entry, so files named
 * after Qt's locale names (app_pt_BR.qm) serve the BCP 47 tags of a locale
 * (pt-BR). The property keeps the text it was given.
 *
 * Failures (missing folder, unreadable or empty file, no application
 * object) are logged in ZqQuickGeneral and skipped; the language still
 * changes. Process-wide singleton owned by C++; the translators it loaded
 * are deleted by clear() and at exit. GUI thread only.
 */
class ZQQUICK_EXPORT ZqDynamicTranslator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString language READ language WRITE setlanguage NOTIFY languageChanged)

public:
    static ZqDynamicTranslator& instance();
    /// QML singleton factory: binds @p engine as the engine to retranslate,
    /// then returns the process-wide instance.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ~ZqDynamicTranslator() override;

    const QString& language() const;
    void setlanguage(const QString& value);

    /// Engine retranslated after a language change; not owned, forgotten
    /// when destroyed.
    QQmlEngine* qmlEngine() const;
    void setqmlEngine(QQmlEngine* engine);

Q_SIGNALS:
    void languageChanged();
    void qmlEngineChanged();

public Q_SLOTS:
    /// Loads every "<prefix>_<language>.qm" file of @p directory, in name
    /// order; app_fr.qm gives the language fr, app_pt_BR.qm gives pt_BR.
    void loadAllTranslationFiles(QString directory, QString prefix);
    /// Adds @p file to the translators of @p language. A translator added
    /// to the current language is only installed at the next switch to it.
    void loadTranslationFile(QString file, QString language);
    /// Selects the loaded language that best serves the locale's UI
    /// languages (the first tag that matches, the shortest matching form of
    /// that tag); the source texts when none does.
    void initWithLocale(QLocale locale);
    /// Returns to the source texts, then deletes every translator.
    void clear();

protected:
    explicit ZqDynamicTranslator(QObject* parent = nullptr);

    void _clear();

private Q_SLOTS:
    void _onqmlEngineDestroyed(QObject* object);

private:
    /// Table key of a language: lower case, "_" as separator.
    static QString _languageKey(const QString& language);
    /// The form of a locale tag that names a language: "_" as separator,
    /// case kept.
    static QString _languageFromTag(const QString& tag);

    QString _language;
    QQmlEngine* _qmlEngine = nullptr;
    QHash<QString, QList<QTranslator*>> _translators;
};

#endif // ZQDYNAMICTRANSLATOR_H

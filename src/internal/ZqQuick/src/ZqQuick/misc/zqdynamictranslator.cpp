/*
 * Keeps loaded .qm files in a hash from normalised language name to translator list, and swaps
 * those lists in and out of the application. The load methods only fill the table; setlanguage
 * installs and removes translators, and initWithLocale and clear go through it. Files therefore
 * have to be loaded before the language is chosen. The one instance also holds the QML engine to
 * retranslate and watches for its destruction.
 */
#include "zqdynamictranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QQmlEngine>
#include <QTranslator>

#include <ZqQuick/zqquickgeneral.h>

ZqDynamicTranslator& ZqDynamicTranslator::instance()
{
    static ZqDynamicTranslator translator;
    return translator;
}

QObject* ZqDynamicTranslator::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(scriptEngine)
    ZqDynamicTranslator& translator = instance();
    translator.setqmlEngine(engine);
    return &translator;
}

ZqDynamicTranslator::ZqDynamicTranslator(QObject* parent)
    : QObject(parent)
{
    // Keeps a QML engine from deleting this object, which is a function-local static and not a
    // heap object.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);

    // The destructor may log: create the category first so that it is
    // destroyed after this singleton at exit.
    ZqQuickGeneral();
}

ZqDynamicTranslator::~ZqDynamicTranslator()
{
    // At exit the application object may already be gone; setlanguage then logs instead of
    // uninstalling, and the translators are deleted all the same.
    clear();

    if (_qmlEngine != nullptr)
        disconnect(_qmlEngine, &QObject::destroyed, this, &ZqDynamicTranslator::_onqmlEngineDestroyed);
}

const QString& ZqDynamicTranslator::language() const
{
    return _language;
}

void ZqDynamicTranslator::setlanguage(const QString& value)
{
    if (_language == value)
        return;

    const auto previous = _translators.constFind(_languageKey(_language));
    if (previous != _translators.cend()) {
        if (QCoreApplication::instance() != nullptr) {
            for (QTranslator* translator : previous.value()) {
                if (!QCoreApplication::removeTranslator(translator))
                    qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: failed to remove a translator for language="
                                              << _language;
            }
        } else {
            qCWarning(ZqQuickGeneral) << Q_FUNC_INFO
                                      << "warning: can not remove translations without an application object. Please "
                                         "instantiate the QCoreApplication object first";
        }
    }

    // Changed between the two halves: the removal above looks up and logs the old name, the
    // installation below the new one.
    _language = value;

    const auto next = _translators.constFind(_languageKey(_language));
    if (next != _translators.cend()) {
        if (QCoreApplication::instance() != nullptr) {
            // Qt searches the most recently installed translator first, so when two files of a
            // language translate the same text, the one loaded later wins.
            for (QTranslator* translator : next.value()) {
                if (!QCoreApplication::installTranslator(translator))
                    qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: failed to install a translator for language="
                                              << _language;
            }
            // Called after the loop, so that strings are re-evaluated once, with the whole set
            // installed.
            if (_qmlEngine != nullptr)
                _qmlEngine->retranslate();
        } else {
            qCWarning(ZqQuickGeneral) << Q_FUNC_INFO
                                      << "warning: can not add translations without an application object. Please "
                                         "instantiate the QCoreApplication object first";
        }
    }

    // Also reached when the table has no entry for the name: the property then holds that name
    // with no translator installed for it.
    Q_EMIT languageChanged();
}

QQmlEngine* ZqDynamicTranslator::qmlEngine() const
{
    return _qmlEngine;
}

void ZqDynamicTranslator::setqmlEngine(QQmlEngine* engine)
{
    if (_qmlEngine == engine)
        return;

    // Without this, the later destruction of the old engine would clear the pointer to the new
    // one.
    if (_qmlEngine != nullptr)
        disconnect(_qmlEngine, &QObject::destroyed, this, &ZqDynamicTranslator::_onqmlEngineDestroyed);

    _qmlEngine = engine;

    if (_qmlEngine != nullptr)
        connect(_qmlEngine, &QObject::destroyed, this, &ZqDynamicTranslator::_onqmlEngineDestroyed);

    Q_EMIT qmlEngineChanged();
}

void ZqDynamicTranslator::loadAllTranslationFiles(QString directory, QString prefix)
{
    const QDir dir(directory);
    if (!dir.exists()) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "error: directory" << directory << "does not exist";
        return;
    }

    if (prefix.isEmpty()) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: prefix can not be empty";
        return;
    }

    const QFileInfoList files = dir.entryInfoList(QStringList{prefix + QStringLiteral("_*.qm")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // Skips the prefix and its underscore: for app_pt_BR.qm and prefix app, baseName is
        // app_pt_BR and mid(4) gives pt_BR.
        const QString language = file.baseName().mid(prefix.size() + 1);
        loadTranslationFile(file.filePath(), language);
    }
}

void ZqDynamicTranslator::loadTranslationFile(QString file, QString language)
{
    // Has no parent: until it is appended to the table, which then owns it, each early return must
    // delete it.
    auto* translator = new QTranslator;
    if (!translator->load(file)) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "error: could not load file" << file;
        delete translator;
        return;
    }

    if (translator->isEmpty()) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: file" << file << "is empty";
        delete translator;
        return;
    }

    qCInfo(ZqQuickGeneral) << Q_FUNC_INFO << ": file" << file << "loaded";
    // Creates the list on first use. Loading the same file twice appends a second translator, as
    // duplicates are not filtered.
    _translators[_languageKey(language)].append(translator);
}

void ZqDynamicTranslator::initWithLocale(QLocale locale)
{
    const QStringList tags = locale.uiLanguages();
    if (tags.isEmpty()) {
        setlanguage(QString());
        return;
    }

    // Whole tags are tried across the full list before any is shortened. With the tags fr-CA and
    // en and the tables fr and en, this loop selects en, and fr is never tried.
    for (const QString& tag : tags) {
        if (_translators.contains(_languageKey(tag))) {
            setlanguage(_languageFromTag(tag));
            return;
        }
    }

    // No tag names a loaded language as a whole: try each tag's shorter
    // forms (zh-Hans-CN, then zh-Hans, then zh). Every match is applied, so
    // the shortest matching form of the first tag that matches stays.
    for (const QString& tag : tags) {
        bool matched = false;
        QString shortened = tag;
        qsizetype separator = shortened.lastIndexOf(QLatin1Char('-'));
        while (separator >= 0) {
            shortened.truncate(separator);
            if (_translators.contains(_languageKey(shortened))) {
                // Does not stop at the first match: with zh_Hans and zh both loaded, zh-Hans-CN
                // switches to zh_Hans, then to zh, and languageChanged can fire for each.
                setlanguage(_languageFromTag(shortened));
                matched = true;
            }
            separator = shortened.lastIndexOf(QLatin1Char('-'));
        }
        if (matched)
            return;
    }

    qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "error: no translation found for locale" << locale;
    setlanguage(QString());
}

void ZqDynamicTranslator::clear()
{
    // Must come before _clear(): setlanguage finds the translators to uninstall through the table,
    // which _clear() empties.
    setlanguage(QString());
    _clear();
}

void ZqDynamicTranslator::_clear()
{
    for (const QList<QTranslator*>& translators : std::as_const(_translators))
        qDeleteAll(translators);
    _translators.clear();
}

void ZqDynamicTranslator::_onqmlEngineDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _qmlEngine = nullptr;
    Q_EMIT qmlEngineChanged();
}

QString ZqDynamicTranslator::_languageKey(const QString& language)
{
    QString key = language.toLower();
    // The table is read and written through this key, so PT-br becomes pt-br and then pt_br, the
    // same entry as pt_BR.
    key.replace(QLatin1Char('-'), QLatin1Char('_'));
    return key;
}

QString ZqDynamicTranslator::_languageFromTag(const QString& tag)
{
    QString language = tag;
    language.replace(QLatin1Char('-'), QLatin1Char('_'));
    return language;
}

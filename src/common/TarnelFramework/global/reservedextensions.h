#ifndef RESERVEDEXTENSIONS_H
#define RESERVEDEXTENSIONS_H

#include <QObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

class QQmlEngine;
class QJSEngine;

/**
 * @brief Identifiers of the built-in extensions and of the library views.
 *
 * Stored in documents and shared with the plug-ins, so they never change. The
 * object (instance(), QML singleton "ReservedExtensions", owned by C++) shows the
 * identifiers that QML opens extensions with; the library views' indices put the
 * five views first in the library list, in the order classes, variables,
 * requirements, scripts, snippets.
 */
class TARNELFRAMEWORK_EXPORT ReservedExtensions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString channels READ channels CONSTANT)
    Q_PROPERTY(QString codeGeneration READ codeGeneration CONSTANT)
    Q_PROPERTY(QString conflicts READ conflicts CONSTANT)
    Q_PROPERTY(QString chronoBoard READ chronoBoard CONSTANT)
    Q_PROPERTY(QString library READ library CONSTANT)
    Q_PROPERTY(QString patterns READ patterns CONSTANT)

public:
    static const QString ASSESSMENT;
    static const QString CHANNELS;
    static const QString CODE_GENERATION;
    static const QString CONFLICTS;
    static const QString EVENTS_AND_TIMELINE;
    static const QString LIBRARY;
    static const QString PATTERNS;
    static const QString RECORD_AND_REPLAY;

    static const QString LIBRARY_CLASSES;
    static const QString LIBRARY_VARIABLES;
    static const QString LIBRARY_REQUIREMENTS;
    static const QString LIBRARY_SCRIPTS;
    static const QString LIBRARY_SNIPPETS;

    static constexpr int LIBRARY_CLASSES_INDEX = -5;
    static constexpr int LIBRARY_VARIABLES_INDEX = -4;
    static constexpr int LIBRARY_REQUIREMENTS_INDEX = -3;
    static constexpr int LIBRARY_SCRIPTS_INDEX = -2;
    static constexpr int LIBRARY_SNIPPETS_INDEX = -1;

    /// The process-wide object, created on first use (thread-safe).
    static ReservedExtensions& instance();

    /// QML singleton factory: instance(), owned by C++.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ~ReservedExtensions() override;

    const QString& channels() const;
    const QString& codeGeneration() const;
    const QString& conflicts() const;
    const QString& chronoBoard() const;
    const QString& library() const;
    const QString& patterns() const;

private:
    ReservedExtensions();
    Q_DISABLE_COPY_MOVE(ReservedExtensions)

    const QString _channels;
    const QString _codeGeneration;
    const QString _conflicts;
    const QString _chronoBoard;
    const QString _library;
    const QString _patterns;
};

#endif // RESERVEDEXTENSIONS_H

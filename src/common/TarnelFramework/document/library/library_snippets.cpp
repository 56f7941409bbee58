// Library: predefined and user snippets.

#include "library.h"

#include <QDir>

#include <cassert>

void Library::_initSnippets()
{
    const QDir directory(PREDEFINED_SNIPPETS_DIRECTORY);
    const QStringList fileNames =
        directory.entryList({QStringLiteral("*.json"), QStringLiteral("*.xml")}, QDir::Files);

    QList<Snippet*> loaded;
    for (const QString& fileName : fileNames)
    {
        const QString path = directory.filePath(fileName);
        QStringList errors;
        Snippet* snippet = path.endsWith(QStringLiteral(".xml"))
                               ? Snippet::fromXml(path, &errors, true, QString())
                               : Snippet::fromJson(path, &errors, true, QString());
        if (snippet == nullptr)
        {
            qWarning() << "Snippet: failed to parse snippet file" << path << ", errors=" << errors.join(QStringLiteral(", "));
            continue;
        }
        if (snippet->uuid().isEmpty())
        {
            qWarning() << "Embedded snippet does not have a UUID. Skipping file" << path;
            delete snippet;
            continue;
        }
        if (_snippetsByUuid.contains(snippet->uuid()))
        {
            qWarning() << "Snippet with UUID" << snippet->uuid() << "is already defined. Skipping file" << path;
            delete snippet;
            continue;
        }
        _registerSnippet(snippet);
        loaded.append(snippet);
    }
    _predefinedSnippets.append(loaded);
}

Snippet* Library::createUserSnippet(const QString& uuid, const QString& name, const QString& code)
{
    return new Snippet(_generateSnippetUUID(uuid), name, code, false);
}

void Library::_addUserSnippet(Snippet* snippet)
{
    assert(snippet != nullptr);
    _registerSnippet(snippet);
    _userSnippets.append(snippet);
}

void Library::addUserSnippet(Snippet* snippet)
{
    _addUserSnippet(snippet);
}

void Library::addUserSnippets(const QList<Snippet*>& snippets)
{
    for (Snippet* snippet : snippets)
        _addUserSnippet(snippet);
}

void Library::removeUserSnippet(Snippet* snippet)
{
    assert(snippet != nullptr);
    assert(_userSnippets.contains(snippet));
    _unregisterSnippet(snippet);
    _userSnippets.remove(snippet);
    // The snippet engine or a view may still use it during the current event.
    snippet->deleteLater();
}

bool Library::removeUserSnippet(const QString& uuid)
{
    Snippet* snippet = getSnippet(uuid);
    if (snippet == nullptr)
        return false;
    if (snippet->isPredefined() || !_userSnippets.contains(snippet))
        return false;
    removeUserSnippet(snippet);
    return true;
}

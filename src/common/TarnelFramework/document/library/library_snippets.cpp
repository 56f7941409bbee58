// Library: predefined and user snippets.

#include "library.h"

#include <QDir>

#include <cassert>
#include <memory>

namespace {

// Plain values copied from one snippet file. The path is kept so that warnings given later, when a
// library is filled, can still name the file.
struct LibraryPredefinedSnippet
{
    QString path;
    QString uuid;
    QString name;
    QString code;
};

// The predefined snippets are files built into the program: they are read once, and each library makes its own
// snippets from what was read (a library is made for every document opened).
const QList<LibraryPredefinedSnippet>& s_librarySnippets_predefined()
{
    // The lambda runs at the first call only, and C++ guarantees that this happens once even if
    // several threads arrive together. Later calls get a reference to the same list, which lives
    // until the program ends.
    static const QList<LibraryPredefinedSnippet> read = [] {
        QList<LibraryPredefinedSnippet> result;
        const QDir directory(Library::PREDEFINED_SNIPPETS_DIRECTORY);
        const QStringList fileNames =
            directory.entryList({QStringLiteral("*.json"), QStringLiteral("*.xml")}, QDir::Files);
        for (const QString& fileName : fileNames)
        {
            const QString path = directory.filePath(fileName);
            QStringList errors;
            // A path ending in ".xml" goes to the XML reader, the rest to the JSON reader. The
            // parsed snippet is temporary: it is deleted at the end of each round, after its texts
            // have been copied into the result.
            const std::unique_ptr<Snippet> snippet(path.endsWith(QStringLiteral(".xml"))
                                                       ? Snippet::fromXml(path, &errors, true, QString())
                                                       : Snippet::fromJson(path, &errors, true, QString()));
            if (snippet == nullptr)
            {
                // A file that cannot be parsed costs only its own snippet. As the list is read
                // once, that snippet stays absent from every library made during this run.
                qWarning() << "Snippet: failed to parse snippet file" << path
                           << ", errors=" << errors.join(QStringLiteral(", "));
                continue;
            }
            result.append({path, snippet->uuid(), snippet->name(), snippet->code()});
        }
        return result;
    }();
    return read;
}

} // namespace

void Library::_initSnippets()
{
    QList<Snippet*> loaded;
    for (const LibraryPredefinedSnippet& read : s_librarySnippets_predefined())
    {
        if (read.uuid.isEmpty())
        {
            qWarning() << "Embedded snippet does not have a UUID. Skipping file" << read.path;
            continue;
        }
        // The first snippet with a given UUID wins. Registering inside the loop lets this test
        // also see duplicates among the files: if two files carry the same UUID, the second is
        // skipped with a warning.
        if (_snippetsByUuid.contains(read.uuid))
        {
            qWarning() << "Snippet with UUID" << read.uuid << "is already defined. Skipping file" << read.path;
            continue;
        }
        // Each library gets its own object. The true marks it as predefined, which
        // removeUserSnippet(const QString&) tests.
        auto* snippet = new Snippet(read.uuid, read.name, read.code, true);
        _registerSnippet(snippet);
        loaded.append(snippet);
    }
    _predefinedSnippets.append(loaded);
}

Snippet* Library::createUserSnippet(const QString& uuid, const QString& name, const QString& code)
{
    // The snippet is not part of the library until addUserSnippet() registers it.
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
    // The snippet leaves the table and the list at once, so lookups stop finding it during the
    // time it still waits for deletion.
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
    // Predefined and user snippets share one UUID lookup, so a UUID can lead to a built-in
    // snippet, which must stay. Testing the list as well meets the precondition that the other
    // overload asserts.
    if (snippet->isPredefined() || !_userSnippets.contains(snippet))
        return false;
    removeUserSnippet(snippet);
    return true;
}

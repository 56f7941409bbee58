// Undo framework: what the document command bases run on push, undo, redo,
// macros, merges and the undo limit, and the cancellation of the last command.
//
// The commands below keep a ledger of the changes they apply: +1 per _redo(),
// -1 per _undo(). The document handler's change count is checked beside it:
// the two differ exactly where the stack folds or drops commands without
// running them (merges, obsolete commands).

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

constexpr int TEST_UNDO_LIMIT = 3;

struct Ledger
{
    int applied = 0;
    QStringList log;
    QStringList deleted;
};

class RecordingCommand : public SystemDocumentUndoCommand
{
public:
    RecordingCommand(Ledger& ledger, const QString& name, QUndoCommand* parent = nullptr)
        : SystemDocumentUndoCommand(parent)
        , _ledger(ledger)
        , _name(name)
    {
    }
    ~RecordingCommand() override { _ledger.deleted.append(_name); }

    QList<bool> firstRedoSeenInRedo;
    QList<bool> firstRedoSeenInPostRedo;

protected:
    void _redo() override
    {
        ++_ledger.applied;
        _ledger.log.append(QStringLiteral("redo ") + _name);
        firstRedoSeenInRedo.append(isFirstRedo());
    }
    void _postRedo() override { firstRedoSeenInPostRedo.append(isFirstRedo()); }
    void _undo() override
    {
        --_ledger.applied;
        _ledger.log.append(QStringLiteral("undo ") + _name);
    }
    void _postUndo() override { _ledger.log.append(QStringLiteral("post-undo ") + _name); }

    Ledger& _ledger;
    const QString _name;
};

// Merges with the next command of the same id, as a live edit would.
class MergingCommand : public RecordingCommand
{
public:
    using RecordingCommand::RecordingCommand;
    int id() const override { return 7; }

protected:
    bool _mergeWith(const QUndoCommand* other) override { return other->id() == id(); }
};

// Merges with the next command of the same id and thereby cancels out, as an
// edit followed by its exact reverse would.
class CancellingCommand : public RecordingCommand
{
public:
    using RecordingCommand::RecordingCommand;
    int id() const override { return 9; }

protected:
    bool _mergeWith(const QUndoCommand* other) override
    {
        if (other->id() != id())
            return false;
        setObsolete(true);
        return true;
    }
};

// A command that changes no document: outside the change count.
class ViewCommand : public UndoCommand
{
public:
    using UndoCommand::UndoCommand;
    void redo() override {}
    void undo() override {}
};

// Has an id but keeps the base's refusal to merge.
class IdentifiedCommand : public RecordingCommand
{
public:
    using RecordingCommand::RecordingCommand;
    int id() const override { return 8; }
};

} // namespace

class TestUndoRedo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void undoLimitComesFromTheSettings();
    void pushUndoRedo();
    void obsoleteCommandIsNeitherRunNorKept();
    void macroCountsEachCommand();
    void pushAfterUndoDiscardsWithoutUndoing();
    void isFirstRedo();
    void undoLimitDropsOldestWithoutUndoing();
    void mergeGoesThroughMergeWith();
    void mergeThatCancelsOutUncountsBoth();
    void undoAndRemoveLastCommand();
    void undoAndRemoveLastCommandOfAMacro();
    void undoAndRemoveLastCommandActsOnlyOnTheCurrentCommand();

private:
    UndoRedo& stack() { return UndoRedo::instance(); }
    static qint64 changes() { return SystemDocumentHandler::instance().changesCount(); }
    Ledger _ledger;
};


void TestUndoRedo::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_undoredo"));

    // The stack reads its limit once, when it is created.
    TarnelSettings& settings = TarnelSettings::instance();
    settings.remove(TarnelSettings::KEY_UNDO_LIMIT);
    QCOMPARE(settings.undoLimit(), 100);
    settings.setundoLimit(TEST_UNDO_LIMIT);
}


void TestUndoRedo::init()
{
    // The application shell's order: the stack first, then the change state.
    stack().clear();
    SystemDocumentHandler::instance().resetChangesCount();
    _ledger = Ledger();
}


void TestUndoRedo::cleanupTestCase()
{
    stack().clear();
    TarnelSettings::instance().remove(TarnelSettings::KEY_UNDO_LIMIT);
}


void TestUndoRedo::undoLimitComesFromTheSettings()
{
    QCOMPARE(TarnelSettings::DEFAULT_UNDO_LIMIT, 100);
    QCOMPARE(stack().undoLimit(), TEST_UNDO_LIMIT);
}


void TestUndoRedo::pushUndoRedo()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    stack().push(new RecordingCommand(_ledger, QStringLiteral("a")));
    QCOMPARE(_ledger.applied, 1);
    QCOMPARE(changes(), qint64(1));
    QVERIFY(handler.hasChanges());
    stack().undo();
    QCOMPARE(_ledger.applied, 0);
    QCOMPARE(changes(), qint64(0));
    QVERIFY(!handler.hasChanges());
    stack().redo();
    QCOMPARE(_ledger.applied, 1);
    QCOMPARE(changes(), qint64(1));
    QCOMPARE(_ledger.log, (QStringList{"redo a", "undo a", "post-undo a", "redo a"}));
}


void TestUndoRedo::obsoleteCommandIsNeitherRunNorKept()
{
    auto* command = new RecordingCommand(_ledger, QStringLiteral("nothing"));
    command->setObsolete(true);
    stack().push(command);
    QCOMPARE(_ledger.applied, 0);
    QCOMPARE(changes(), qint64(0));
    QVERIFY(!SystemDocumentHandler::instance().hasChanges());
    QCOMPARE(stack().count(), 0);
    QCOMPARE(_ledger.deleted, QStringList{"nothing"});
}


void TestUndoRedo::macroCountsEachCommand()
{
    stack().beginMacro(QStringLiteral("Three steps"));
    for (const char* name : {"a", "b", "c"})
        stack().push(new RecordingCommand(_ledger, QString::fromLatin1(name)));
    // A command that changes no document rides along without being counted.
    stack().push(new ViewCommand());
    stack().endMacro();
    QCOMPARE(_ledger.applied, 3);
    QCOMPARE(changes(), qint64(3));
    QCOMPARE(stack().count(), 1);
    QCOMPARE(stack().undoText(), QStringLiteral("Three steps"));

    _ledger.log.clear();
    stack().undo();
    QCOMPARE(_ledger.applied, 0);
    QCOMPARE(changes(), qint64(0));
    QVERIFY(!SystemDocumentHandler::instance().hasChanges());
    QCOMPARE(_ledger.log,
             (QStringList{"undo c", "post-undo c", "undo b", "post-undo b", "undo a", "post-undo a"}));
    stack().redo();
    QCOMPARE(_ledger.applied, 3);
    QCOMPARE(changes(), qint64(3));
}


void TestUndoRedo::pushAfterUndoDiscardsWithoutUndoing()
{
    stack().push(new RecordingCommand(_ledger, QStringLiteral("a")));
    stack().push(new RecordingCommand(_ledger, QStringLiteral("b")));
    stack().undo();
    QCOMPARE(_ledger.applied, 1);
    QCOMPARE(changes(), qint64(1));
    _ledger.log.clear();
    stack().push(new RecordingCommand(_ledger, QStringLiteral("c")));
    QCOMPARE(_ledger.applied, 2);
    QCOMPARE(changes(), qint64(2));
    QCOMPARE(_ledger.log, QStringList{"redo c"});
    QCOMPARE(_ledger.deleted, QStringList{"b"});
    QCOMPARE(stack().count(), 2);
}


void TestUndoRedo::isFirstRedo()
{
    auto* command = new RecordingCommand(_ledger, QStringLiteral("a"));
    stack().push(command);
    stack().undo();
    stack().redo();
    QCOMPARE(command->firstRedoSeenInRedo, (QList<bool>{true, false}));
    QCOMPARE(command->firstRedoSeenInPostRedo, (QList<bool>{true, false}));
}


void TestUndoRedo::undoLimitDropsOldestWithoutUndoing()
{
    for (int i = 0; i < 5; ++i)
        stack().push(new RecordingCommand(_ledger, QString::number(i)));
    QCOMPARE(stack().count(), TEST_UNDO_LIMIT);
    QCOMPARE(_ledger.applied, 5);
    QCOMPARE(changes(), qint64(5));
    QCOMPARE(_ledger.deleted, (QStringList{"0", "1"}));

    while (stack().canUndo())
        stack().undo();
    // The changes of the dropped commands stay: the document still differs from its file.
    QCOMPARE(_ledger.applied, 2);
    QCOMPARE(changes(), qint64(2));
    QVERIFY(SystemDocumentHandler::instance().hasChanges());
}


void TestUndoRedo::mergeGoesThroughMergeWith()
{
    stack().push(new MergingCommand(_ledger, QStringLiteral("a")));
    stack().push(new MergingCommand(_ledger, QStringLiteral("b")));
    QCOMPARE(stack().count(), 1);
    QCOMPARE(_ledger.deleted, QStringList{"b"});

    QCOMPARE(_ledger.applied, 2);
    // Both redos ran, but the stack keeps one command: one change, undone in one step.
    QCOMPARE(changes(), qint64(1));
    stack().undo();
    QCOMPARE(changes(), qint64(0));
    stack().redo();
    QCOMPARE(changes(), qint64(1));

    // Same id, but the base refuses to merge.
    stack().push(new IdentifiedCommand(_ledger, QStringLiteral("c")));
    stack().push(new IdentifiedCommand(_ledger, QStringLiteral("d")));
    QCOMPARE(stack().count(), 3);
    QCOMPARE(changes(), qint64(3));
}


void TestUndoRedo::mergeThatCancelsOutUncountsBoth()
{
    stack().push(new RecordingCommand(_ledger, QStringLiteral("kept")));
    stack().push(new CancellingCommand(_ledger, QStringLiteral("edit")));
    QCOMPARE(changes(), qint64(2));

    // The stack drops both commands without undoing either: neither change counts.
    stack().push(new CancellingCommand(_ledger, QStringLiteral("reverse")));
    QCOMPARE(stack().count(), 1);
    QCOMPARE(stack().index(), 1);
    QCOMPARE(_ledger.deleted, (QStringList{"reverse", "edit"}));
    QCOMPARE(changes(), qint64(1));

    stack().undo();
    QCOMPARE(changes(), qint64(0));
    QVERIFY(!SystemDocumentHandler::instance().hasChanges());
}


void TestUndoRedo::undoAndRemoveLastCommand()
{
    stack().undoAndRemoveLastCommand(); // empty stack: nothing to do
    QCOMPARE(_ledger.applied, 0);
    QCOMPARE(changes(), qint64(0));

    stack().push(new RecordingCommand(_ledger, QStringLiteral("a")));
    stack().push(new RecordingCommand(_ledger, QStringLiteral("b")));
    QCOMPARE(changes(), qint64(2));
    _ledger.log.clear();

    // Back to the count before the push: cancelled once, not undone a second time.
    stack().undoAndRemoveLastCommand();
    QCOMPARE(_ledger.applied, 1);
    QCOMPARE(changes(), qint64(1));
    QCOMPARE(_ledger.log, (QStringList{"undo b", "post-undo b"}));
    QCOMPARE(_ledger.deleted, QStringList{"b"});
    QCOMPARE(stack().count(), 1);
    QCOMPARE(stack().index(), 1);
    QVERIFY(!stack().canRedo());
    QVERIFY(stack().canUndo());
}


void TestUndoRedo::undoAndRemoveLastCommandOfAMacro()
{
    stack().beginMacro(QStringLiteral("Two steps"));
    stack().push(new RecordingCommand(_ledger, QStringLiteral("a")));
    stack().push(new RecordingCommand(_ledger, QStringLiteral("b")));
    stack().undoAndRemoveLastCommand(); // a macro is open: nothing can be undone yet
    QCOMPARE(_ledger.applied, 2);
    QCOMPARE(changes(), qint64(2));
    stack().endMacro();

    stack().undoAndRemoveLastCommand();
    QCOMPARE(_ledger.applied, 0);
    QCOMPARE(changes(), qint64(0));
    QVERIFY(!SystemDocumentHandler::instance().hasChanges());
    QCOMPARE(stack().count(), 0);
    QVERIFY(!stack().canRedo());
}


void TestUndoRedo::undoAndRemoveLastCommandActsOnlyOnTheCurrentCommand()
{
    stack().push(new RecordingCommand(_ledger, QStringLiteral("a")));
    stack().push(new RecordingCommand(_ledger, QStringLiteral("b")));
    stack().undo();
    QCOMPARE(_ledger.applied, 1);
    _ledger.log.clear();

    // "b" is already undone: cancelling it again would revert it twice and then "a".
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("the last command is not the current one")));
    stack().undoAndRemoveLastCommand();
    QCOMPARE(_ledger.applied, 1);
    QCOMPARE(changes(), qint64(1));
    QVERIFY(_ledger.log.isEmpty());
    QCOMPARE(stack().count(), 2);
    QCOMPARE(stack().index(), 1);

    stack().redo();
    QCOMPARE(_ledger.applied, 2);
    QCOMPARE(changes(), qint64(2));
}

QTEST_MAIN(TestUndoRedo)
#include "tst_undoredo.moc"

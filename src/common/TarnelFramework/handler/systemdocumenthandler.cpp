/*
 * Holds the installed system document and its library, tracks unsaved changes and exports the
 * current view. setdocument() swaps documents in a fixed order: extensions are told, the old
 * document is unhooked, the new one is hooked up, then listeners are signalled;
 * clearCurrentDocument() goes through it before deleting. Requests of the document reach the
 * handler's listeners by signal relays, made and cut from one list. A signed counter and a flag
 * together decide hasChanges. Exports have two stages, a recording taken on the handler's thread
 * and a file written from that recording.
 */
#include "systemdocumenthandler.h"

#include <QJSEngine>
#include <QMetaMethod>
#include <QThread>

#include <cassert>
#include <functional>
#include <memory>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/document/views/systemview_exports_p.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>

namespace {

const QString s_newDocumentName = QStringLiteral("new_system");

} // namespace

SystemDocumentHandler& SystemDocumentHandler::instance()
{
    // The first call decides the thread the handler belongs to, as a QObject lives in the thread
    // that creates it. The exports record on that thread, so the first call must come from the GUI
    // thread.
    static SystemDocumentHandler handler;
    return handler;
}

QObject* SystemDocumentHandler::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}

SystemDocumentHandler::SystemDocumentHandler(QObject* parent)
    : QObject(parent)
{
    // The object is a function-local static, so a QML engine that took ownership and deleted it
    // would free memory that was never on the heap.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);

    // Leaves out NONE and DARK_GREY, which _allColors below does offer: 8 entries here against 10
    // there. A new colour has to be added to each list by hand.
    _defaultColorPalette.appendEnumValues({SystemDocumentColor::GREY, SystemDocumentColor::YELLOW,
                                           SystemDocumentColor::CYAN, SystemDocumentColor::ORANGE,
                                           SystemDocumentColor::PINK, SystemDocumentColor::GREEN,
                                           SystemDocumentColor::BLUE, SystemDocumentColor::RED});
    _allColors.appendEnumValues({SystemDocumentColor::NONE, SystemDocumentColor::GREY, SystemDocumentColor::DARK_GREY,
                                 SystemDocumentColor::YELLOW, SystemDocumentColor::CYAN, SystemDocumentColor::ORANGE,
                                 SystemDocumentColor::PINK, SystemDocumentColor::GREEN, SystemDocumentColor::BLUE,
                                 SystemDocumentColor::RED});
    _allIcons.appendEnumValues(SystemDocumentIcon::allIcons());
    _inputTypes.appendEnumValues(IOValueType::typesForClassIO(IOType::INPUT));
    _outputTypes.appendEnumValues(IOValueType::typesForClassIO(IOType::OUTPUT));
    _attributeTypes.appendEnumValues(IOValueType::typesForClassIO(IOType::ATTRIBUTE));
    _serviceArgumentTypes.appendEnumValues(IOValueType::typesForClassServiceArgument());

    // Built first so that it is destroyed last: the handler's own destruction
    // still tells the extensions that the document goes.
    PluginManager::instance();
    // Also built before the handler: it outlives the connection.
    connect(&NetworkConfiguration::instance(), &NetworkConfiguration::isConnectedChanged, this,
            &SystemDocumentHandler::_tarnelConnectionChanged);
}

SystemDocumentHandler::~SystemDocumentHandler()
{
    // Must run in the destructor body, while the members and connections still exist: it emits
    // signals and calls the extensions. The QObject base would not delete the document, which is
    // not a child of the handler.
    clearCurrentDocument();
}

//
// Documents
//

namespace {

// The requests carry types of the network side, which only need to be
// declared here: connected through their meta-methods, signal to signal.
template <typename DocumentSignal, typename HandlerSignal>
void s_relay(SystemDocument* document, DocumentSignal documentSignal, SystemDocumentHandler* handler,
             HandlerSignal handlerSignal, bool connectIt)
{
    // Qt compares the two parameter lists only when connecting. If one signal changes and its twin
    // does not, the code still compiles, but Qt logs a warning and the relay is not made.
    const QMetaMethod from = QMetaMethod::fromSignal(documentSignal);
    const QMetaMethod to = QMetaMethod::fromSignal(handlerSignal);
    if (connectIt)
        QObject::connect(document, from, handler, to);
    else
        QObject::disconnect(document, from, handler, to);
}

// One list serves both connecting and disconnecting, so a relay added here is also cut when the
// document is replaced. Cutting a relay that is already gone, as after
// _setLinkRequestsRelayed(false), does no harm.
void s_relayAll(SystemDocument* document, SystemDocumentHandler* handler, bool connectIt)
{
    s_relay(document, &SystemDocument::currentSystemViewChanged, handler,
            &SystemDocumentHandler::currentSystemViewChanged, connectIt);
    s_relay(document, &SystemDocument::currentSystemViewNameChanged, handler,
            &SystemDocumentHandler::currentSystemViewNameChanged, connectIt);
    s_relay(document, &SystemDocument::mappingRequest, handler, &SystemDocumentHandler::mappingRequest, connectIt);
    s_relay(document, &SystemDocument::splitRequest, handler, &SystemDocumentHandler::splitRequest, connectIt);
    s_relay(document, &SystemDocument::sendIoValueToSystemAgentRequest, handler,
            &SystemDocumentHandler::sendIoValueToSystemAgentRequest, connectIt);
    s_relay(document, &SystemDocument::stopAgentRequested, handler, &SystemDocumentHandler::stopAgentRequested,
            connectIt);
    s_relay(document, &SystemDocument::startAgentRequested, handler, &SystemDocumentHandler::startAgentRequested,
            connectIt);
}

} // namespace

// Switches only the mapping and split relays; the others stay. While they are off, link changes in
// the view are not passed on by the handler. The setting belongs to the installed document: the
// next one starts with both relays on, through _connectDocument().
void SystemDocumentHandler::_setLinkRequestsRelayed(bool relayed)
{
    if (_document == nullptr)
        return;
    // Made as the relays are, through their meta-methods, so that these find them.
    s_relay(_document, &SystemDocument::mappingRequest, this, &SystemDocumentHandler::mappingRequest, false);
    // Both relays are cut even when they are wanted, because Qt allows duplicate connections: two
    // calls with true would otherwise deliver each request twice.
    s_relay(_document, &SystemDocument::splitRequest, this, &SystemDocumentHandler::splitRequest, false);
    if (relayed) {
        s_relay(_document, &SystemDocument::mappingRequest, this, &SystemDocumentHandler::mappingRequest, true);
        s_relay(_document, &SystemDocument::splitRequest, this, &SystemDocumentHandler::splitRequest, true);
    }
}

void SystemDocumentHandler::_connectDocument(SystemDocument* document)
{
    connect(document, &QObject::destroyed, this, &SystemDocumentHandler::_ondocumentDestroyed);
    s_relayAll(document, this, true);
}

void SystemDocumentHandler::_disconnectDocument(SystemDocument* document)
{
    // Without this, deleting a document that was already replaced would run
    // _ondocumentDestroyed(), which would null the pointer to its successor.
    disconnect(document, &QObject::destroyed, this, &SystemDocumentHandler::_ondocumentDestroyed);
    s_relayAll(document, this, false);
}

void SystemDocumentHandler::setdocument(SystemDocument* document)
{
    // Also covers null over null, so clearing an empty handler neither notifies the extensions nor
    // emits anything.
    if (document == _document)
        return;

    // The extensions let go of the document before the new one is installed.
    PluginManager::instance().onSystemDocumentCleared();

    if (_document != nullptr)
    {
        _disconnectDocument(_document);
        _setlibrary(nullptr);
    }

    _document = document;

    if (_document != nullptr)
    {
        _connectDocument(_document);
        // The library is set before the extensions are told that the document is ready, so they
        // find document() and library() in agreement. The signals come last, when the extensions
        // have already been told.
        _setlibrary(_document->library());
        PluginManager::instance().onSystemDocumentReady();
    }

    Q_EMIT documentChanged();
    // The current view changes along with the document, without the new document having to emit
    // anything, so both view signals are emitted here by hand.
    Q_EMIT currentSystemViewChanged();
    Q_EMIT currentSystemViewNameChanged();
}

void SystemDocumentHandler::clearCurrentDocument()
{
    if (_document != nullptr)
    {
        // setdocument(nullptr) resets _document, so the pointer is kept here for the delete.
        // Listeners hear documentChanged while the old object still exists and can let go of it in
        // time.
        SystemDocument* document = _document;
        // Comes before setdocument(), so the extensions it notifies still see document() but
        // already get a null library(). The same call inside setdocument() then finds nothing to
        // do.
        _setlibrary(nullptr);
        setdocument(nullptr);
        delete document;
    }

    _changesCount = 0;
    // Silent: the flag goes with the document it described.
    _hasNonUndoableChanges = false;
    _updateHasChanges();
    _newSystemViewInstanceIndex = 0;
}

SystemDocument* SystemDocumentHandler::createEmptySystemDocument()
{
    // Restarts the numbering before the document is built, so the next number drawn is 1. This
    // happens even if another document is still installed. The caller owns the result, which has
    // no parent.
    _newSystemViewInstanceIndex = 0;
    auto* document = new SystemDocument(true, nullptr);
    assert(document != nullptr);
    document->setname(s_newDocumentName);
    return document;
}

void SystemDocumentHandler::setDocumentName(const QString& name)
{
    assert(_document != nullptr);
    _document->setname(name);
}

void SystemDocumentHandler::_setlibrary(Library* library)
{
    if (library == _library)
        return;
    // _onLibraryDestroyed() does not look at which library died. If the old one stayed connected,
    // its later destruction would clear the pointer to the new one.
    if (_library != nullptr)
        disconnect(_library, &QObject::destroyed, this, &SystemDocumentHandler::_onLibraryDestroyed);
    _library = library;
    if (_library != nullptr)
        connect(_library, &QObject::destroyed, this, &SystemDocumentHandler::_onLibraryDestroyed);
}

// Reached only when someone other than clearCurrentDocument() deletes the installed document.
// QObject emits destroyed from its own destructor, when the SystemDocument part is already gone,
// so the pointer is dropped without calling anything on it.
void SystemDocumentHandler::_ondocumentDestroyed(QObject* document)
{
    Q_UNUSED(document)
    _document = nullptr;
    Q_EMIT documentChanged();
}

void SystemDocumentHandler::_onLibraryDestroyed()
{
    _library = nullptr;
}

//
// Change counting
//

void SystemDocumentHandler::sethasChanges(bool value)
{
    if (_hasChanges == value)
        return;
    _hasChanges = value;
    Q_EMIT hasChangesChanged();
}

void SystemDocumentHandler::sethasNonUndoableChanges(bool value)
{
    if (_hasNonUndoableChanges == value)
        return;
    _hasNonUndoableChanges = value;
    // The flag is announced before hasChanges is worked out again, so a slot on this signal may
    // still read the old hasChanges.
    Q_EMIT hasNonUndoableChangesChanged();
    _updateHasChanges();
}

void SystemDocumentHandler::increaseChangesCount()
{
    ++_changesCount;
    _updateHasChanges();
}

void SystemDocumentHandler::decreaseChangesCount()
{
    --_changesCount;
    _updateHasChanges();
}

void SystemDocumentHandler::resetChangesCount()
{
    _changesCount = 0;
    _hasNonUndoableChanges = false;
    _updateHasChanges();
}

void SystemDocumentHandler::_updateHasChanges()
{
    // Compares with 0 and not with "greater than 0", as the count can be negative. Three edits
    // give 3, a save resets it to 0, and two undos give -2, which still counts as changed. A value
    // given directly to sethasChanges() lasts only until the next call of this method.
    sethasChanges(_hasNonUndoableChanges || (_changesCount != 0));
}

quint64 SystemDocumentHandler::getNewSystemViewInstanceIndex()
{
    // Incremented before it is returned, so 1 and 2 follow a reset and 0 is not handed out.
    // setdocument() alone does not restart the numbering.
    return ++_newSystemViewInstanceIndex;
}


// Export --------------------------------------------------------------------------
//
// The exports run on a worker thread: the current view is looked up and drawn
// on the handler's (GUI) thread, then the file is encoded and written here.

namespace {

// Runs record with the current view on the handler's thread; false when it did not run.
bool s_handler_recordCurrentView(SystemDocumentHandler* handler, SystemViewThemePalette* palette,
                                 const std::function<void(SystemView*)>& record)
{
    // The lambda refers to locals of the calling thread, and the exports read their recording as
    // soon as this returns, so the call has to wait for the lambda to finish. The asserts are
    // preconditions for the caller: a missing document, view or palette is not reported through
    // the return value.
    return SystemViewExports::runOnThreadOf(handler, [&]() {
        assert(handler->document() != nullptr && "document");
        assert(palette != nullptr && "palette");
        SystemView* view = handler->document()->currentSystemView();
        assert(view != nullptr && "currentSystemView");
        record(view);
    });
}

} // namespace

bool SystemDocumentHandler::exportCurrentSystemViewAsPDF(const QString& filePath, SystemViewThemePalette* palette)
{
    if (filePath.isEmpty())
        return false;
    SystemViewExports::PdfRecording recording;
    // The order of the && matters: the left side fills the recording on the handler's thread, and
    // the right side writes the file on the calling thread, only if the recording was made.
    return s_handler_recordCurrentView(this, palette,
                                       [&](SystemView* view) {
                                           recording = SystemViewExports::recordPdf({view->rootInstance()}, *palette,
                                                                                    view->name());
                                       })
           && SystemViewExports::writePdf(recording, filePath);
}


bool SystemDocumentHandler::exportCurrentSystemViewAsSVG(const QString& filePath, SystemViewThemePalette* palette)
{
    if (filePath.isEmpty())
        return false;
    SystemViewExports::SvgRecording recording;
    return s_handler_recordCurrentView(
               this, palette, [&](SystemView* view) { recording = SystemViewExports::recordSvg(view, *palette); })
           && SystemViewExports::writeSvg(recording, filePath, SystemViewExports::embeddedFontFaces());
}


namespace {

// The current view of the handler's document, null when there is none.
SystemView* s_handler_currentViewToRecord(SystemDocumentHandler* handler, SystemViewThemePalette* palette)
{
    // Unlike the export path above, nothing is moved to another thread here, so the caller must
    // already be on the handler's thread. A missing palette, document or view is an ordinary case
    // and gives null.
    assert(QThread::currentThread() == handler->thread() && "recorded on the handler's thread");
    if ((palette == nullptr) || (handler->document() == nullptr))
        return nullptr;
    return handler->document()->currentSystemView();
}

} // namespace

SystemDocumentHandler::RecordedExportWriter
SystemDocumentHandler::recordCurrentSystemViewForPDF(SystemViewThemePalette* palette)
{
    SystemView* view = s_handler_currentViewToRecord(this, palette);
    // The result is then an empty std::function, which callers must test for, since calling it
    // throws std::bad_function_call.
    if (view == nullptr)
        return nullptr;
    // Shared and never changed again: the writer may be copied between threads.
    auto recording = std::make_shared<const SystemViewExports::PdfRecording>(
        SystemViewExports::recordPdf({view->rootInstance()}, *palette, view->name()));
    // Captures only the shared recording, not the handler, view or palette. The recording lives as
    // long as the last copy of the writer, which can therefore run after the document is deleted,
    // and more than once with different paths.
    return [recording](const QString& filePath) {
        return !filePath.isEmpty() && SystemViewExports::writePdf(*recording, filePath);
    };
}


SystemDocumentHandler::RecordedExportWriter
SystemDocumentHandler::recordCurrentSystemViewForSVG(SystemViewThemePalette* palette)
{
    SystemView* view = s_handler_currentViewToRecord(this, palette);
    if (view == nullptr)
        return nullptr;
    auto recording = std::make_shared<const SystemViewExports::SvgRecording>(
        SystemViewExports::recordSvg(view, *palette));
    // The font faces are not part of the recording: they are fetched on each call, in whichever
    // thread runs the writer. An empty path returns false before that.
    return [recording](const QString& filePath) {
        return !filePath.isEmpty()
               && SystemViewExports::writeSvg(*recording, filePath, SystemViewExports::embeddedFontFaces());
    };
}

/*
 * Builds a find and replace panel and drives a TextEdit through it. Changes in the find box or the
 * options rebuild _searchQuery and pass it to the editor's live search, while the buttons use the
 * same query through _searchItem and _applyReplaceAll. _currentCursor remembers the occurrence
 * from which the next search goes on, and _lastMatch keeps the captured groups that a regular
 * expression replacement needs. open() calls init() to take the editor's cursor and selection, and
 * hiding the bar clears the cursor and the find text.
 */
#include "findreplacebar.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPalette>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "tarnelqwidgetstylesheets.h"

namespace {

// Decoded with QString::fromLatin1 in the constructor below, so the text must stay within Latin-1;
// the same holds for the check box sheet.
const char* const findReplaceBarComboBoxStyleSheet = R"(QComboBox {
    min-height: 20px;
    min-width: 60px;
    padding: 1px 6px 1px 6px;
    background-color: #212431;
    border: 0px solid none;
    border-radius: 3px;
    color: #ffffff;
    selection-color: #ffffff;
    selection-background-color: #66F7B942;
    font-family: "Asap";
    font-weight: bold;
    font-size: 12px;
    outline: none;
}

QComboBox:focus {
    background-color: #373940;
}

QComboBox::drop-down {
    subcontrol-origin: padding;
    subcontrol-position: top right;
    width: 20px;
    background-color: #F39200;
    border: 0px solid none;
    border-radius: 3px;
}

QComboBox::down-arrow {
    image: url(:/resources/Snippets/images/combobox-down-arrow.png);
}

QComboBox::down-arrow:on {
    image: url(:/resources/Snippets/images/combobox-up-arrow.png);
}

QComboBox QAbstractItemView {
    background-color: #212431;
    border: none;
    color: #c7c7c8;
    selection-background-color: #212431;
    show-decoration-selected: 1;
    outline: none;
}

QComboBox QAbstractItemView::item {
    border: none;
    color: #c7c7c8;
}

QComboBox QAbstractItemView::item:hover {
    background-color: #373940;
}

QComboBox QAbstractItemView::item:selected {
    color: #ffffff;
}
)";

const char* const findReplaceBarCheckBoxStyleSheet = R"(QCheckBox {
    padding: 2px 0px 0px 0px;
    color: #ffffff;
    spacing: 5px;
    outline: none;
    border-style: none;
    border-image: none;
    font-family: "Asap";
    font-weight: bold;
    font-size: 12px;
}

QCheckBox::indicator {
    margin: 0px;
    border: 0px solid transparent;
    border-radius: 3px;
    outline: none;
    width: 16px;
    height: 16px;
}

QCheckBox::indicator::unchecked:!pressed {
    background-color: #212431;
}

QCheckBox::indicator::unchecked:pressed {
    background-color: #373940;
}

QCheckBox::indicator:checked {
    image: url(:/resources/Snippets/images/checkbox-indicator.png);
}

QCheckBox::indicator:checked:!pressed {
    background-color: #F39200;
}

QCheckBox::indicator:checked:pressed {
    background-color: #B46B00;
}
)";

const int findReplaceBarHeight = 185;

} // namespace

FindReplaceBarLabel::FindReplaceBarLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    QFont labelFont(QStringLiteral("Asap"));
    labelFont.setBold(true);
    labelFont.setPixelSize(12);
    setFont(labelFont);
    QPalette labelPalette = palette();
    labelPalette.setColor(QPalette::WindowText, Qt::white);
    setPalette(labelPalette);
}

// The box is a history that _saveFindAndReplace fills: NoInsert keeps Enter from adding entries,
// and without a completer the typed text is searched as it stands. Duplicates are allowed because
// an older entry may be used again.
FindReplaceBarComboBox::FindReplaceBarComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    setCompleter(nullptr);
    setStyleSheet(QString::fromLatin1(findReplaceBarComboBoxStyleSheet));
}

FindReplaceBarCheckBox::FindReplaceBarCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    setStyleSheet(QString::fromLatin1(findReplaceBarCheckBoxStyleSheet));
}

FindReplaceBarPushButton::FindReplaceBarPushButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setStyleSheet(TarnelQWidgetStyleSheets::primaryButtonStyleSheet(true, 12, 60, 20, 8));
}

FindReplaceBar::FindReplaceBar(QWidget* parent)
    : QWidget(parent)
{
    setMaximumSize(16777215, findReplaceBarHeight);
    QPalette barPalette = palette();
    barPalette.setColor(backgroundRole(), QColor(0x1C, 0x1D, 0x26));
    setPalette(barPalette);
    // A child widget does not paint its palette background by itself; without this the bar colour
    // would not show.
    setAutoFillBackground(true);
    QFont barFont(QStringLiteral("Asap"));
    barFont.setPixelSize(12);
    setFont(barFont);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(15, 15, 15, 10);
    grid->setVerticalSpacing(8);
    grid->setHorizontalSpacing(15);

    auto* findLabel = new FindReplaceBarLabel(tr("Find:"), this);
    auto* replaceLabel = new FindReplaceBarLabel(tr("Replace with:"), this);
    for (QLabel* label : {findLabel, replaceLabel})
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    _findBox = new FindReplaceBarComboBox(this);
    _findBox->setObjectName(QStringLiteral("findBox"));
    _replaceBox = new FindReplaceBarComboBox(this);
    _replaceBox->setObjectName(QStringLiteral("replaceBox"));
    findLabel->setBuddy(_findBox);
    replaceLabel->setBuddy(_replaceBox);
    _caseSensitiveBox = new FindReplaceBarCheckBox(tr("Case sensitive"), this);
    _wholeWordsBox = new FindReplaceBarCheckBox(tr("Whole words only"), this);
    _regularExpressionsBox = new FindReplaceBarCheckBox(tr("Use regular expressions"), this);

    auto* buttonsBox = new QWidget(this);
    buttonsBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    auto* buttonsLayout = new QVBoxLayout(buttonsBox);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->setSpacing(5);
    auto* findNextButton = new FindReplaceBarPushButton(tr("Find Next"), buttonsBox);
    auto* findPreviousButton = new FindReplaceBarPushButton(tr("Find Previous"), buttonsBox);
    auto* replaceButton = new FindReplaceBarPushButton(tr("Replace"), buttonsBox);
    auto* replaceAllButton = new FindReplaceBarPushButton(tr("Replace All"), buttonsBox);
    _replaceInSelectionButton = new FindReplaceBarPushButton(tr("Replace In Selection"), buttonsBox);
    auto* closeButton = new FindReplaceBarPushButton(tr("&Close"), buttonsBox);
    for (QPushButton* button : {static_cast<QPushButton*>(findNextButton), static_cast<QPushButton*>(findPreviousButton),
                                static_cast<QPushButton*>(replaceButton), static_cast<QPushButton*>(replaceAllButton),
                                static_cast<QPushButton*>(_replaceInSelectionButton)})
        buttonsLayout->addWidget(button);
    // Takes up the spare height, which keeps Close at the bottom, apart from the search buttons.
    buttonsLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
    buttonsLayout->addWidget(closeButton);
    // The groups follow the conditions in _updateButtons: the first needs only a find text, the
    // second also a writable editor. Replace In Selection needs a selection too and is handled
    // alone.
    _findButtons = {findNextButton, findPreviousButton};
    _replaceButtons = {replaceButton, replaceAllButton};

    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(_findBox, 0, 1, 1, 2);
    // The buttons span all seven rows of the grid, beside the fields; the expanding spacer in row
    // 6 takes the extra height, so the options stay together.
    grid->addWidget(buttonsBox, 0, 3, 7, 1);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(_replaceBox, 1, 1, 1, 2);
    grid->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0, 1, 3);
    grid->addWidget(_caseSensitiveBox, 3, 1);
    grid->addWidget(_wholeWordsBox, 4, 1);
    grid->addWidget(_regularExpressionsBox, 5, 1);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0, 1, 3);

    connect(findNextButton, &QPushButton::clicked, this, &FindReplaceBar::_findNext);
    connect(findPreviousButton, &QPushButton::clicked, this, &FindReplaceBar::_findPrevious);
    connect(replaceButton, &QPushButton::clicked, this, &FindReplaceBar::_replaceCurrent);
    connect(replaceAllButton, &QPushButton::clicked, this, &FindReplaceBar::_replaceAll);
    connect(_replaceInSelectionButton, &QPushButton::clicked, this, &FindReplaceBar::_replaceInSelection);
    connect(closeButton, &QPushButton::clicked, this, &FindReplaceBar::close);
    // Typing, choosing an entry and setCurrentText all arrive here, so code that changes the find
    // text need not update the query itself.
    connect(_findBox, &QComboBox::currentTextChanged, this, &FindReplaceBar::_updateButtons);
    connect(_findBox, &QComboBox::currentTextChanged, this, &FindReplaceBar::_updateSearchQuery);
    // Qt 6.4 has no checkStateChanged: stateChanged carries the same changes.
    for (QCheckBox* box : {static_cast<QCheckBox*>(_caseSensitiveBox), static_cast<QCheckBox*>(_wholeWordsBox),
                           static_cast<QCheckBox*>(_regularExpressionsBox)})
        connect(box, &QCheckBox::stateChanged, this, &FindReplaceBar::_updateSearchQuery);

    // No signal has fired yet; with the find box empty this starts the bar with its find and
    // replace buttons disabled.
    _updateButtons();
}

FindReplaceBar::~FindReplaceBar()
{
    if (_textEdit)
        disconnect(_textEdit, &QObject::destroyed, this, &FindReplaceBar::_ontextEditDestroyed);
}

// Null detaches the bar from its editor. The destroyed connection moves along with the pointer, so
// the end of an earlier editor cannot clear the current one.
void FindReplaceBar::settextEdit(TextEdit* value)
{
    if (_textEdit == value)
        return;
    if (_textEdit)
        disconnect(_textEdit, &QObject::destroyed, this, &FindReplaceBar::_ontextEditDestroyed);
    _textEdit = value;
    if (_textEdit)
        connect(_textEdit, &QObject::destroyed, this, &FindReplaceBar::_ontextEditDestroyed);
    Q_EMIT textEditChanged();
}

// Runs while the editor is being torn down, so it only forgets the pointer and the cursor and
// calls nothing on the editor.
void FindReplaceBar::_ontextEditDestroyed()
{
    _textEdit = nullptr;
    _currentCursor = QTextCursor();
    Q_EMIT textEditChanged();
}

void FindReplaceBar::init()
{
    Q_ASSERT(_textEdit);
    if (!_textEdit)
        return;
    // The first search starts from the editor's cursor as it is at this moment.
    _currentCursor = _textEdit->textCursor();
    if (_currentCursor.hasSelection()) {
        // A changed text updates the query and the live search through currentTextChanged.
        // Selecting it afterwards lets the user type over it.
        _findBox->setCurrentText(_currentCursor.selectedText());
        _findBox->lineEdit()->selectAll();
    }
    _updateButtons();
}

void FindReplaceBar::open()
{
    init();
    show();
    Q_EMIT opened();
}

// Hiding a visible bar runs hideEvent, and so clear(), before closed() is emitted: listeners find
// the find text already empty.
void FindReplaceBar::close()
{
    hide();
    Q_EMIT closed();
}

// Emptying the box also sends an empty query to the live search, through currentTextChanged. The
// history entries, the replacement and the options are kept.
void FindReplaceBar::clear()
{
    _currentCursor = QTextCursor();
    _findBox->setCurrentText(QString());
    _updateButtons();
}

// The width of 0 leaves the width to the surrounding layout; the height equals the maximum set in
// the constructor.
QSize FindReplaceBar::sizeHint() const
{
    return {0, findReplaceBarHeight};
}

// The bar does not listen to the editor's selection or read-only state; this call brings the
// buttons up to date after such a change.
void FindReplaceBar::updateActions()
{
    _updateButtons();
}

void FindReplaceBar::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Reached on each hide, also when a parent is hidden, and not only through close().
    clear();
}

void FindReplaceBar::_updateButtons()
{
    const bool hasFindText = !_findBox->currentText().isEmpty();
    const bool editable = _textEdit && !_textEdit->isReadOnly();
    const bool hasSelection = _textEdit && _textEdit->textCursor().hasSelection();
    for (FindReplaceBarPushButton* button : std::as_const(_findButtons))
        button->setEnabled(hasFindText);
    for (FindReplaceBarPushButton* button : std::as_const(_replaceButtons))
        button->setEnabled(hasFindText && editable);
    _replaceInSelectionButton->setEnabled(hasFindText && editable && hasSelection);
}

// Rebuilds the whole query from the widgets, so it does not matter which of them changed. Without
// an editor the query is still stored for later searches.
void FindReplaceBar::_updateSearchQuery()
{
    _searchQuery.text = _findBox->currentText();
    _searchQuery.caseSensitive = _caseSensitiveBox->isChecked();
    _searchQuery.wholeWordsOnly = _wholeWordsBox->isChecked();
    _searchQuery.useRegularExpressions = _regularExpressionsBox->isChecked();
    if (_textEdit)
        _textEdit->setLiveSearch(_searchQuery);
}

void FindReplaceBar::_saveFindAndReplace(bool saveReplacement)
{
    const auto saveInto = [](QComboBox* box, const QString& text) {
        // Only the newest entry is compared: searching the same text twice adds it once, while
        // searching "a" with the history b, a gives a, b, a. Empty text is not stored.
        if (!text.isEmpty() && (box->count() == 0 || box->itemText(0) != text)) {
            box->insertItem(0, text);
            // Inserting moves the current item; the typed text stays what the box shows.
            if (box->currentText() != text)
                box->setCurrentText(text);
        }
    };
    saveInto(_findBox, _findBox->currentText());
    if (saveReplacement)
        saveInto(_replaceBox, _replaceBox->currentText());
}

// Searches from _currentCursor and, when nothing is found, once more from the start of the
// document, or from its end when going backward. A null result means that both passes failed; the
// editor's cursor is then left as it was.
QTextCursor FindReplaceBar::_searchItem(bool backward)
{
    Q_ASSERT(_textEdit);
    if (!_textEdit || _searchQuery.text.isEmpty())
        return {};
    QTextCursor found = _textEdit->searchText(_searchQuery, _currentCursor, false, backward, &_lastMatch);
    if (found.isNull()) {
        // This is a copy, so moving it does not move the caret; the editor changes only through
        // setTextCursor below.
        QTextCursor wrapStart = _textEdit->textCursor();
        wrapStart.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        found = _textEdit->searchText(_searchQuery, wrapStart, true, backward, &_lastMatch);
    }
    // Selects the occurrence in the editor. _replaceCurrent later compares this selection with
    // _currentCursor to tell whether the user has moved since.
    if (!found.isNull())
        _textEdit->setTextCursor(found);
    return found;
}

void FindReplaceBar::_findNext()
{
    _saveFindAndReplace(false);
    // The result becomes the start of the next search, which is how repeated clicks walk through
    // the document.
    _currentCursor = _searchItem(false);
}

void FindReplaceBar::_findPrevious()
{
    _saveFindAndReplace(false);
    _currentCursor = _searchItem(true);
}

// Reads the groups of the latest search from _lastMatch, so it must be called before the next
// search overwrites them. Without regular expressions, backslashes in the replacement are plain
// text.
QString FindReplaceBar::_replacementFor(bool useRegularExpressions) const
{
    const QString replacement = _replaceBox->currentText();
    return useRegularExpressions ? _replaceWithRegexMatch(replacement, _lastMatch) : replacement;
}

void FindReplaceBar::_replaceCurrent()
{
    Q_ASSERT(_textEdit);
    if (!_textEdit)
        return;
    _saveFindAndReplace(true);
    const QTextCursor editorCursor = _textEdit->textCursor();
    // Only an occurrence can be replaced: a cursor without selection (the caret taken when the bar was opened)
    // would otherwise get the replacement inserted where nothing was found.
    if (_currentCursor.isNull() || !_currentCursor.hasSelection() || _currentCursor.position() != editorCursor.position()
        || _currentCursor.anchor() != editorCursor.anchor()) {
        // The click then only finds and selects: typically the first click on Replace shows an
        // occurrence and the second replaces it.
        _currentCursor = _searchItem(false);
        return;
    }
    // The edit block makes the removal and the insertion a single undo step.
    _currentCursor.beginEditBlock();
    _currentCursor.removeSelectedText();
    _currentCursor.insertText(_replacementFor(_regularExpressionsBox->isChecked()));
    _currentCursor.endEditBlock();
    // The cursor now stands behind the inserted text, so the search goes on from there and not
    // from the start of the replacement.
    _currentCursor = _searchItem(false);
}

void FindReplaceBar::_replaceAll()
{
    _applyReplaceAll(false);
}

void FindReplaceBar::_replaceInSelection()
{
    _applyReplaceAll(true);
}

void FindReplaceBar::_applyReplaceAll(bool inSelection)
{
    Q_ASSERT(_textEdit);
    if (!_textEdit)
        return;
    _saveFindAndReplace(true);
    // Leaves without any signal; noReplaceMatch is kept for a real search that found nothing.
    if (_searchQuery.text.isEmpty())
        return;
    QTextCursor editCursor = _textEdit->textCursor();
    // The bound is a cursor at the selection end, so that it follows the replacements before it: exactly the
    // occurrences inside the selection are replaced, whatever the length of the replacement.
    QTextCursor bound(_textEdit->document());
    bound.setPosition(editCursor.selectionEnd());
    QTextCursor start(editCursor);
    // setPosition also drops the selection of this copy, leaving a plain start point: the
    // selection start, or 0 for the whole document.
    start.setPosition(inSelection ? editCursor.selectionStart() : 0);
    QTextCursor found = _textEdit->searchText(_searchQuery, start, true, false, &_lastMatch);
    // A first match that ends beyond the selection counts as none, even if it begins inside.
    if (found.isNull() || (inSelection && found.selectionEnd() > bound.position())) {
        Q_EMIT noReplaceMatch(inSelection);
        return;
    }
    int count = 0;
    // Edit blocks belong to the document, so the changes made through the found cursors join this
    // one and are undone together.
    editCursor.beginEditBlock();
    // Example: in "a a a" with the first three characters selected, replacing a by bb moves the
    // bound from 3 to 4 and then to 5. The last a now ends at 7, so the loop stops with count 2
    // and "bb bb a".
    while (!found.isNull() && (!inSelection || found.selectionEnd() <= bound.position())) {
        const QString replacement = _replacementFor(_searchQuery.useRegularExpressions);
        found.removeSelectedText();
        found.insertText(replacement);
        ++count;
        // Continues behind the inserted text, so a replacement that contains the search text is
        // not searched again: a to aa turns "aba" into "aabaa" with count 2.
        found = _textEdit->searchText(_searchQuery, found, false, false, &_lastMatch);
    }
    editCursor.endEditBlock();
    Q_EMIT replacedMatches(count);
}

// Expands \0 to \99 in the replacement into the captured groups, where \0 is the whole match;
// other text is copied as it is.
QString FindReplaceBar::_replaceWithRegexMatch(const QString& replacement, const QRegularExpressionMatch& match)
{
    QString result;
    result.reserve(replacement.size());
    const qsizetype length = replacement.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar character = replacement.at(i);
        // A backslash at the very end has nothing to escape and is copied like a normal character.
        if (character != QLatin1Char('\\') || i + 1 >= length) {
            result.append(character);
            continue;
        }
        const QChar next = replacement.at(i + 1);
        if (next >= QLatin1Char('0') && next <= QLatin1Char('9')) {
            int group = next.unicode() - '0';
            qsizetype used = 1;
            // Two digits are taken whenever they are there: \12 means group 12, not group 1
            // followed by 2. To get the latter, write \012, which reads 01 and then copies the 2.
            if (i + 2 < length && replacement.at(i + 2) >= QLatin1Char('0') && replacement.at(i + 2) <= QLatin1Char('9')) {
                group = group * 10 + (replacement.at(i + 2).unicode() - '0');
                used = 2;
            }
            // A group number above the last captured one adds nothing to the result.
            if (group <= match.lastCapturedIndex())
                result.append(match.captured(group));
            // Skips the digits; the loop's own increment accounts for the backslash.
            i += used;
        } else {
            // Any other pair keeps its backslash. Both characters are consumed together, so in \\1
            // the second backslash does not start a group and the text stays \\1.
            result.append(character);
            result.append(next);
            ++i;
        }
    }
    return result;
}

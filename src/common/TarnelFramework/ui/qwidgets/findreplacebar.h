#ifndef FINDREPLACEBAR_H
#define FINDREPLACEBAR_H

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRegularExpressionMatch>
#include <QTextCursor>
#include <QWidget>

#include <TarnelFramework/tarnelframework_export.h>
#include "textedit.h"

/// Label of the find/replace bar (bold white "Asap").
class TARNELFRAMEWORK_EXPORT FindReplaceBarLabel : public QLabel
{
    Q_OBJECT

public:
    explicit FindReplaceBarLabel(const QString& text, QWidget* parent = nullptr);
};

/// Editable combo box of the find/replace bar: typed text never becomes an item by itself.
class TARNELFRAMEWORK_EXPORT FindReplaceBarComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit FindReplaceBarComboBox(QWidget* parent = nullptr);
};

/// Option check box of the find/replace bar.
class TARNELFRAMEWORK_EXPORT FindReplaceBarCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit FindReplaceBarCheckBox(const QString& text, QWidget* parent = nullptr);
};

/// Push button of the find/replace bar (primary look on a dark background).
class TARNELFRAMEWORK_EXPORT FindReplaceBarPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit FindReplaceBarPushButton(const QString& text, QWidget* parent = nullptr);
};

/// Panel that searches and replaces text in one code editor. It does no matching of its own: it hands its query
/// to the editor's live search and asks the editor for the next or previous occurrence, wrapping around itself.
class TARNELFRAMEWORK_EXPORT FindReplaceBar : public QWidget
{
    Q_OBJECT

public:
    explicit FindReplaceBar(QWidget* parent = nullptr);
    ~FindReplaceBar() override;

    TextEdit* textEdit() const { return _textEdit; }
    void settextEdit(TextEdit* value);

    /// Takes the editor's cursor as the place to search from; a selection becomes the text to find.
    void init();
    void open();
    void close();
    /// Forgets the occurrence found last and empties the find box (which clears the editor's marks).
    void clear();

    QSize sizeHint() const override;

    /// Expands group references ("\0".."\99") of @p replacement with @p match.
    static QString _replaceWithRegexMatch(const QString& replacement, const QRegularExpressionMatch& match);

public Q_SLOTS:
    /// Called by the host when the editor's selection or read-only state changes.
    void updateActions();

Q_SIGNALS:
    void textEditChanged();
    void noReplaceMatch(bool inSelection);
    void replacedMatches(int number);
    void opened();
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;

private Q_SLOTS:
    void _ontextEditDestroyed();
    void _findNext();
    void _findPrevious();
    void _replaceCurrent();
    void _replaceAll();
    void _replaceInSelection();
    void _updateButtons();
    void _updateSearchQuery();

private:
    void _saveFindAndReplace(bool saveReplacement);
    QTextCursor _searchItem(bool backward);
    void _applyReplaceAll(bool inSelection);
    QString _replacementFor(bool useRegularExpressions) const;

    TextEdit* _textEdit = nullptr;
    TextEdit::SearchQuery _searchQuery;
    QTextCursor _currentCursor;
    QRegularExpressionMatch _lastMatch;
    FindReplaceBarComboBox* _findBox = nullptr;
    FindReplaceBarComboBox* _replaceBox = nullptr;
    FindReplaceBarCheckBox* _caseSensitiveBox = nullptr;
    FindReplaceBarCheckBox* _wholeWordsBox = nullptr;
    FindReplaceBarCheckBox* _regularExpressionsBox = nullptr;
    FindReplaceBarPushButton* _replaceInSelectionButton = nullptr;
    QList<FindReplaceBarPushButton*> _findButtons;
    QList<FindReplaceBarPushButton*> _replaceButtons;

    Q_DISABLE_COPY_MOVE(FindReplaceBar)
};

#endif // FINDREPLACEBAR_H

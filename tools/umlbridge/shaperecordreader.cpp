#include "shaperecordreader.h"

#include "orderedruns.h"
#include "textutils.h"

#include <algorithm>

namespace UmlBridge {

namespace {

constexpr int ColumnCount = 15;
constexpr int FirstTextArea = 11;
constexpr int CommentsColumn = 14;

// Zero-width spaces come from the diagram editor's text boxes and would
// otherwise end up inside generated identifiers.
void s_dropZeroWidthSpaces(std::string_view bytes, std::string &text)
{
    constexpr std::string_view zeroWidthSpace = "\xE2\x80\x8B";
    text.clear();
    text.reserve(bytes.size());
    std::size_t start = 0;
    for (std::size_t found = bytes.find(zeroWidthSpace); found != std::string_view::npos;
         found = bytes.find(zeroWidthSpace, start)) {
        text.append(bytes.data() + start, found - start);
        start = found + zeroWidthSpace.size();
    }
    text.append(bytes.data() + start, bytes.size() - start);
}

// A quoted field is closed when what was collected (opening quote included)
// ends with a quote that is not the second half of a doubled quote. Three
// quotes in a row are an escaped quote followed by the closing one. The
// opening quote alone never closes; two quotes alone are an empty field.
bool s_endsWithClosingQuote(std::string_view collected)
{
    const std::size_t n = collected.size();
    if (n < 2 || collected[n - 1] != '"')
        return false;
    if (n == 2 || collected[n - 2] != '"')
        return true;
    return n >= 4 && collected[n - 3] == '"';
}

// Comments may end with CR LF after their closing quote.
bool s_commentsClosed(std::string_view collected)
{
    if (!collected.empty() && collected.back() == '\r')
        collected.remove_suffix(1);
    return s_endsWithClosingQuote(collected);
}

std::string_view s_finishedText(std::string_view text)
{
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '"'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '"')
        text.remove_prefix(1);
    return text;
}

void s_storeField(ShapeRecord &record, int column, std::string_view collected)
{
    const std::string_view text = s_finishedText(collected);
    switch (column) {
    case 0: record.id = parseLeadingInt(text); break;
    case 1: record.name = text; break;
    case 2: record.shapeLibrary = text; break;
    case 3: record.pageId = parseLeadingInt(text); break;
    case 4: record.containedBy = parseLeadingInt(text); break;
    case 5: record.group = parseLeadingInt(text); break;
    case 6: record.lineSource = parseLeadingInt(text); break;
    case 7: record.lineDestination = parseLeadingInt(text); break;
    case 8: record.sourceArrow = text; break;
    case 9: record.destinationArrow = text; break;
    case 10: record.status = text; break;
    case 11: record.textArea1 = text; break;
    case 12: record.textArea2 = text; break;
    case 13: record.textArea3 = text; break;
    case 14: record.comments = text; break;
    default: break;
    }
}

struct FieldEnd
{
    std::size_t position; // of the separator that ends the field, or the size
    bool quoted;
};

// Where the field that starts at `start` in `column` ends. Fields up to
// Status are never quoted and end at the next comma. A text area (or the
// comments) whose first byte is a double quote is quoted: it ends at the
// first comma (line feed for the comments) that follows a closing quote;
// commas and line breaks before that are content. Other text areas end at
// the next comma, the comments at the next line feed. Line feeds in fields
// are content, even in unquoted ones.
FieldEnd s_findFieldEnd(std::string_view bytes, std::size_t start, int column)
{
    const bool quoted = column >= FirstTextArea && start < bytes.size() && bytes[start] == '"';
    const char separator = column == CommentsColumn ? '\n' : ',';
    // Empty fields are common: no search for them.
    if (!quoted && start < bytes.size() && bytes[start] == separator)
        return {start, false};
    std::size_t from = quoted ? start + 1 : start;
    for (;;) {
        const std::size_t end = findByte(bytes, from, separator);
        if (end == bytes.size() || !quoted)
            return {end, quoted};
        const std::string_view collected = bytes.substr(start, end - start);
        if (column == CommentsColumn ? s_commentsClosed(collected) : s_endsWithClosingQuote(collected))
            return {end, quoted};
        from = end + 1;
    }
}

// Where reading the field that starts at `start` crossed the bound: the
// start of the stretch that holds its byte after the MaxTextLength first.
// A stretch is a run of bytes without separators, or one separator byte
// (a comma or line feed the field keeps; only line feeds in the comments),
// or the opening quote.
std::size_t s_boundCrossing(std::string_view bytes, std::size_t start, int column, bool quoted)
{
    const std::size_t beyond = start + MaxTextLength;
    const auto isSeparator = [column](char c) { return c == '\n' || (c == ',' && column != CommentsColumn); };
    if (isSeparator(bytes[beyond]))
        return beyond;
    const std::size_t runsStart = quoted ? start + 1 : start;
    std::size_t runStart = beyond;
    while (runStart > runsStart && !isSeparator(bytes[runStart - 1]))
        --runStart;
    return runStart;
}

} // namespace

ShapeRecordReadResult readShapeRecords(std::string_view bytes, std::vector<ShapeRecord> &records,
                                       std::string &storage)
{
    return forEachShapeRecord(bytes, storage, [&records](const ShapeRecord &record) { records.push_back(record); });
}

std::string_view withoutZeroWidthSpaces(std::string_view bytes, std::string &storage)
{
    // Most exports hold none: then the bytes are read where they are.
    if (bytes.find("\xE2\x80\x8B") == std::string_view::npos)
        return bytes;
    s_dropZeroWidthSpaces(bytes, storage);
    return storage;
}

ShapeRecordReadResult forEachShapeRecord(std::string_view bytes, std::string &storage,
                                         const std::function<void(const ShapeRecord &)> &consume)
{
    return forEachShapeRecordOf(withoutZeroWidthSpaces(bytes, storage), consume);
}

namespace {

// What reading rows up to a bound gave.
struct RowsRead
{
    ShapeRecordReadResult result; // Ok, or why the reading stopped
    std::size_t next = 0;         // the start of the row that reading would go on with
    bool ended = false;           // the bytes ended, a row cut off included
};

// Reads the rows that start before `bound`, from the row start `pos` on,
// handing each record to `consume`. `recordsStart` is where the first row of
// the export starts, which line numbers count from.
template<typename Consume>
RowsRead s_readRows(std::string_view bytes, std::size_t recordsStart, std::size_t pos, std::size_t bound,
                    Consume &&consume)
{
    RowsRead read;
    while (pos < bound) {
        ShapeRecord record;
        for (int column = 0; column < ColumnCount; ++column) {
            const std::size_t fieldStart = pos;
            const FieldEnd end = s_findFieldEnd(bytes, fieldStart, column);
            // Fields are bounded; cutting one would silently change the model
            // and the quote rules that find its end, so the conversion stops
            // instead.
            if (end.position - fieldStart > MaxTextLength) {
                read.result.status = ShapeRecordReadResult::Status::FieldTooLong;
                read.result.line = 2 + int(countByte(bytes.substr(recordsStart, s_boundCrossing(bytes, fieldStart, column, end.quoted) - recordsStart), '\n'));
                return read;
            }
            // A last row without its final line break still counts once its
            // last text area is complete; a row cut off earlier is dropped.
            if (end.position == bytes.size() && column < CommentsColumn) {
                read.next = bytes.size();
                read.ended = true;
                return read;
            }
            s_storeField(record, column, bytes.substr(fieldStart, end.position - fieldStart));
            pos = end.position + 1;
        }
        consume(record);
    }
    read.next = pos;
    read.ended = pos >= bytes.size();
    return read;
}

// Where a run of rows read by a helper starts, guessed: the first line start
// at or after `from` that begins with a digit, as a row's id does; the size
// when there is none. A guess that is no row start shows when the rows
// before it are read (they do not end there), and those after it are then
// read again from where they do.
std::size_t s_guessRowStart(std::string_view bytes, std::size_t from)
{
    for (std::size_t lineEnd = findByte(bytes, from > 0 ? from - 1 : 0, '\n'); lineEnd < bytes.size();
         lineEnd = findByte(bytes, lineEnd + 1, '\n')) {
        if (lineEnd + 1 < bytes.size() && bytes[lineEnd + 1] >= '0' && bytes[lineEnd + 1] <= '9')
            return lineEnd + 1;
    }
    return bytes.size();
}

// The records of a run of rows, read by a helper.
struct RowsRun
{
    std::size_t start = 0; // the row start it was read from
    std::vector<ShapeRecord> records;
    RowsRead read;
};

} // namespace

ShapeRecordReadResult forEachShapeRecordOf(std::string_view bytes,
                                           const std::function<void(const ShapeRecord &)> &consume,
                                           const WorkSharing &sharing)
{
    ShapeRecordReadResult result;
    std::size_t headerEnd = bytes.find('\n');
    std::size_t pos = headerEnd == std::string::npos ? bytes.size() : headerEnd + 1;
    std::string_view header(bytes.data(), headerEnd == std::string::npos ? bytes.size() : headerEnd);
    if (!header.empty() && header.back() == '\r')
        header.remove_suffix(1);
    if (header != ExpectedCsvHeader) {
        result.status = ShapeRecordReadResult::Status::WrongHeader;
        result.headerLine = std::string(header.substr(0, MaxTextLength));
        return result;
    }

    const std::size_t recordsStart = pos;
    const std::size_t perRun = std::max<std::size_t>(sharing.bytesPerReadRun, 1);
    const std::size_t runCount = (bytes.size() - recordsStart + perRun - 1) / perRun;
    const unsigned helpers = sharing.helpers();
    if (helpers > 0 && runCount > 1) {
        // Helpers read runs of rows from guessed row starts; here they are taken in order, each only when the
        // rows before it ended where it started. Past the first run that did not, the rows are read here.
        const auto runStart = [&](std::size_t run) {
            return run == 0 ? recordsStart : s_guessRowStart(bytes, recordsStart + run * perRun);
        };
        std::size_t next = recordsStart;
        bool finished = false;
        const bool shared = runInOrder<RowsRun>(
            runCount, helpers,
            [&](std::size_t run, RowsRun &rows) {
                rows.start = runStart(run);
                const std::size_t bound = run + 1 < runCount ? runStart(run + 1) : bytes.size();
                rows.records.clear();
                rows.read = s_readRows(bytes, recordsStart, rows.start, bound,
                                       [&rows](const ShapeRecord &record) { rows.records.push_back(record); });
            },
            [&](std::size_t, RowsRun &rows) {
                if (rows.start != next)
                    return false;
                for (const ShapeRecord &record : rows.records)
                    consume(record);
                next = rows.read.next;
                result = rows.read.result;
                finished = rows.read.ended || result.status != ShapeRecordReadResult::Status::Ok;
                return !finished;
            });
        if (shared) {
            if (finished || next >= bytes.size())
                return result;
            pos = next;
        }
    }
    return s_readRows(bytes, recordsStart, pos, bytes.size(), consume).result;
}

} // namespace UmlBridge

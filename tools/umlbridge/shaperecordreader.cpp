#include "shaperecordreader.h"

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

} // namespace

ShapeRecordReadResult readShapeRecords(std::string_view rawBytes, std::vector<ShapeRecord> &records,
                                       std::string &storage)
{
    ShapeRecordReadResult result;
    // Most exports hold none: then the bytes are read where they are.
    std::string_view bytes = rawBytes;
    if (rawBytes.find("\xE2\x80\x8B") != std::string_view::npos) {
        s_dropZeroWidthSpaces(rawBytes, storage);
        bytes = storage;
    }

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

    // About one record per two lines in a typical export.
    records.reserve(records.size() + countByte(bytes.substr(pos), '\n') / 2 + 1);
    int line = 2;
    // The record being read is the last one.
    records.emplace_back();
    int column = 0;
    bool quoted = false;
    bool lookAhead = false;
    // A field is the bytes from its start up to the separator that ends it
    // (what it has collected so far while it is read).
    std::size_t fieldStart = pos;
    const auto collected = [&](std::size_t end) { return bytes.substr(fieldStart, end - fieldStart); };

    const auto endField = [&](std::size_t end) {
        s_storeField(records.back(), column, collected(end));
        fieldStart = end + 1;
        ++column;
        quoted = false;
        lookAhead = column >= FirstTextArea && column < ColumnCount;
    };
    const auto endRecord = [&]() {
        records.emplace_back();
        column = 0;
        lookAhead = false;
        quoted = false;
    };
    const auto fieldTooLong = [&]() {
        records.pop_back();
        result.status = ShapeRecordReadResult::Status::FieldTooLong;
        result.line = line;
        return result;
    };

    for (; pos < bytes.size(); ++pos) {
        char c = bytes[pos];
        // The byte after the comma that opens a text area tells whether the
        // area is quoted; an unquoted area reads that byte as usual.
        bool opensQuote = false;
        if (lookAhead) {
            lookAhead = false;
            quoted = opensQuote = c == '"';
        }
        if (!opensQuote) {
            // Bytes that can end nothing are taken as one run: up to the
            // next comma or line feed (the next line feed in Comments).
            std::size_t end = column == CommentsColumn ? std::min(bytes.find('\n', pos), bytes.size())
                                                       : findEitherByte(bytes, pos, ',', '\n');
            if (end > pos) {
                if (end - fieldStart > MaxTextLength)
                    return fieldTooLong();
                pos = end;
                if (pos == bytes.size())
                    break;
                c = bytes[pos];
            }
            if (column == CommentsColumn) {
                if (c == '\n' && (!quoted || s_commentsClosed(collected(pos)))) {
                    endField(pos);
                    endRecord();
                    ++line;
                    continue;
                }
            } else if (c == ',' && (!quoted || s_endsWithClosingQuote(collected(pos)))) {
                endField(pos);
                continue;
            }
        }
        // Fields are bounded; cutting one would silently change the model and
        // the quote rules that find its end, so the conversion stops instead.
        if (pos - fieldStart >= MaxTextLength)
            return fieldTooLong();
        // The byte stays in the field.
        if (c == '\n')
            ++line;
    }

    // A last row without its final line break still counts once its last text
    // area is complete; a row cut off earlier is dropped.
    if (column == CommentsColumn)
        endField(bytes.size());
    else
        records.pop_back();
    return result;
}

} // namespace UmlBridge

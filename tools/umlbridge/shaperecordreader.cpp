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
std::string s_withoutZeroWidthSpaces(std::string_view bytes)
{
    std::string result;
    result.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) == 0xE2 && i + 2 < bytes.size()
            && static_cast<unsigned char>(bytes[i + 1]) == 0x80
            && static_cast<unsigned char>(bytes[i + 2]) == 0x8B) {
            i += 2;
            continue;
        }
        result.push_back(bytes[i]);
    }
    return result;
}

// A quoted field is closed when what was collected (opening quote included)
// ends with a quote that is not the second half of a doubled quote. Three
// quotes in a row are an escaped quote followed by the closing one. The
// opening quote alone never closes; two quotes alone are an empty field.
bool s_endsWithClosingQuote(const std::string &collected)
{
    const std::size_t n = collected.size();
    if (n < 2 || collected[n - 1] != '"')
        return false;
    if (n == 2 || collected[n - 2] != '"')
        return true;
    return n >= 4 && collected[n - 3] == '"';
}

// Comments may end with CR LF after their closing quote.
bool s_commentsClosed(const std::string &collected)
{
    if (!collected.empty() && collected.back() == '\r')
        return s_endsWithClosingQuote(collected.substr(0, collected.size() - 1));
    return s_endsWithClosingQuote(collected);
}

std::string s_finishedText(std::string text)
{
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '"'))
        text.pop_back();
    if (!text.empty() && text.front() == '"')
        text.erase(0, 1);
    return text;
}

void s_storeField(ShapeRecord &record, int column, std::string collected)
{
    std::string text = s_finishedText(std::move(collected));
    switch (column) {
    case 0: record.id = parseLeadingInt(text); break;
    case 1: record.name = std::move(text); break;
    case 2: record.shapeLibrary = std::move(text); break;
    case 3: record.pageId = parseLeadingInt(text); break;
    case 4: record.containedBy = parseLeadingInt(text); break;
    case 5: record.group = parseLeadingInt(text); break;
    case 6: record.lineSource = parseLeadingInt(text); break;
    case 7: record.lineDestination = parseLeadingInt(text); break;
    case 8: record.sourceArrow = std::move(text); break;
    case 9: record.destinationArrow = std::move(text); break;
    case 10: record.status = std::move(text); break;
    case 11: record.textArea1 = std::move(text); break;
    case 12: record.textArea2 = std::move(text); break;
    case 13: record.textArea3 = std::move(text); break;
    case 14: record.comments = std::move(text); break;
    default: break;
    }
}

} // namespace

ShapeRecordReadResult readShapeRecords(std::string_view rawBytes, std::vector<ShapeRecord> &records)
{
    ShapeRecordReadResult result;
    // Most exports hold none: then the bytes are read where they are.
    std::string withoutSpaces;
    std::string_view bytes = rawBytes;
    if (rawBytes.find("\xE2\x80\x8B") != std::string_view::npos) {
        withoutSpaces = s_withoutZeroWidthSpaces(rawBytes);
        bytes = withoutSpaces;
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
    records.reserve(records.size() + std::size_t(std::count(bytes.begin(), bytes.end(), '\n')) / 2 + 1);
    int line = 2;
    ShapeRecord record;
    int column = 0;
    bool quoted = false;
    bool lookAhead = false;
    std::string collected;
    collected.reserve(MaxTextLength);

    auto endField = [&]() {
        s_storeField(record, column, std::move(collected));
        collected.clear();
        ++column;
        quoted = false;
        lookAhead = column >= FirstTextArea && column < ColumnCount;
    };
    auto endRecord = [&]() {
        records.push_back(std::move(record));
        record = ShapeRecord();
        column = 0;
        lookAhead = false;
        quoted = false;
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
            std::size_t end = pos;
            if (column == CommentsColumn) {
                while (end < bytes.size() && bytes[end] != '\n')
                    ++end;
            } else {
                while (end < bytes.size() && bytes[end] != ',' && bytes[end] != '\n')
                    ++end;
            }
            if (end > pos) {
                if (collected.size() + (end - pos) > MaxTextLength) {
                    result.status = ShapeRecordReadResult::Status::FieldTooLong;
                    result.line = line;
                    return result;
                }
                collected.append(bytes, pos, end - pos);
                pos = end;
                if (pos == bytes.size())
                    break;
                c = bytes[pos];
            }
            if (column == CommentsColumn) {
                if (c == '\n' && (!quoted || s_commentsClosed(collected))) {
                    endField();
                    endRecord();
                    ++line;
                    continue;
                }
            } else if (c == ',' && (!quoted || s_endsWithClosingQuote(collected))) {
                endField();
                continue;
            }
        }
        // Fields are bounded; cutting one would silently change the model and
        // the quote rules that find its end, so the conversion stops instead.
        if (collected.size() >= MaxTextLength) {
            result.status = ShapeRecordReadResult::Status::FieldTooLong;
            result.line = line;
            return result;
        }
        collected.push_back(c);
        if (c == '\n')
            ++line;
    }

    // A last row without its final line break still counts once its last text
    // area is complete; a row cut off earlier is dropped.
    if (column == CommentsColumn) {
        endField();
        endRecord();
    }
    return result;
}

} // namespace UmlBridge

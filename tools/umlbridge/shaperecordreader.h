#pragma once

#include "textutils.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace UmlBridge {

// One row of the diagram service's CSV export, columns in file order.
// Columns the converter does not use are kept so that the record mirrors the
// row exactly. Texts are views of the bytes read (see readShapeRecords()).
struct ShapeRecord
{
    int id = 0;
    std::string_view name;        // shape type: "Page", "Class", "Line", ...
    std::string_view shapeLibrary;
    int pageId = 0;
    int containedBy = 0;
    int group = 0;
    int lineSource = 0;
    int lineDestination = 0;
    std::string_view sourceArrow;
    std::string_view destinationArrow;
    std::string_view status;
    std::string_view textArea1;
    std::string_view textArea2;
    std::string_view textArea3;
    std::string_view comments;
};

// The only header line the reader accepts.
inline constexpr std::string_view ExpectedCsvHeader =
    "Id,Name,Shape Library,Page ID,Contained By,Group,Line Source,Line Destination,"
    "Source Arrow,Destination Arrow,Status,Text Area 1,Text Area 2,Text Area 3,Comments";

struct ShapeRecordReadResult
{
    enum class Status { Ok, WrongHeader, FieldTooLong };
    Status status = Status::Ok;
    std::string headerLine; // the line read, when the header is wrong
    int line = 0;           // 1-based line of the file where a field grew too long
};

// Reads the whole content of an export: checks the header, then appends one
// record per row to `records`, in file order. Malformed rows are not
// detected; they shift their fields. On WrongHeader or FieldTooLong the
// records read so far are left in `records` but must not be converted.
// The records' texts are views of `bytes`, or of `storage` when zero-width
// spaces had to be dropped: both must outlive the records.
ShapeRecordReadResult readShapeRecords(std::string_view bytes, std::vector<ShapeRecord> &records,
                                       std::string &storage);

// The same, handing each record to `consume` as soon as it is read; the
// record's texts are valid as long as `bytes` and `storage`.
ShapeRecordReadResult forEachShapeRecord(std::string_view bytes, std::string &storage,
                                         const std::function<void(const ShapeRecord &)> &consume);

// The content of an export as the reader sees it: without the zero-width
// spaces diagram text boxes leave. `bytes` itself when it holds none, else a
// view of `storage`, which then holds the copy.
std::string_view withoutZeroWidthSpaces(std::string_view bytes, std::string &storage);

// forEachShapeRecord() on a content already without zero-width spaces (see
// withoutZeroWidthSpaces()): the records' texts are views of `text`. The
// rows may be read by other threads as `sharing` says; `consume` is called
// by the calling thread, in file order, as with one thread.
ShapeRecordReadResult forEachShapeRecordOf(std::string_view text,
                                           const std::function<void(const ShapeRecord &)> &consume,
                                           const WorkSharing &sharing = {});

} // namespace UmlBridge

#pragma once

#include "umlmodel.h"

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace UmlBridge {

// The input path with the extension of its file name replaced by ".xml"; a
// dot in a folder name is not an extension.
std::string xmlOutputPath(std::string_view inputPath);

// A member or parameter value as an attribute value: a CSV-quoted string
// (""text"") becomes &quot;text&quot;, and everything is escaped.
std::string xmlValue(std::string_view value);

// The model as the code generator's input, UTF-8 XML: packages in ascending
// page id, classes of one package in file order.
std::string xmlModelText(const UmlModel &model);

// The code generator's input written class by class, each as its texts are
// read (by writeModel(), or by whoever reads them already, such as the
// model's builder): the class's own members with putMember() or its enum
// values with putEnumValue(), then putAssociations(), then its functions,
// then endClass(). Classes must come in the order of the packages. Full
// blocks of text go to the block writer; once it fails nothing more is
// written.
class XmlModelStream
{
public:
    using BlockWriter = std::function<bool(std::string_view block)>;

    // Where the text stands between two classes: whether it has begun, and
    // the package left open by the last class written.
    struct Position
    {
        bool started = false;
        bool packageOpen = false;
        int packageId = 0;
    };

    // Without a block writer, the text is kept whole: see text().
    explicit XmlModelStream(BlockWriter writeBlock);
    ~XmlModelStream();
    XmlModelStream(const XmlModelStream &) = delete;
    XmlModelStream &operator=(const XmlModelStream &) = delete;

    void putMember(const Member &member);
    void putEnumValue(std::string_view name);
    void putAssociations(const UmlModel &model, const UmlClass &cls);
    void putFunction(const Function &function, std::span<const Parameter> parameters);
    // Writes the class, which must now know whether it has items of its own
    // and properties.
    void endClass(const UmlModel &model, const UmlClass &cls);

    // The whole model, its classes sorted by package when they are not.
    void writeModel(const UmlModel &model);
    // Whether classes were written (or the model, even empty).
    bool started() const { return m_started; }
    // Ends the text and writes what is left; false when any write failed.
    bool finish();

    // A stream may write a run of classes that follows others: it takes up
    // at the position they left, and another stream puts its text in place.
    Position position() const { return {m_started, m_packageOpen, m_packageId}; }
    void resume(Position position);
    // The text kept by a stream without a block writer, and its clearing.
    std::string_view text() const { return m_out.text(); }
    void clearText() { m_out.clear(); }
    // Writes the text of classes another stream made, as it stands.
    void putWritten(std::string_view text);

private:
    void put(std::string_view text);
    void flushFull();

    BlockWriter m_writeBlock;
    TextBuffer m_out;
    TextBuffer m_body; // of the class being read
    bool m_started = false;
    bool m_packageOpen = false;
    int m_packageId = 0;
    bool m_failed = false;
};

// Writes the model as the code generator's input: packages in ascending page
// id, classes of one package in file order. Returns false when writing
// failed; the caller reports it.
bool writeXmlModel(const UmlModel &model, std::FILE *file);

} // namespace UmlBridge

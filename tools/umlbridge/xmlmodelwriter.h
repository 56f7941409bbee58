#pragma once

#include "umlmodel.h"

#include <cstdio>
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

// Writes the model as the code generator's input: packages in ascending page
// id, classes of one package in file order. Returns false when writing
// failed; the caller reports it.
bool writeXmlModel(const UmlModel &model, std::FILE *file);

} // namespace UmlBridge

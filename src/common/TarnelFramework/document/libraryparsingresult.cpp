/*
 * Defines the default constructor; the lists and the hash start empty.
 */
#include "libraryparsingresult.h"

LibraryParsingResult::LibraryParsingResult() = default;

#pragma once
#include <cstddef>

#include "FieldRow.h"

namespace velkar {

class Prompter;

// The row "Add Field" appends as row number r (counting from 1).
FieldRow MakeNewFieldRow(int rowNumber);

// Asks, then appends a new row. True when a row was added.
bool AddFieldRow(FieldRows& rows, Prompter& prompter);

// Asks, then removes rows[index]. True when a row was removed.
bool DeleteFieldRow(FieldRows& rows, std::size_t index, Prompter& prompter);

} // namespace velkar

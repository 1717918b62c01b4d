#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "FieldRow.h"

namespace velkar {

class Prompter;

// The row "Add Field" appends as row number r (counting from 1).
FieldRow MakeNewFieldRow(int rowNumber);

// Asks, then appends a new row. True when a row was added.
bool AddFieldRow(FieldRows& rows, Prompter& prompter);

// Why a Size cell cannot be kept: empty when it is a whole number from 0 to
// MaxFieldSize in decimal digits (a field line holds nothing else: any other
// text reads back as 0), else "Size 'TEXT' is not a whole number from 0 to
// 65535" (UTF-8; the text is Windows-1251).
constexpr unsigned MaxFieldSize = 65535;
std::string FieldSizeProblem(std::string_view cell);

// The fields left off the form in before (an empty Check cell) are left off
// in after too, matched by name: the Check column is kept in no file.
void KeepLeftOff(const FieldRows& before, FieldRows& after);

// Asks, then removes rows[index]. True when a row was removed.
bool DeleteFieldRow(FieldRows& rows, std::size_t index, Prompter& prompter);

} // namespace velkar

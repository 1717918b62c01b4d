#pragma once
#include "FieldLayout.h"
#include "GenerationNames.h"
#include "GenerationRequest.h"
#include "LineWriter.h"
#include "TextWidth.h"
#include "UnitSourceWriter.h"

namespace velkar {

// The Lazarus target's two files, both UTF-8 (the LCL reads nothing else):
// the unit, a Free Pascal unit in Delphi mode bound to its form file, and
// the form file itself as text (.lfm), which the compiler's resource
// compiler takes as it is. The form reaches its tables by itself: TDbf on a
// dBASE folder, SQLdb on SQLite, Firebird and PostgreSQL (LazarusTables.h).

// The component names of the connection and transaction of SQLdb storage.
inline constexpr const char* LazarusConnectionName = "SQLConnection1";
inline constexpr const char* LazarusTransactionName = "SQLTransaction1";

void WriteLazarusFormText(LineWriter& out, const GenerationRequest& request, const GenerationNames& names,
                          const LayoutMeasures& measures, const TextWidthFunction& textWidth);
void WriteLazarusUnit(LineWriter& out, const GenerationRequest& request, const GenerationNames& names);

// Every component field of the Lazarus form class, in declaration order.
ComponentDeclarations LazarusFormMembers(const GenerationRequest& request, const GenerationNames& names);

} // namespace velkar

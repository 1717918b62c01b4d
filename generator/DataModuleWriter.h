#pragma once
#include "GenerationNames.h"
#include "GenerationRequest.h"
#include "LineWriter.h"
#include "UnitSourceWriter.h"

namespace velkar {

// The data module that a form generated with UseDataModule refers to: the
// data access components the same form without a module would hold, set up
// the same way (same properties and SQL). Its files are u + ModuleName +
// ".PAS", ".TXT" and ".DFM".

// The request of that form without a data module, whose names the module's
// components carry.
GenerationRequest WithoutDataModule(const GenerationRequest& request);

// The components the form expects from its module, in declaration order.
ComponentDeclarations DataModuleComponents(const GenerationRequest& request);

OutputFiles DataModuleFiles(const std::filesystem::path& folder, const GenerationRequest& request);

// The module's unit: the class T + ModuleName of TDataModule with the
// components and the main dataset's AfterOpen handler, and the variable.
void WriteDataModuleUnit(LineWriter& out, const GenerationRequest& request);
// The module's form text: the module and its non-visual objects.
void WriteDataModuleText(LineWriter& out, const GenerationRequest& request);

} // namespace velkar

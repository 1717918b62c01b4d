#pragma once
#include <cstdint>
#include <filesystem>

#include "GenerationRequest.h"
#include "UnitSourceWriter.h"

namespace velkar {

struct DataModuleResult;

// A data module's unit is a class declaration and a few handlers: a unit
// past this size is no data module, and is not read (its check would take
// minutes and gigabytes).
inline constexpr std::uintmax_t MaxDataModuleUnitSize = 4u << 20;

// What of the data module is in the folder already, with its files named.
// A unit that is there is read (never changed) and what it lacks of
// components is set; otherwise the state is Written, for the run to write
// the module. Throws GeneratorError, naming the file, for a unit whose
// binary form file (.DFM) is missing (the set is broken, as a run stopped
// while writing it leaves it: such a unit is not used), a unit that cannot
// be read, and a unit past MaxDataModuleUnitSize. The form text (.TXT) is
// not needed: a module made in Delphi has none.
DataModuleResult InspectDataModule(const GenerationRequest& request, const std::filesystem::path& folder);

} // namespace velkar

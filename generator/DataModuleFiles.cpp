#include "DataModuleFiles.h"

#include <sys/stat.h>

#include "DataModuleCheck.h"
#include "DataModuleWriter.h"
#include "GenerateForm.h"
#include "GeneratorError.h"
#include "platform/AtomicFile.h"
#include "platform/MappedFile.h"

namespace velkar {

namespace {

[[noreturn]] void CannotRead(const std::filesystem::path& unit, int error) {
    if (error == EFBIG)
        throw GeneratorError("The data module " + unit.string() + " is larger than " +
                             std::to_string(MaxDataModuleUnitSize >> 20) +
                             " MB, more than a data module's unit holds: it was not read");
    throw GeneratorError("Cannot read the data module " + unit.string() + ": " + ReasonOf(error));
}

// 0 when path names a file (links followed), else why not (ENOENT, ELOOP).
int Presence(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? 0 : errno;
}

void RequireBinaryForm(const OutputFiles& files) {
    if (Presence(files.binaryForm) == 0)
        return;
    std::string missing = files.binaryForm.string();
    if (Presence(files.formText) != 0)
        missing = files.formText.string() + " and " + missing;
    throw GeneratorError("The data module " + files.unit.string() + " is there without " + missing +
                         ", so it cannot be used (a run stopped while writing the module leaves it so): "
                         "remove it to have the module written again, or put the missing files back");
}

} // namespace

DataModuleResult InspectDataModule(const GenerationRequest& request, const std::filesystem::path& folder) {
    DataModuleResult module;
    module.files = DataModuleFiles(folder, request);
    const int presence = Presence(module.files.unit);
    // A missing unit, or a link whose end is not there yet: the module is written.
    if (presence == ENOENT) {
        module.state = DataModuleState::Written;
        return module;
    }
    if (presence != 0)
        CannotRead(module.files.unit, presence);
    RequireBinaryForm(module.files);
    const MappedFile unit(module.files.unit, MaxDataModuleUnitSize);
    if (unit.Error() != 0)
        CannotRead(module.files.unit, unit.Error());
    module.lacking =
        ComponentsMissingFromModule(unit.bytes(), request.ModuleName, DataModuleComponents(request));
    if (unit.Changed())
        throw GeneratorError("Cannot read the data module " + module.files.unit.string() +
                             ": another program changed it while it was read");
    module.state = module.lacking.empty() ? DataModuleState::Used : DataModuleState::Lacking;
    return module;
}

} // namespace velkar

#include "Commands.h"

#if VELKAR_CLI_DATABASE_PART
#include "EngineSession.h"
#endif

namespace velkar::cli {

// Compiled once for each program, with VELKAR_CLI_DATABASE_PART and
// VELKAR_CLI_PREVIEW_PART set to the parts that program links: velkar-cli
// links none, so it needs neither Qt SQL nor Qt Gui.
CommandRunner LinkedPartCommand([[maybe_unused]] std::string_view name) {
#if VELKAR_CLI_DATABASE_PART
    if (name == "tables")
        return RunTables;
    if (name == "describe")
        return RunDescribe;
    if (name == "create")
        return RunCreate;
#endif
#if VELKAR_CLI_PREVIEW_PART
    if (name == "preview")
        return RunPreview;
#endif
    return nullptr;
}

StoragePlace LinkedStorage([[maybe_unused]] std::string_view database) {
#if VELKAR_CLI_DATABASE_PART
    return EngineSession().Storage(database);
#else
    throw NeedsPart{Part::Database};
#endif
}

} // namespace velkar::cli

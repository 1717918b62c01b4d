#pragma once
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TableFiles.h"

namespace velkar {

// The files of a new table, built beside the old table under temporary names
// in the same folder and put in place only when every one is complete, so a
// failure leaves the old table untouched and no new file behind.
//
// The renames of one table are not one step together: the table's own file
// (the first one added) is renamed last, after its companions, and the old
// table's companions that the new table has not (an old .MB, .VAL, .MDX)
// are removed after it. A crash between these renames leaves the table's
// files each whole, old or new, but possibly new companions beside the old
// table file.
class TableReplacement {
public:
    // Also removes the temporary files that a killed run left in the folder.
    TableReplacement(const TableFiles& files, std::string_view table);
    // Removes the temporary files of a replacement that was not committed.
    ~TableReplacement();
    TableReplacement(const TableReplacement&) = delete;
    TableReplacement& operator=(const TableReplacement&) = delete;

    // A stream on a new temporary file that becomes name ("CUSTOMER.PX"),
    // with the permissions of the file it will replace. It is unbuffered and
    // records the first failed write; it stays open until Commit, which
    // closes it (callers never fclose it).
    std::FILE* NewFile(std::string_view name);
    // A new file with these bytes.
    void AddFile(std::string_view name, std::string_view bytes);
    // The system's words for the first failed write on stream ("No space
    // left on device"), empty when every write went through.
    std::string WriteFailure(std::FILE* stream) const;
    // What to say about name: its final path, for messages.
    std::filesystem::path FinalPath(std::string_view name) const;

    // Flushes every new file to disk and checks it (throws EngineError naming
    // the file and the cause, nothing replaced), then renames them into
    // place and removes the old companions for which belongs(extension)
    // holds that the new table has not.
    void Commit(bool (*belongs)(std::string_view extension));

private:
    struct NewTableFile;
    void Finish(NewTableFile& file);

    const TableFiles& files_;
    std::string table_;
    std::vector<std::unique_ptr<NewTableFile>> new_;
    bool committed_ = false;
};

// Test seam: every write to a new table file fails with ENOSPC once that file
// holds this many bytes, as on a full disk.
void SimulateTableWriteFailureAfter(std::size_t bytes);
void StopSimulatingTableWriteFailure();

} // namespace velkar

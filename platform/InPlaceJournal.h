#pragma once
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace velkar {

// The in-place rewrite of a file with several hard links, made safe against
// a kill at any moment. Such a file cannot be renamed over without breaking
// its links, so its new text is copied over the old one; a kill half way
// would leave both links torn. The journal that guards the copy lives inside
// the file itself, after the old text, so that every name of the file finds
// it, also a name in another folder:
//
//   [old text][hole][new text][zeros to a multiple of 64][trailer]
//
// The trailer (written first, in one write that no kill can split) says
// where the new text stands, how long the old text was and the new text's
// checksum. While the new text is incomplete the file stands for the old
// text; once it is complete the file stands for the new text, which is then
// copied over the start, and the file cut to the new text's length. Every
// kill leaves the old text or the new one, as TextOfFile reads it.

// The text a file's bytes stand for: the bytes themselves, or for a file
// that an interrupted rewrite left with its trailer, the new text when it
// was complete, else the old text. A view into fileBytes.
std::string_view TextOfFile(std::string_view fileBytes);

// Finishes the interrupted rewrite of the file open on fd (read and write):
// copies the complete new text over the start and cuts the file to it, or
// cuts a file whose new text was incomplete back to its old text. A file
// without the trailer is left alone. The caller holds the file's lock.
// Returns 0 or the system's error.
int FinishInterruptedRewrite(int fd);
// The same for the file at path (links followed); a missing file is fine.
int FinishInterruptedRewrite(const std::filesystem::path& file);

// Writes the text of source (open for reading, read from its start to its
// end) over target (open for reading and writing) in place, as described
// above; an interrupted rewrite found in target is finished first. A failure
// before the new text is complete leaves the old text; returns 0 or the
// system's error.
int RewriteInPlaceJournaled(int target, int source);

// Test seam: the process kills itself (SIGKILL) once an in-place rewrite has
// written this many bytes of text (the journal copy and the copy over the old
// text together; the trailer counts as one byte), as a kill at that moment
// would. For tests that run the write in a child process.
void SimulateKillDuringInPlaceRewriteAfter(std::size_t bytes);

} // namespace velkar

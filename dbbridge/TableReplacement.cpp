/*
 * Builds the files of a table under temporary names and renames them into place together at the
 * end. NewFile opens a stream whose writes pass through NewTableFile, which remembers the first
 * error, so writers need not check each call. Commit finishes and checks all files before the
 * first rename, then removes companions the new table lacks. The order of NewFile and AddFile
 * calls matters, because the first file added is renamed last. Without a completed Commit the
 * destructor deletes the temporary files that remain.
 */
#include "TableReplacement.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "EngineError.h"
#include "EngineMessages.h"
#include "platform/AtomicFile.h"
#include "platform/Win1251.h"

namespace velkar {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t NoFailure = std::numeric_limits<std::size_t>::max();
// Shared by the whole process; NoFailure is so large that no write reaches it.
std::size_t simulatedFailureAfter = NoFailure;

std::string Reason(int error) {
    return std::generic_category().message(error);
}

} // namespace

// One new file: its temporary name, its descriptor and the stream over it.
// The stream is a cookie stream of our own, so every write of every writer
// (pxlib included) comes through WriteCookie and is checked there.
struct TableReplacement::NewTableFile {
    std::string name;
    fs::path temporary;
    int fd = -1;
    std::FILE* stream = nullptr;
    // Holds the first error only, since later ones are often just its consequences; 0 means none
    // so far.
    int error = 0;
    std::size_t written = 0;

    static ssize_t ReadCookie(void* cookie, char* buffer, std::size_t size) {
        auto* f = static_cast<NewTableFile*>(cookie);
        ssize_t got;
        do
            got = ::read(f->fd, buffer, size);
        while (got < 0 && errno == EINTR);
        return got;
    }

    static ssize_t WriteCookie(void* cookie, const char* buffer, std::size_t size) {
        auto* f = static_cast<NewTableFile*>(cookie);
        // What this file may still take before the simulated full disk. With a limit of 100 and 90
        // bytes written, a write of 20 puts 10 on disk and then fails with ENOSPC.
        std::size_t room = simulatedFailureAfter > f->written ? simulatedFailureAfter - f->written : 0;
        std::size_t done = 0;
        while (done < size) {
            if (done >= room)
                return f->Failed(ENOSPC);
            ssize_t put = ::write(f->fd, buffer + done, std::min(size - done, room - done));
            if (put < 0 && errno == EINTR)
                continue;
            // A write that takes nothing and gives no error is treated as a full disk; otherwise
            // the loop would never end.
            if (put <= 0)
                return f->Failed(put < 0 ? errno : ENOSPC);
            done += std::size_t(put);
            f->written += std::size_t(put);
        }
        return ssize_t(done);
    }

    static int SeekCookie(void* cookie, off64_t* offset, int whence) {
        auto* f = static_cast<NewTableFile*>(cookie);
        off_t at = ::lseek(f->fd, off_t(*offset), whence);
        if (at < 0)
            return -1;
        *offset = at;
        return 0;
    }

    static int CloseCookie(void* cookie) {
        auto* f = static_cast<NewTableFile*>(cookie);
        int result = f->fd >= 0 ? ::close(f->fd) : 0;
        f->fd = -1;
        return result;
    }

    ssize_t Failed(int cause) {
        if (!error)
            error = cause;
        errno = cause;
        return -1;
    }

    // Closes the stream (and the descriptor); the close's error when it is the first.
    void Close() {
        // Commit closes the stream and the destructor calls Close again, so a second call must do
        // nothing.
        if (!stream)
            return;
        int result = std::fclose(stream);
        stream = nullptr;
        if (result != 0 && !error)
            error = errno ? errno : EIO;
    }
};

TableReplacement::TableReplacement(const TableFiles& files, std::string_view table)
    : files_(files), table_(table) {
    RemoveStaleTemporaryFiles(files_.Folder());
}

TableReplacement::~TableReplacement() {
    for (auto& file : new_) {
        file->Close();
        // A file already renamed has an empty temporary path, so nothing is deleted for it.
        if (!committed_)
            ::unlink(file->temporary.c_str());
    }
}

fs::path TableReplacement::FinalPath(std::string_view name) const {
    // An existing file keeps its spelling on disk: writing CUSTOMER.PX over customer.px gives the
    // path of customer.px, so no second file differing only in case appears.
    return files_.Find(name).value_or(files_.NewPath(name));
}

std::FILE* TableReplacement::NewFile(std::string_view name) {
    auto file = std::make_unique<NewTableFile>();
    file->name = name;
    fs::path final = FinalPath(name);
    // A read-only table file is refused as a read-only description or form
    // file is: renaming over it would replace it all the same.
    if (int refusal = RefusalToReplace(final))
        throw EngineError(
            TableMessage(table_, "unable to replace " + final.string() + ": " + ReasonOf(refusal)));
    try {
        file->fd = CreateTemporaryFileBeside(final, file->temporary);
    } catch (const AtomicWriteError& e) {
        throw EngineError(TableMessage(table_, "unable to create " + final.string() + ": " + e.Reason()));
    }
    // A file that replaces one keeps its permissions and owner.
    struct stat old {};
    if (::stat(final.c_str(), &old) == 0)
        CopyModeAndOwner(file->fd, old);
    cookie_io_functions_t io{NewTableFile::ReadCookie, NewTableFile::WriteCookie, NewTableFile::SeekCookie,
                             NewTableFile::CloseCookie};
    file->stream = fopencookie(file.get(), "w+", io);
    if (!file->stream) {
        // errno is saved first because close and unlink may change it. The file is not in new_
        // yet, so the destructor would not clean it up.
        int error = errno;
        ::close(file->fd);
        ::unlink(file->temporary.c_str());
        throw EngineError(TableMessage(table_, "unable to create " + final.string() + ": " + Reason(error)));
    }
    // Unbuffered: a write that fails fails at once, where its writer checks it.
    std::setvbuf(file->stream, nullptr, _IONBF, 0);
    // The stream holds a pointer to this object as its cookie. The vector owns it through
    // unique_ptr, so the object stays where it is when the vector grows.
    new_.push_back(std::move(file));
    return new_.back()->stream;
}

void TableReplacement::AddFile(std::string_view name, std::string_view bytes) {
    std::FILE* stream = NewFile(name);
    if (!bytes.empty())
        (void)std::fwrite(bytes.data(), 1, bytes.size(), stream); // checked by Commit
}

std::string TableReplacement::WriteFailure(std::FILE* stream) const {
    for (const auto& file : new_)
        if (file->stream == stream && file->error)
            return Reason(file->error);
    return {};
}

void TableReplacement::Finish(NewTableFile& file) {
    // The order matters: buffered data goes to the descriptor, then fsync to the disk while the
    // descriptor is still open, then the close. The stream is closed before an error is thrown.
    if (std::fflush(file.stream) != 0 && !file.error)
        file.error = errno ? errno : EIO;
    if (std::ferror(file.stream) && !file.error)
        file.error = EIO;
    if (!file.error && ::fsync(file.fd) != 0)
        file.error = errno;
    file.Close();
    if (file.error)
        throw EngineError(TableMessage(table_, "unable to write " + FinalPath(file.name).string() + ": " +
                                                   Reason(file.error)));
}

void TableReplacement::Commit(bool (*belongs)(std::string_view extension)) {
    // All files are checked before the first rename, so a full disk is noticed while the old table
    // is still complete.
    for (auto& file : new_)
        Finish(*file);
    // The companions first, the table's own file last.
    std::set<std::string> names;
    // The index wraps round so that file 0 comes last: three files go 1, 2, 0, and a single file
    // is just 0.
    for (std::size_t i = 1; i <= new_.size(); ++i) {
        NewTableFile& file = *new_[i % new_.size()];
        fs::path final = FinalPath(file.name);
        if (::rename(file.temporary.c_str(), final.c_str()) != 0)
            throw EngineError(
                TableMessage(table_, "unable to put " + final.string() + " in place: " + Reason(errno)));
        // Tells the destructor that this temporary name is gone, should a later rename throw.
        file.temporary.clear();
        names.insert(UpperCase1251(file.name));
    }
    // Set before the clean-up: if removing an old companion throws, the new table is already in
    // place and stays.
    committed_ = true;
    SyncFolder(files_.Folder());
    for (const auto& old : files_.Companions(table_, belongs))
        if (!names.count(UpperCase1251(old)))
            files_.Remove(table_, old);
}

// Stays in force for later files too, until StopSimulatingTableWriteFailure is called.
void SimulateTableWriteFailureAfter(std::size_t bytes) {
    simulatedFailureAfter = bytes;
}
void StopSimulatingTableWriteFailure() {
    simulatedFailureAfter = NoFailure;
}

} // namespace velkar

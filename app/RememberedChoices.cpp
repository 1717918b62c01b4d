#include "RememberedChoices.h"

#include <cerrno>
#include <string_view>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "ProgramDirectory.h"
#include "platform/AtomicFile.h"
#include "platform/MappedFile.h"

namespace fs = std::filesystem;

namespace {

// Far above the few lines the wizard keeps; a larger file is not ours.
constexpr std::size_t MaxChoicesFileSize = std::size_t(1) << 20;

const char* const NoConfigFolder = "The choices are not kept between runs: neither XDG_CONFIG_HOME nor HOME "
                                   "names a folder (an absolute path).";

// The real file behind file, or a refusal: a link may lead only to a file of
// the config folder, and only a regular file (or none yet) is used.
std::string RefusalOf(const fs::path& file, fs::path& real) {
    real = velkar::FollowLinks(file);
    std::error_code ec;
    std::optional<fs::path> home = velkar::UserConfigHome();
    fs::path folder = home ? fs::weakly_canonical(*home, ec) : fs::path();
    fs::path where = fs::weakly_canonical(real.parent_path(), ec) / real.filename();
    fs::path inside = where.lexically_relative(folder);
    if (!home || inside.empty() || *inside.begin() == "..")
        return file.string() + " leads to " + where.string() + ", outside the config folder " +
               folder.string();
    fs::file_status status = fs::symlink_status(real, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return file.string() + " is not a regular file (a device, a pipe or a socket)";
    real = where;
    return {};
}

std::string Scratch(const QTemporaryDir& scratch) {
    return scratch.filePath("wizard.ini").toStdString();
}

} // namespace

std::optional<fs::path> RememberedChoicesFile() {
    // Read at each call, so that a test can point it at a folder of its own.
    std::optional<fs::path> home = velkar::UserConfigHome();
    if (!home)
        return std::nullopt;
    return *home / "velkar" / "wizard.ini";
}

RememberedChoices::RememberedChoices()
    : file_(RememberedChoicesFile()), scratch_(std::make_unique<QTemporaryDir>()) {}

RememberedChoices::~RememberedChoices() = default;

QSettings& RememberedChoices::Values() {
    // Made after Load has put the copy in place: QSettings reads it once, here.
    if (!values_)
        values_ =
            std::make_unique<QSettings>(QString::fromStdString(Scratch(*scratch_)), QSettings::IniFormat);
    return *values_;
}

std::string RememberedChoices::Load() {
    if (!file_)
        return NoConfigFolder;
    const std::string notRead = "The choices of the last run were not read: ";
    fs::path real;
    if (std::string refusal = RefusalOf(*file_, real); !refusal.empty())
        return notRead + refusal;
    velkar::MappedFile mapped(real, MaxChoicesFileSize);
    if (mapped.Error() == ENOENT)
        return {};
    if (mapped.Error() != 0)
        return notRead + file_->string() + ": " + velkar::ReasonOf(mapped.Error());
    QFile copy(QString::fromStdString(Scratch(*scratch_)));
    if (!scratch_->isValid() || !copy.open(QIODevice::WriteOnly) ||
        copy.write(mapped.bytes().data(), qint64(mapped.bytes().size())) != qint64(mapped.bytes().size()))
        return notRead + "no private copy could be made in the temporary folder";
    return {};
}

std::string RememberedChoices::Save() {
    if (!file_)
        return NoConfigFolder;
    const std::string notKept = "The choices of this run are not kept: ";
    fs::path real;
    if (std::string refusal = RefusalOf(*file_, real); !refusal.empty())
        return notKept + refusal;
    if (int refusal = velkar::RefusalToReplace(real); refusal == EACCES)
        return notKept + file_->string() + " is read-only";
    Values().sync();
    QFile copy(QString::fromStdString(Scratch(*scratch_)));
    if (!scratch_->isValid() || Values().status() != QSettings::NoError || !copy.open(QIODevice::ReadOnly))
        return notKept + "no private copy could be made in the temporary folder";
    const QByteArray bytes = copy.readAll();
    try {
        std::error_code ec;
        fs::create_directories(real.parent_path(), ec);
        velkar::ReplaceFileAtomically(real, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const velkar::AtomicWriteError& e) {
        return notKept + e.what();
    }
    return {};
}

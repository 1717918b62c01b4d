#include "ConversionTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.h"

extern char** environ;

namespace velkar::test {

namespace {

void AddFormTexts(const std::filesystem::path& dir, std::vector<std::filesystem::path>& files) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        if (entry.is_regular_file() && ext == ".TXT")
            files.push_back(entry.path());
    }
}

} // namespace

std::vector<std::filesystem::path> ReferenceFormTexts() {
    std::vector<std::filesystem::path> files;
    AddFormTexts(VELKAR_DATA_DIR "/reference", files);
    // The generator's golden form texts join as they appear.
    AddFormTexts(VELKAR_GENERATOR_DATA_DIR, files);
    std::sort(files.begin(), files.end());
    return files;
}

std::filesystem::path FpcReference() {
    std::filesystem::path program = VELKAR_FPC_REFERENCE;
    std::error_code ec;
    if (program.empty() || !std::filesystem::exists(program, ec))
        return {};
    return program;
}

int RunFpcReference(const std::string& mode, const std::filesystem::path& in,
                    const std::filesystem::path& out, std::string* errors) {
    std::filesystem::path errorFile = out;
    errorFile += ".stderr";
    std::string program = FpcReference().string();
    std::vector<std::string> args = {program, mode, in.string(), out.string()};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (errors)
        *errors = ReadBytes(errorFile);
    std::filesystem::remove(errorFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FirstDifference(const std::string& actual, const std::string& expected) {
    auto hex = [](unsigned char c) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "0x%02X", c);
        return std::string(buffer);
    };
    std::size_t n = std::min(actual.size(), expected.size());
    for (std::size_t i = 0; i < n; ++i)
        if (actual[i] != expected[i])
            return "offset " + std::to_string(i) + ": " + hex(actual[i]) + " against " + hex(expected[i]);
    if (actual.size() != expected.size())
        return "sizes " + std::to_string(actual.size()) + " against " + std::to_string(expected.size());
    return "equal";
}

std::string ParamName(const std::filesystem::path& file) {
    std::string name = file.parent_path().filename().string() + "_" + file.stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

} // namespace velkar::test

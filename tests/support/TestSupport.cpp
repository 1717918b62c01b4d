/*
 * Gives tests controlled surroundings: scripted answers to questions, scratch folders, whole-file
 * reads and writes, writes that run out of room, and the id of a dead process. A prompt is
 * recorded before its answer is taken from the front of a queue, so the record is right even when
 * the queue is empty. The two ways of failing a write change state of the whole process and put it
 * back when they end.
 */
#include "TestSupport.h"

#include "platform/AtomicFile.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velkar::test {

void ScriptedPrompter::Message(const std::string& text, PromptIcon) {
    shown.push_back(text);
    messages.push_back(text);
}

bool ScriptedPrompter::Confirm(const std::string& text, PromptIcon) {
    shown.push_back(text);
    questions.push_back(text);
    if (confirmAnswers.empty())
        return false;
    bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

ConfirmAnswer ScriptedPrompter::ConfirmForAll(const std::string& text, PromptIcon icon) {
    // Confirm does the recording itself, so this path must return before the pushes below, or the
    // question would be listed twice.
    if (confirmForAllAnswers.empty())
        return Confirm(text, icon) ? ConfirmAnswer::Yes : ConfirmAnswer::No;
    shown.push_back(text);
    questions.push_back(text);
    ConfirmAnswer answer = confirmForAllAnswers.front();
    confirmForAllAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedPrompter::InputText(const std::string& caption, const std::string& prompt,
                                                       const std::string&) {
    shown.push_back(caption + ": " + prompt);
    if (inputAnswers.empty())
        return std::nullopt;
    // A queued nullopt is a cancel too, so a script can cancel one question and answer the next.
    auto answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("velkar-test-" + std::to_string(rd()));
        // The result is false when the folder already exists, so a number already taken leads to
        // another try and two tests never share a folder.
        if (std::filesystem::create_directory(path_))
            break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // Give back write access first so read-only fixtures can be removed.
    for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    // The iterator above visits what is inside the folder but not the folder itself.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(path_, ec);
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::string CrlfLines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, and tests compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
}

FileSizeLimit::FileSizeLimit(unsigned long limit) {
    // By default the signal would end the test process before the write could return its error.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    oldLimit_ = old.rlim_cur;
    rlimit small = old;
    // The hard limit stays as it was, so the destructor may raise the soft one again without
    // special rights.
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    old.rlim_cur = oldLimit_;
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler_);
}

void WhileWritesFail(const WriteFailure& failure, const std::function<void()>& f) {
    // Filled only for a real limit; its destructor then lifts the limit whether f returns or
    // throws.
    std::optional<FileSizeLimit> limit;
    if (failure.realLimit)
        limit.emplace(100);
    else
        SimulateAtomicWriteFailureAfter(10);
    try {
        f();
    } catch (...) {
        // Both ways out stop the simulation, so it cannot reach into a later test.
        StopSimulatingAtomicWriteFailure();
        throw;
    }
    StopSimulatingAtomicWriteFailure();
}

int EndedProcessId() {
    pid_t child = fork();
    // Leaves without running the exit handlers or flushing the buffers copied from the test
    // process.
    if (child == 0)
        _exit(0);
    int status = 0;
    // Until it is waited for, an ended child remains a zombie and its id still counts as in use.
    waitpid(child, &status, 0);
    return int(child);
}

} // namespace velkar::test

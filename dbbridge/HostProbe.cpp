#include "HostProbe.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velkar {

namespace {

// Sends the greeting on a connected socket and waits for any reply.
std::string AwaitReply(int fd, const std::string& greeting, int answerSeconds) {
    std::size_t sent = 0;
    while (sent < greeting.size()) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, answerSeconds * 1000) <= 0)
            return "the server took the connection but did not answer within " +
                   std::to_string(answerSeconds) + " seconds";
        ssize_t n = ::send(fd, greeting.data() + sent, greeting.size() - sent, MSG_NOSIGNAL);
        if (n < 0)
            return std::strerror(errno);
        sent += std::size_t(n);
    }
    pollfd p{fd, POLLIN, 0};
    int ready = ::poll(&p, 1, answerSeconds * 1000);
    if (ready < 0)
        return std::strerror(errno);
    if (ready == 0)
        return "the server took the connection but did not answer within " + std::to_string(answerSeconds) +
               " seconds";
    char reply[64];
    if (::recv(fd, reply, sizeof reply, 0) <= 0)
        return "the server closed the connection without answering";
    return {};
}

// One address: "" when it answers, else why not.
std::string TryAddress(const addrinfo& a, int timeoutSeconds, const std::string& greeting,
                       int answerSeconds) {
    int fd = ::socket(a.ai_family, a.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a.ai_protocol);
    if (fd < 0)
        return std::strerror(errno);
    std::string problem;
    if (::connect(fd, a.ai_addr, a.ai_addrlen) != 0) {
        if (errno != EINPROGRESS) {
            problem = std::strerror(errno);
        } else {
            pollfd p{fd, POLLOUT, 0};
            int ready = ::poll(&p, 1, timeoutSeconds * 1000);
            int error = 0;
            socklen_t length = sizeof error;
            if (ready == 0)
                problem = "no answer within " + std::to_string(timeoutSeconds) + " seconds";
            else if (ready < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                problem = std::strerror(errno);
            else if (error != 0)
                problem = std::strerror(error);
        }
    }
    if (problem.empty() && !greeting.empty())
        problem = AwaitReply(fd, greeting, answerSeconds);
    ::close(fd);
    return problem;
}

} // namespace

std::string ProbeHost(const std::string& host, int port, int timeoutSeconds, const std::string& greeting,
                      int answerSeconds) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int rc = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (rc != 0)
        return std::string("unknown host (") + ::gai_strerror(rc) + ")";
    std::string problem = "no address";
    for (addrinfo* a = found; a; a = a->ai_next) {
        problem = TryAddress(*a, timeoutSeconds, greeting, answerSeconds);
        if (problem.empty())
            break;
    }
    ::freeaddrinfo(found);
    return problem;
}

} // namespace velkar

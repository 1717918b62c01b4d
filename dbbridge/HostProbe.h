#pragma once
#include <string>

namespace velkar {

// Opens and closes a TCP connection to host:port within timeoutSeconds.
// Returns "" when the port answers, else the reason ("Connection refused",
// "no answer within 5 seconds"). For clients that would wait minutes.
std::string ProbeHost(const std::string& host, int port, int timeoutSeconds);

} // namespace velkar

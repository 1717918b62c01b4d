#pragma once
#include <string>

namespace velkar {

// Opens and closes a TCP connection to host:port within timeoutSeconds.
// Returns "" when the port answers, else the reason ("Connection refused",
// "no answer within 5 seconds"). For clients that would wait minutes.
// With a greeting, the greeting is sent once connected and some reply must
// come within answerSeconds: a server that takes connections and never
// answers (a stopped process, another program listening) fails too.
std::string ProbeHost(const std::string& host, int port, int timeoutSeconds, const std::string& greeting = {},
                      int answerSeconds = 0);

} // namespace velkar

// The HTTP client: one GET of a web address, the answer's body returned as raw bytes.
//
// Only http and https addresses are fetched; redirects are never followed; any answer other
// than 2xx, any network failure and any other address raise EHttpError. The limits keep a
// server that never answers, answers a byte at a time or sends without end from holding the
// caller longer than the total time or filling its memory: the whole exchange is cut off at
// the total time, a wall-clock time, and a body longer than its bound ends the transfer at
// once. Proxies are taken from the usual environment variables (http_proxy, https_proxy,
// no_proxy).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

class EHttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct THttpLimits {
    long ConnectMs = 10000; // until the connection stands
    long TotalMs = 30000;   // for the whole exchange
    // A longer body raises EHttpError; room for this much is set aside at the start.
    std::size_t MaxBodyBytes = std::size_t(8) << 20;
};

// The body of the answer to one GET of url, byte for byte (no character-set conversion, no
// content decoding asked for).
std::string HttpGet(const std::string& url, const THttpLimits& limits = {});

// The HTTP client: one GET of a web address, the answer's body returned as raw bytes.
//
// Only http and https addresses are fetched; redirects are never followed; any answer other
// than 2xx, any network failure and any other address raise EHttpError. Time-outs keep a
// caller from waiting on a server that accepts and never answers. Proxies are taken from the
// usual environment variables (http_proxy, https_proxy, no_proxy).
#pragma once

#include <stdexcept>
#include <string>

class EHttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct THttpTimeouts {
    long ConnectMs = 10000; // until the connection stands
    long TotalMs = 30000;   // for the whole exchange
};

// The body of the answer to one GET of url, byte for byte (no character-set conversion, no
// content decoding asked for).
std::string HttpGet(const std::string& url, const THttpTimeouts& timeouts = {});

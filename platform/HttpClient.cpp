#include "platform/HttpClient.h"
#include "platform/HttpClientTesting.h"

// The older protocols option is named on purpose, for a libcurl that lacks the newer one.
#define CURL_DISABLE_DEPRECATION
#include <curl/curl.h>

#include <cctype>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <utility>

namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

struct TBody {
    std::string Bytes{};
    std::size_t Max = 0;
    bool TooLong = false;
};

// Taking fewer bytes than offered makes libcurl end the transfer there and then.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* const body = static_cast<TBody*>(user);
    const std::size_t n = size * count;
    if (n > body->Max - body->Bytes.size()) {
        body->TooLong = true;
        return 0;
    }
    body->Bytes.append(data, n);
    return n;
}

// libcurl is loaded by the first request, not at start: it brings some thirty libraries of its
// own (TLS, Kerberos, LDAP...) that every job would otherwise load and link for nothing.
struct TCurl {
    CURLcode (*GlobalInit)(long) = nullptr;
    CURL* (*EasyInit)() = nullptr;
    CURLcode (*EasySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*EasyPerform)(CURL*) = nullptr;
    const char* (*EasyStrerror)(CURLcode) = nullptr;
    CURLcode (*EasyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*EasyCleanup)(CURL*) = nullptr;
};

template <typename F> bool Find(void* lib, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(lib, name));
    return function != nullptr;
}

// The library with its global set-up done once; null where it cannot be loaded.
const TCurl* Curl() {
    static const TCurl* const curl = []() -> const TCurl* {
        void* const lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        static TCurl c;
        if (!lib || !Find(lib, "curl_global_init", c.GlobalInit) || !Find(lib, "curl_easy_init", c.EasyInit) ||
            !Find(lib, "curl_easy_setopt", c.EasySetopt) || !Find(lib, "curl_easy_perform", c.EasyPerform) ||
            !Find(lib, "curl_easy_strerror", c.EasyStrerror) || !Find(lib, "curl_easy_getinfo", c.EasyGetinfo) ||
            !Find(lib, "curl_easy_cleanup", c.EasyCleanup) || c.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            return nullptr;
        return &c;
    }();
    return curl;
}

struct TCurlFree {
    void operator()(CURL* c) const { Curl()->EasyCleanup(c); }
};

std::function<bool(int)>& OptionRefusal() {
    static std::function<bool(int)> refuse;
    return refuse;
}

// One option given to libcurl, and libcurl's answer (an option refused for the tests is answered
// as a library that does not know it answers).
template <typename T> CURLcode SetOption(const TCurl& api, CURL* curl, CURLoption option, T value) {
    if (const auto& refuse = OptionRefusal(); refuse && refuse(option)) return CURLE_UNKNOWN_OPTION;
    return api.EasySetopt(curl, option, value);
}

} // namespace

void SetHttpOptionRefusal(std::function<bool(int option)> refuse) {
    OptionRefusal() = std::move(refuse);
}

std::string HttpGet(const std::string& url, const THttpLimits& limits) {
    // Checked here as well as by libcurl, which would otherwise guess a scheme for an address
    // without one.
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
        throw EHttpError("Not an http or https address: " + url);
    // libcurl takes a time of 0 for no limit at all.
    if (limits.TotalMs <= 0) throw EHttpError("GET " + url + ": no time left");

    const TCurl* const api = Curl();
    if (!api) throw EHttpError("The HTTP client could not start");

    // The body and the error buffer before the handle: libcurl may write to them until the
    // handle is cleaned up, so they must be destroyed after it.
    TBody body{.Max = limits.MaxBodyBytes};
    // Room for the longest body at once: the memory is only touched as bytes arrive, and a body
    // that grows by doubling would hold twice its length while it is copied.
    body.Bytes.reserve(limits.MaxBodyBytes);
    char error[CURL_ERROR_SIZE] = "";
    const std::unique_ptr<CURL, TCurlFree> curl(api->EasyInit());
    if (!curl) throw EHttpError("The HTTP client could not start");

    // Every option below bounds what is fetched or where its bytes go: one that the library
    // refuses (an older libcurl, a value out of its range) ends the request before anything is
    // sent, rather than letting it run without that bound.
    const auto require = [&](CURLoption option, auto value, const char* what) {
        if (const CURLcode rc = SetOption(*api, curl.get(), option, value); rc != CURLE_OK)
            throw EHttpError("GET " + url + ": the HTTP client cannot set " + what + ": " +
                             api->EasyStrerror(rc));
    };
    require(CURLOPT_ERRORBUFFER, error, "its error buffer");
    require(CURLOPT_URL, url.c_str(), "the address");
    // Only http and https: the newer option since libcurl 7.85, else the older one. A library
    // that takes neither still has the check of the address above, and follows no redirect to
    // another scheme.
    if (SetOption(*api, curl.get(), CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK)
        SetOption(*api, curl.get(), CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    require(CURLOPT_FOLLOWLOCATION, 0L, "no redirects");
    require(CURLOPT_CONNECTTIMEOUT_MS, limits.ConnectMs, "the time to connect");
    // Counted from the start to the last byte, however the bytes come.
    require(CURLOPT_TIMEOUT_MS, limits.TotalMs, "the total time");
    // A body announced as too long is refused before any of it is read.
    require(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxBodyBytes), "the longest body");
    // The time limits kept without signals: a library that times a name look-up by an alarm
    // would jump out of whatever the process is doing when it rings.
    require(CURLOPT_NOSIGNAL, 1L, "no signals");
    require(CURLOPT_WRITEFUNCTION, AppendBody, "the body's writer");
    require(CURLOPT_WRITEDATA, &body, "the body");

    const CURLcode rc = api->EasyPerform(curl.get());
    if (body.TooLong || rc == CURLE_FILESIZE_EXCEEDED)
        throw EHttpError("GET " + url + ": the answer is longer than " + std::to_string(limits.MaxBodyBytes) +
                         " bytes");
    if (rc != CURLE_OK)
        throw EHttpError(std::string("GET ") + url + ": " + (*error ? error : api->EasyStrerror(rc)));
    long status = 0;
    api->EasyGetinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        throw EHttpError("GET " + url + ": HTTP status " + std::to_string(status));
    return std::move(body.Bytes);
}

#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <dlfcn.h>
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

} // namespace

std::string HttpGet(const std::string& url, const THttpLimits& limits) {
    // Checked here as well as by libcurl, which would otherwise guess a scheme for an address
    // without one.
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
        throw EHttpError("Not an http or https address: " + url);
    // libcurl takes a time of 0 for no limit at all.
    if (limits.TotalMs <= 0) throw EHttpError("GET " + url + ": no time left");

    const TCurl* const api = Curl();
    if (!api) throw EHttpError("The HTTP client could not start");
    const std::unique_ptr<CURL, TCurlFree> curl(api->EasyInit());
    if (!curl) throw EHttpError("The HTTP client could not start");

    TBody body{.Max = limits.MaxBodyBytes};
    // Room for the longest body at once: the memory is only touched as bytes arrive, and a body
    // that grows by doubling would hold twice its length while it is copied.
    body.Bytes.reserve(limits.MaxBodyBytes);
    char error[CURL_ERROR_SIZE] = "";
    api->EasySetopt(curl.get(), CURLOPT_URL, url.c_str());
    api->EasySetopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    api->EasySetopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    api->EasySetopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, limits.ConnectMs);
    // Counted from the start to the last byte, however the bytes come.
    api->EasySetopt(curl.get(), CURLOPT_TIMEOUT_MS, limits.TotalMs);
    // A body announced as too long is refused before any of it is read.
    api->EasySetopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxBodyBytes));
    api->EasySetopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    api->EasySetopt(curl.get(), CURLOPT_WRITEFUNCTION, AppendBody);
    api->EasySetopt(curl.get(), CURLOPT_WRITEDATA, &body);
    api->EasySetopt(curl.get(), CURLOPT_ERRORBUFFER, error);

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

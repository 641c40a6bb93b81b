#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

struct TCurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

} // namespace

std::string HttpGet(const std::string& url, const THttpTimeouts& timeouts) {
    // Checked here as well as by libcurl, which would otherwise guess a scheme for an address
    // without one.
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
        throw EHttpError("Not an http or https address: " + url);

    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    const std::unique_ptr<CURL, TCurlFree> curl(curl_easy_init());
    if (!curl) throw EHttpError("The HTTP client could not start");

    std::string body;
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, timeouts.ConnectMs);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, timeouts.TotalMs);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, error);

    const CURLcode rc = curl_easy_perform(curl.get());
    if (rc != CURLE_OK)
        throw EHttpError(std::string("GET ") + url + ": " + (*error ? error : curl_easy_strerror(rc)));
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        throw EHttpError("GET " + url + ": HTTP status " + std::to_string(status));
    return body;
}

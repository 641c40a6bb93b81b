// iconv behind one function; converters are opened once per code page and kept.
#include "XLSCodepage.h"

#include <cerrno>
#include <iconv.h>
#include <map>
#include <memory>

namespace morvane::xls {

namespace {

const char* IconvName(uint16_t codepage) {
    switch (codepage) {
    case 367:
        return "ASCII";
    case 437:
        return "CP437";
    case 850:
        return "CP850";
    case 852:
        return "CP852";
    case 866:
        return "CP866";
    case 874:
        return "CP874";
    case 932:
        return "CP932";
    case 936:
        return "GBK";
    case 950:
        return "BIG5";
    case 1250:
        return "CP1250";
    case 1251:
        return "CP1251";
    case 1252:
        return "CP1252";
    case 1253:
        return "CP1253";
    case 1254:
        return "CP1254";
    case 1255:
        return "CP1255";
    case 1256:
        return "CP1256";
    case 1257:
        return "CP1257";
    case 1258:
        return "CP1258";
    case 10000:
        return "MACINTOSH";
    case 32769:
        return "CP1252";
    default:
        return "CP949";
    }
}

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

iconv_t Converter(uint16_t codepage) {
    thread_local std::map<uint16_t, IconvHandle> converters;
    auto found = converters.find(codepage);
    if (found != converters.end()) return static_cast<iconv_t>(found->second.get());
    iconv_t cd = iconv_open("UTF-8", IconvName(codepage));
    if (cd == reinterpret_cast<iconv_t>(-1)) cd = iconv_open("UTF-8", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1)) return cd;
    converters.emplace(codepage, IconvHandle(cd));
    return cd;
}

} // namespace

std::string CodepageToUtf8(std::string_view bytes, uint16_t codepage) {
    std::string out;
    iconv_t cd = Converter(codepage);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        for (char c : bytes)
            out += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
        return out;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char buffer[1024];
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const char* before = in;
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // errno is taken before anything else can change it.
        const int error = rc == static_cast<size_t>(-1) ? errno : 0;
        out.append(buffer, outPtr - buffer);
        if ((error == 0 || error == E2BIG) && (in != before || outPtr != buffer)) continue;
        // Invalid or truncated sequence, or a converter that stopped without stepping on:
        // replace one byte and go on. The count of bytes left never steps
        // below zero, whatever the converter did to it.
        if (inLeft == 0) break;
        out += "\xEF\xBF\xBD";
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Converters that combine characters (the Vietnamese and Hebrew pages) hold the last
    // one back until they are told the text has ended.
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, outPtr - buffer);
    return out;
}

} // namespace morvane::xls
